#pragma once

// Sine and cosine as the function kernels use them: the rule that snaps them
// to zero, the real circular kernels built on it, the exponential from
// snapped factors, and pi.

#include <mpc.h>
#include <mpfr.h>

namespace OrvaneEngine::Multiprecision {

/// True where the sine (or cosine) of the binary x is snapped to zero: below
/// min(1E-50, |x| * 1E-134), which is rounding residue of an argument that
/// stands for a multiple of pi (or of pi/2), not a value.
bool sineVanishes(mpfr_srcptr x);
bool cosineVanishes(mpfr_srcptr x);

/// True where the sine of x is zero or snapped to zero: the poles of cot.
bool sineIsZero(mpfr_srcptr x);

/// Makes value, the sine or cosine of x, exactly zero where it vanishes.
void snapToZero(mpfr_ptr value, mpfr_srcptr x);

/// The kernel of the real sine or cosine: MPFR's value, snapped.
template <int (*function)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t)>
void snapped(mpfr_ptr result, mpfr_srcptr x)
{
    function(result, x, MPFR_RNDN);
    snapToZero(result, x);
}

/// The kernel of the real tangent or cotangent: exactly zero where the sine
/// or cosine in its numerator vanishes, and Pole thrown where the one in its
/// denominator does.
template <int (*function)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t), bool (*zeroWhere)(mpfr_srcptr),
    bool (*poleWhere)(mpfr_srcptr), typename Pole>
void circular(mpfr_ptr result, mpfr_srcptr x)
{
    if (poleWhere(x))
        throw Pole();
    if (zeroWhere(x))
        mpfr_set_zero(result, 1);
    else
        function(result, x, MPFR_RNDN);
}

/// The sine and cosine of t at the precisions of sine and cosine, each made
/// exactly zero where it vanishes as the real sine and cosine do.
void snappedSineAndCosine(mpfr_ptr sine, mpfr_ptr cosine, mpfr_srcptr t);

/// a b rounded to nearest, exactly zero where either factor is: a snapped
/// sine times a hyperbolic cosine beyond even MPFR's range is 0, not NaN.
void multiply(mpfr_ptr result, mpfr_srcptr a, mpfr_srcptr b);

/// e^z as e^x cos y + i e^x sin y from MPFR's correctly rounded factors,
/// each part within two units in its last place, the sine and cosine
/// snapped: so e^(i pi) is -1. (MPC's own exponential works without bound
/// where a part of the result lies next to a binary number, as 1 - 1E-600000 does.)
void exponential(mpc_ptr result, mpc_srcptr z);

/// atan2(im, re) in degrees, within a unit in its last place. MPFR's own
/// works at a precision of the parts' exponent gap, millions of bits for
/// parts such as 1E-999999 and 1; beyond a gap of twice the precision the
/// angle is the one in radians scaled by 180/pi with guard bits, since no
/// angle with a rational value in degrees lies there (those are multiples
/// of 45, whose parts are equal or zero).
void angleInDegrees(mpfr_ptr result, mpfr_srcptr im, mpfr_srcptr re);

/// pi times 2^powerOfTwo (pi/2, pi, 2pi), rounded to the precision of result.
void setPi(mpfr_ptr result, long powerOfTwo = 0);

/// Adds sign * pi * 2^powerOfTwo to part, rounded to nearest.
void addPi(mpfr_ptr part, int sign, long powerOfTwo = 0);

} // namespace OrvaneEngine::Multiprecision
