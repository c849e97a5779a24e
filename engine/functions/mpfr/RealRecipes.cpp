#include "RealRecipes.h"

#include "CircularKernels.h"
#include "EngineExceptions.h"
#include "PowerKernels.h"

#include <algorithm>
#include <cmath>

namespace OrvaneEngine::Multiprecision {

namespace {

/// log2 |x - the nearest integer|; exact as MPFR subtracts it.
double log2DistanceToInteger(mpfr_srcptr x)
{
    Real nearestInteger(mpfr_get_prec(x));
    mpfr_rint(nearestInteger, x, MPFR_RNDN);
    mpfr_sub(nearestInteger, x, nearestInteger, MPFR_RNDN);
    return log2Magnitude(nearestInteger);
}

/// log2(2^a + 2^b), without leaving a double's range.
double log2Sum(double a, double b)
{
    const double larger = std::max(a, b);
    return larger + std::log2(1 + std::exp2(std::min(a, b) - larger));
}

/// log2 of a bound on |digamma(x)| = |gamma'(x) / gamma(x)|: at most
/// ln(x + 1) + 0.58 + 1/x for x > 0, and by the reflection formula at most
/// ln(2 - x) + 0.58 + 1/(1 - x) + 1/d for x < 0, d its distance to the
/// nearest integer. The pole's term is taken in log2, since next to the
/// pole at 0 it passes a double's range (1/1E-309 already does).
double log2Digamma(mpfr_srcptr x)
{
    const double value = mpfr_get_d(x, MPFR_RNDN);
    const double nearPole = value > 0 ? -log2Magnitude(x) : log2Sum(0, -log2DistanceToInteger(x));
    return log2Sum(std::log2(std::log(std::fabs(value) + 2) + 1), nearPole);
}

double slopeOfGamma(mpfr_srcptr x, mpfr_srcptr y)
{
    return log2Magnitude(y) + log2Digamma(x);
}

double slopeOfLnGamma(mpfr_srcptr x, mpfr_srcptr)
{
    return log2Digamma(x);
}

/// |erf'| = |erfc'| = (2 / sqrt(pi)) e^(-x^2), 2/sqrt(pi) being below 2^0.18.
double slopeOfErrorFunction(mpfr_srcptr x, mpfr_srcptr)
{
    const double value = mpfr_get_d(x, MPFR_RNDN);
    return 0.18 - value * value * std::log2(std::exp(1.0));
}

/// x * 180 / pi, or x * pi / 180, with guard bits that keep the result
/// within a unit of its last place.
template <bool toDegrees> void convertAngle(mpfr_ptr y, mpfr_srcptr x)
{
    const mpfr_prec_t precision = mpfr_get_prec(y) + 16;
    Real scaled(precision);
    Real pi(precision);
    mpfr_const_pi(pi, MPFR_RNDN);
    if (toDegrees) {
        mpfr_mul_ui(scaled, x, 180, MPFR_RNDN);
        mpfr_div(y, scaled, pi, MPFR_RNDN);
    } else {
        mpfr_mul(scaled, x, pi, MPFR_RNDN);
        mpfr_div_ui(y, scaled, 180, MPFR_RNDN);
    }
}

/// 180/pi is below 2^6.
template <typename Number> double slopeOfDegrees(Number, Number)
{
    return 6;
}

template <int (*function)(mpfr_ptr, mpfr_srcptr, unsigned long, mpfr_rnd_t)>
void inDegrees(mpfr_ptr y, mpfr_srcptr x)
{
    function(y, x, 360, MPFR_RNDN);
}

/// The slope of an angle, with the factor 180/pi that degrees bring.
template <double (*slope)(mpfr_srcptr, mpfr_srcptr)>
double slopeInDegrees(mpfr_srcptr x, mpfr_srcptr y)
{
    return slope(x, y) + slopeOfDegrees<mpfr_srcptr>(x, y);
}

/// acot x in degrees, in (0, 180): the angle of the point (x, 1), which
/// takes no reciprocal of x and is exact at 45, 90 and 135.
void arcCotangentInDegrees(mpfr_ptr y, mpfr_srcptr x)
{
    Real one(2);
    mpfr_set_ui(one, 1, MPFR_RNDN);
    angleInDegrees(y, one, x);
}

/// cos/sin with guard bits, which keep the quotient within a unit of its last place.
void cotangentInDegrees(mpfr_ptr y, mpfr_srcptr x)
{
    const mpfr_prec_t precision = mpfr_get_prec(y) + 8;
    Real sine(precision);
    Real cosine(precision);
    mpfr_sinu(sine, x, 360, MPFR_RNDN);
    mpfr_cosu(cosine, x, 360, MPFR_RNDN);
    mpfr_div(y, cosine, sine, MPFR_RNDN);
}

/// |f'| <= |f| + 1 for the real hyperbolic sine and cosine.
double slopeOfHyperbolic(mpfr_srcptr, mpfr_srcptr y)
{
    return std::max(0.0, log2Magnitude(y)) + 1;
}

// MPFR's sinh and tanh take about two exponentials each; these take one
// expm1 of |x| (of 2|x|) and sums of positive terms, which cannot cancel.
// Each step rounds to nearest at eight guard bits, q = p + 8, so each
// relative error is at most e = 2^-q. With u' = u(1 + a) for u = expm1,
// u' + 1 = (u + 1)(1 + a u/(u + 1)) and so u'/(u' + 1) is within 4e of
// u/(u + 1) (the rounding of u, of the sum and of the quotient); the sum of
// two positive terms keeps the larger of their relative errors, plus e for
// its own rounding: 5e in all, and halving is exact. The final rounding to p
// bits adds at most 2^-p: the result is within 1.1 units in its last place,
// inside the few that evaluate() allows for a kernel. tanh = u/(u + 2) with
// u = expm1(2|x|) is within 4e likewise. Where expm1 overflows, sinh is
// infinite, which checkRange refuses as MPFR's would be, and tanh rounds to 1.

/// sinh x = (u + u/(u + 1))/2 with u = e^|x| - 1, and the sign of x.
void hyperbolicSine(mpfr_ptr y, mpfr_srcptr x)
{
    const mpfr_prec_t precision = mpfr_get_prec(y) + 8;
    Real magnitude(mpfr_get_prec(x));
    Real u(precision);
    Real quotient(precision);
    mpfr_abs(magnitude, x, MPFR_RNDN);
    mpfr_expm1(u, magnitude, MPFR_RNDN);
    if (mpfr_inf_p(u)) {
        mpfr_set_inf(y, mpfr_sgn(x));
        return;
    }
    mpfr_add_ui(quotient, u, 1, MPFR_RNDN);
    mpfr_div(quotient, u, quotient, MPFR_RNDN);
    mpfr_add(u, u, quotient, MPFR_RNDN);
    mpfr_div_2ui(y, u, 1, MPFR_RNDN);
    mpfr_setsign(y, y, mpfr_signbit(x), MPFR_RNDN);
}

/// tanh x = u/(u + 2) with u = e^(2|x|) - 1, and the sign of x.
void hyperbolicTangent(mpfr_ptr y, mpfr_srcptr x)
{
    const mpfr_prec_t precision = mpfr_get_prec(y) + 8;
    Real twice(mpfr_get_prec(x));
    Real u(precision);
    Real divisor(precision);
    mpfr_mul_2ui(twice, x, 1, MPFR_RNDN);
    mpfr_abs(twice, twice, MPFR_RNDN);
    mpfr_expm1(u, twice, MPFR_RNDN);
    if (mpfr_inf_p(u)) {
        mpfr_set_ui(y, 1, MPFR_RNDN);
    } else {
        mpfr_add_ui(divisor, u, 2, MPFR_RNDN);
        mpfr_div(y, u, divisor, MPFR_RNDN);
    }
    mpfr_setsign(y, y, mpfr_signbit(x), MPFR_RNDN);
}

/// f(1/x), 1/x rounded at the precision of x: the recipe says the kernel rounds its argument.
template <int (*f)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t)> void ofReciprocal(mpfr_ptr y, mpfr_srcptr x)
{
    Real reciprocal(mpfr_get_prec(x));
    mpfr_ui_div(reciprocal, 1, x, MPFR_RNDN);
    f(y, reciprocal, MPFR_RNDN);
}

} // namespace

