/*
 * Reduces binary numbers to rough base-2 logarithms held in doubles, which can express magnitudes
 * whose own value no double could hold.
 */
#include "BinaryNumbers.h"

#include <algorithm>
#include <cmath>

namespace OrvaneEngine::Multiprecision {

double log2Magnitude(mpfr_srcptr x)
{
    if (mpfr_zero_p(x))
        return -infinity;
    if (!mpfr_number_p(x))
        return infinity;
    long exponent = 0;
    // The fraction comes back with magnitude in [0.5, 1): 8 splits into 0.5 and 4, giving -1 + 4 =
    // 3.
    const double mantissa = mpfr_get_d_2exp(&exponent, x, MPFR_RNDN);
    return std::log2(std::fabs(mantissa)) + static_cast<double>(exponent);
}

double log2Magnitude(mpc_srcptr z)
{
    return std::max(log2Magnitude(mpc_realref(z)), log2Magnitude(mpc_imagref(z)));
}

double log2Distance(mpfr_srcptr x, long re)
{
    Real difference(lowPrecision);
    mpfr_sub_si(difference, x, re, MPFR_RNDN);
    return log2Magnitude(difference);
}

double log2Distance(mpc_srcptr z, long re, long im)
{
    return std::max(log2Distance(mpc_realref(z), re), log2Distance(mpc_imagref(z), im));
}

} // namespace OrvaneEngine::Multiprecision
