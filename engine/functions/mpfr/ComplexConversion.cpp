/*
 * Carries the real conversions over to complex values by running them on each part and combining
 * the outcomes.
 */
#include "ComplexConversion.h"

#include <algorithm>

namespace OrvaneEngine::Multiprecision {

double toBinary(const BigComplex& z, mpc_ptr result)
{
    const double re = toBinary(z.re, mpc_realref(result));
    const double im = toBinary(z.im, mpc_imagref(result));
    // Doubling the larger bound covers both errors together: 2^-500 in each part makes at most
    // 2^-499.5 in modulus, within 2^-499.
    return std::max(re, im) + 1;
}

void checkRange(mpc_srcptr value)
{
    checkRange(mpc_realref(value));
    checkRange(mpc_imagref(value));
}

std::optional<BigComplex> roundToDecimal(
    mpc_srcptr y, double log2ReError, double log2ImError, bool last)
{
    std::optional<BigDecimal> re = roundToDecimal(mpc_realref(y), log2ReError, last);
    // An undecided real part ends the attempt before the imaginary part is rounded.
    if (!re)
        return std::nullopt;
    std::optional<BigDecimal> im = roundToDecimal(mpc_imagref(y), log2ImError, last);
    if (!im)
        return std::nullopt;
    return BigComplex(*re, *im);
}

std::optional<BigComplex> roundToDecimal(mpc_srcptr y, double log2InputError, bool last)
{
    return roundToDecimal(y, log2InputError, log2InputError, last);
}

} // namespace OrvaneEngine::Multiprecision