const RealRecipe realSqrt { nearest<mpfr_sqrt>, slopeOfSqrt<mpfr_srcptr> };
const RealRecipe realExp { nearest<mpfr_exp>, slopeOfExp<mpfr_srcptr> };
const RealRecipe realLn { nearest<mpfr_log>, slopeOfLog<mpfr_srcptr> };
const RealRecipe realLog2 { logarithmToBase<setLnTwo>, slopeOfLog<mpfr_srcptr> };
const RealRecipe realLog10 { logarithmToBase<setLnTen>, slopeOfLog<mpfr_srcptr> };

const RealRecipe realSin { snapped<mpfr_sin>, unitSlope<mpfr_srcptr> };
const RealRecipe realCos { snapped<mpfr_cos>, unitSlope<mpfr_srcptr> };

const RealRecipe realTan {
    circular<mpfr_tan, sineVanishes, cosineVanishes, InvalidTanArgumentException>,
    slopeOfTangent<mpfr_srcptr>,
};

const RealRecipe realCot {
    circular<mpfr_cot, cosineVanishes, sineIsZero, InvalidCotArgumentException>,
    slopeOfTangent<mpfr_srcptr>,
};

const RealRecipe realArcSin { nearest<mpfr_asin>, slopeOfBranchPoints<mpfr_srcptr> };
const RealRecipe realArcCos { nearest<mpfr_acos>, slopeOfBranchPoints<mpfr_srcptr> };
const RealRecipe realArcTan { nearest<mpfr_atan>, unitSlope<mpfr_srcptr> };

