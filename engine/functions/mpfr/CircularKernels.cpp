/*
 * Evaluates sines, cosines, the complex exponential, angles in degrees and multiples of pi. A
 * single comparison of base-2 logarithms decides where a sine or cosine counts as zero, both for
 * the yes-or-no tests and for snapping values already computed. The exponential multiplies its
 * real magnitude by factors snapped this way, so their zeros reach the result exactly.
 */
#include "CircularKernels.h"

#include "BinaryNumbers.h"
#include "EngineLimits.h"

#include <algorithm>
#include <cmath>

namespace OrvaneEngine::Multiprecision {

namespace {

/// |value| < min(1E-50, |x| * 1E-134), compared as base-2 logarithms.
bool belowSnapLimit(mpfr_srcptr value, mpfr_srcptr x)
{
    static const double log2Absolute = Limits::snapAbsoluteExponent * Limits::log2Of10;
    static const double log2Relative = Limits::snapRelativeExponent * Limits::log2Of10;
    // The two limits meet at |x| = 1E84; below that the relative one is smaller and decides.
    return log2Magnitude(value) < std::min(log2Absolute, log2Magnitude(x) + log2Relative);
}

} // namespace

bool sineVanishes(mpfr_srcptr x)
{
    Real sine(lowPrecision);
    mpfr_sin(sine, x, MPFR_RNDN);
    return belowSnapLimit(sine, x);
}

bool cosineVanishes(mpfr_srcptr x)
{
    Real cosine(lowPrecision);
    mpfr_cos(cosine, x, MPFR_RNDN);
    return belowSnapLimit(cosine, x);
}

bool sineIsZero(mpfr_srcptr x)
{
    // The test for zero is needed: at x = 0 the limit is -infinity, nothing lies strictly below
    // it, and sineVanishes gives false.
    return mpfr_zero_p(x) || sineVanishes(x);
}

void snapToZero(mpfr_ptr value, mpfr_srcptr x)
{
    if (belowSnapLimit(value, x))
        mpfr_set_zero(value, 1);
}

void snappedSineAndCosine(mpfr_ptr sine, mpfr_ptr cosine, mpfr_srcptr t)
{
    mpfr_sin_cos(sine, cosine, t, MPFR_RNDN);
    snapToZero(sine, t);
    snapToZero(cosine, t);
}

void multiply(mpfr_ptr result, mpfr_srcptr a, mpfr_srcptr b)
{
    if (mpfr_zero_p(a) || mpfr_zero_p(b))
        mpfr_set_zero(result, 1);
    else
        mpfr_mul(result, a, b, MPFR_RNDN);
}

void exponential(mpc_ptr result, mpc_srcptr z)
{
    const mpfr_prec_t precision = mpc_get_prec(result) + 8;
    Real magnitude(precision);
    Real sine(precision);
    Real cosine(precision);
    // Both parts of z are read before result is first written, so the two may be the same number.
    mpfr_exp(magnitude, mpc_realref(z), MPFR_RNDN);
    snappedSineAndCosine(sine, cosine, mpc_imagref(z));
    multiply(mpc_realref(result), magnitude, cosine);
    multiply(mpc_imagref(result), magnitude, sine);
}

void angleInDegrees(mpfr_ptr result, mpfr_srcptr im, mpfr_srcptr re)
{
    const mpfr_prec_t precision = mpfr_get_prec(result);
    // Zeros are tested first because they have no exponent to compare. At 500 bits, a gap of up to
    // 1000 still goes to MPFR directly.
    if (mpfr_zero_p(im) || mpfr_zero_p(re)
        || std::labs(mpfr_get_exp(im) - mpfr_get_exp(re)) <= 2 * precision) {
        mpfr_atan2u(result, im, re, 360, MPFR_RNDN);
        return;
    }
    const mpfr_prec_t guarded = precision + 16;
    Real radians(guarded);
    mpfr_atan2(radians, im, re, MPFR_RNDN);
    Real scale(guarded);
    mpfr_const_pi(scale, MPFR_RNDN);
    mpfr_ui_div(scale, 180, scale, MPFR_RNDN);
    mpfr_mul(result, radians, scale, MPFR_RNDN);
}

void setPi(mpfr_ptr result, long powerOfTwo)
{
    mpfr_const_pi(result, MPFR_RNDN);
    // Scaling by a power of two only moves the exponent, so the rounding of pi remains the only
    // one.
    mpfr_mul_2si(result, result, powerOfTwo, MPFR_RNDN);
}

void addPi(mpfr_ptr part, int sign, long powerOfTwo)
{
    Real shift(mpfr_get_prec(part));
    setPi(shift, powerOfTwo);
    mpfr_setsign(shift, shift, sign < 0, MPFR_RNDN);
    mpfr_add(part, part, shift, MPFR_RNDN);
}

} // namespace OrvaneEngine::Multiprecision
