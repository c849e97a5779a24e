#include "RealBallFunctions.h"

#include "Balls.h"
#include "EngineExceptions.h"
#include "EngineLimits.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace OrvaneEngine::Balls {

namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();

/// log2 of |x|, within 2^-29 of it: rough, as the snapping rule needs.
double log2Magnitude(const arf_struct* x)
{
    if (arf_is_zero(x))
        return -infinity;
    mag_t bound;
    mag_init(bound);
    arf_get_mag(bound, x);
    const double result = std::log2(static_cast<double>(MAG_MAN(bound)))
        - MAG_BITS + static_cast<double>(fmpz_get_si(MAG_EXPREF(bound)));
    mag_clear(bound);
    return result;
}

/// Whether the sine or cosine value of x is snapped to zero: its midpoint
/// below min(1E-50, |x| 1E-134).
bool vanishes(arb_srcptr value, arb_srcptr x)
{
    static const double log2Absolute = Limits::snapAbsoluteExponent * Limits::log2Of10;
    static const double log2Relative = Limits::snapRelativeExponent * Limits::log2Of10;
    return log2Magnitude(arb_midref(value))
        < std::min(log2Absolute, log2Magnitude(arb_midref(x)) + log2Relative);
}

void snapToZero(arb_ptr value, arb_srcptr x)
{
    if (vanishes(value, x))
        arb_zero(value);
}

/// numerator / denominator, snapped sines and cosines: Pole thrown where
/// the denominator is zero.
template <typename Pole>
void quotientOfCircular(arb_ptr y, arb_srcptr numerator, arb_srcptr denominator, slong precision)
{
    if (arb_is_zero(denominator))
        throw Pole();
    arb_div(y, numerator, denominator, precision);
}

} // namespace

void snappedSinCos(arb_ptr sine, arb_ptr cosine, arb_srcptr x, slong precision)
{
    arb_sin_cos(sine, cosine, x, precision);
    snapToZero(sine, x);
    snapToZero(cosine, x);
}

void setHalfTurns(arb_ptr turns, arb_srcptr x, slong precision)
{
    arb_div_ui(turns, x, 180, precision);
}

void intoDegrees(arb_ptr y, slong precision)
{
    Ball pi;
    arb_const_pi(pi, precision);
    arb_mul_ui(y, y, 180, precision);
    arb_div(y, y, pi, precision);
}

void realLog2(arb_ptr y, arb_srcptr x, slong precision)
{
    arb_log_base_ui(y, x, 2, precision);
}

void realLog10(arb_ptr y, arb_srcptr x, slong precision)
{
    arb_log_base_ui(y, x, 10, precision);
}

void realLogarithm(arb_ptr y, arb_srcptr b, arb_srcptr x, slong precision)
{
    Ball lnBase;
    arb_log(lnBase, b, precision);
    arb_log(y, x, precision);
    arb_div(y, y, lnBase, precision);
}

void realSin(arb_ptr y, arb_srcptr x, slong precision)
{
    arb_sin(y, x, precision);
    snapToZero(y, x);
}

void realCos(arb_ptr y, arb_srcptr x, slong precision)
{
    arb_cos(y, x, precision);
    snapToZero(y, x);
}

void realTan(arb_ptr y, arb_srcptr x, slong precision)
{
    Ball sine;
    Ball cosine;
    snappedSinCos(sine, cosine, x, precision);
    quotientOfCircular<InvalidTanArgumentException>(y, sine, cosine, precision);
}

void realCot(arb_ptr y, arb_srcptr x, slong precision)
{
    Ball sine;
    Ball cosine;
    snappedSinCos(sine, cosine, x, precision);
    quotientOfCircular<InvalidCotArgumentException>(y, cosine, sine, precision);
}

// pi/2 - atan x would cancel where atan x nears pi/2.
void realArcCot(arb_ptr y, arb_srcptr x, slong precision)
{
    Ball one;
    arb_one(one);
    arb_atan2(y, one, x, precision);
}

void realCoth(arb_ptr y, arb_srcptr x, slong precision)
{
    if (arb_is_zero(x))
        throw InvalidCothArgumentException();
    arb_coth(y, x, precision);
}

// ln((x + 1)/(x - 1))/2 is atanh at 1/x.
void realArcCoth(arb_ptr y, arb_srcptr x, slong precision)
{
    arb_inv(y, x, precision);
    arb_atanh(y, y, precision);
}

namespace {

/// Up to this k, a count is a product of k factors; beyond it, whose
/// product would take long, the exponential of a sum of log-gammas.
constexpr ulong longestProduct = 10000;

ulong countOf(arb_srcptr k)
{
    return static_cast<ulong>(arf_get_si(arb_midref(k), ARF_RND_DOWN));
}

/// y = exp(lgamma(n + 1) - lgamma(n - k + 1) - lgamma(k + 1)), the last term
/// only where chosen.
void countFromLogGammas(arb_ptr y, arb_srcptr n, arb_srcptr k, bool chosen, slong precision)
{
    Ball term;
    arb_add_ui(term, n, 1, precision);
    arb_lgamma(y, term, precision);
    arb_sub(term, term, k, precision);
    arb_lgamma(term, term, precision);
    arb_sub(y, y, term, precision);
    if (chosen) {
        arb_add_ui(term, k, 1, precision);
        arb_lgamma(term, term, precision);
        arb_sub(y, y, term, precision);
    }
    arb_exp(y, y, precision);
}

} // namespace

void realChoose(arb_ptr y, arb_srcptr n, arb_srcptr k, slong precision)
{
    const ulong count = countOf(k);
    if (count > longestProduct)
        return countFromLogGammas(y, n, k, true, precision);
    arb_bin_ui(y, n, count, precision);
}

void realArrange(arb_ptr y, arb_srcptr n, arb_srcptr k, slong precision)
{
    const ulong count = countOf(k);
    if (count > longestProduct)
        return countFromLogGammas(y, n, k, false, precision);
    // n (n - 1) ... (n - k + 1), rising from n - k + 1.
    Ball lowest;
    arb_sub(lowest, n, k, precision);
    arb_add_ui(lowest, lowest, 1, precision);
    arb_rising_ui(y, lowest, count, precision);
}

void realDegreesFromRadians(arb_ptr y, arb_srcptr x, slong precision)
{
    arb_set(y, x);
    intoDegrees(y, precision);
}

void realRadiansFromDegrees(arb_ptr y, arb_srcptr x, slong precision)
{
    Ball pi;
    arb_const_pi(pi, precision);
    arb_mul(y, x, pi, precision);
    arb_div_ui(y, y, 180, precision);
}

} // namespace OrvaneEngine::Balls