// acot = pi/2 - atan x cancels where atan x nears pi/2; it is atan(1/x),
// plus pi for x < 0.
const RealRecipe realArcCot {
    [](mpfr_ptr y, mpfr_srcptr x) {
        if (mpfr_zero_p(x))
            return setPi(y, -1);
        ofReciprocal<mpfr_atan>(y, x);
        if (mpfr_sgn(x) < 0)
            addPi(y, 1);
    },
    unitSlope<mpfr_srcptr>,
    true,
};

const RealRecipe realSinDegrees { inDegrees<mpfr_sinu>, unitSlope<mpfr_srcptr> };
const RealRecipe realCosDegrees { inDegrees<mpfr_cosu>, unitSlope<mpfr_srcptr> };
const RealRecipe realTanDegrees { inDegrees<mpfr_tanu>, slopeOfTangent<mpfr_srcptr> };
const RealRecipe realCotDegrees { cotangentInDegrees, slopeOfTangent<mpfr_srcptr> };
const RealRecipe realArcSinDegrees { inDegrees<mpfr_asinu>,
    slopeInDegrees<slopeOfBranchPoints<mpfr_srcptr>> };
const RealRecipe realArcCosDegrees { inDegrees<mpfr_acosu>,
    slopeInDegrees<slopeOfBranchPoints<mpfr_srcptr>> };
const RealRecipe realArcTanDegrees { inDegrees<mpfr_atanu>, slopeOfDegrees<mpfr_srcptr> };
const RealRecipe realArcCotDegrees { arcCotangentInDegrees, slopeOfDegrees<mpfr_srcptr> };

const RealRecipe realSinh { hyperbolicSine, slopeOfHyperbolic };
const RealRecipe realCosh { nearest<mpfr_cosh>, slopeOfHyperbolic };
const RealRecipe realTanh { hyperbolicTangent, slopeOfTangent<mpfr_srcptr> };

const RealRecipe realCoth {
    [](mpfr_ptr y, mpfr_srcptr x) {
        if (mpfr_zero_p(x))
            throw InvalidCothArgumentException();
        mpfr_coth(y, x, MPFR_RNDN);
    },
    slopeOfTangent<mpfr_srcptr>,
};

const RealRecipe realArcSinh { nearest<mpfr_asinh>, unitSlope<mpfr_srcptr> };
const RealRecipe realArcCosh { nearest<mpfr_acosh>, slopeOfBranchPoints<mpfr_srcptr> };
const RealRecipe realArcTanh { nearest<mpfr_atanh>, slopeOfPoles<mpfr_srcptr> };

// ln((z + 1)/(z - 1))/2 is the formula of atanh at 1/z.
const RealRecipe realArcCoth { ofReciprocal<mpfr_atanh>, slopeOfPoles<mpfr_srcptr>, true };

const RealRecipe realGamma { nearest<mpfr_gamma>, slopeOfGamma, false, true };
const RealRecipe realLnGamma { nearest<mpfr_lngamma>, slopeOfLnGamma, false, true };
const RealRecipe realErf { nearest<mpfr_erf>, slopeOfErrorFunction };
const RealRecipe realErfc { nearest<mpfr_erfc>, slopeOfErrorFunction };
const RealRecipe realDegreesFromRadians { convertAngle<true>, slopeOfDegrees<mpfr_srcptr> };
const RealRecipe realRadiansFromDegrees { convertAngle<false>, unitSlope<mpfr_srcptr> };

} // namespace OrvaneEngine::Multiprecision
