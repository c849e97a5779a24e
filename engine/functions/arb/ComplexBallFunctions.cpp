#include "ComplexBallFunctions.h"

#include "Balls.h"
#include "EngineExceptions.h"
#include "EngineLimits.h"
#include "RealBallFunctions.h"

#include <cmath>
#include <numbers>

namespace OrvaneEngine::Balls {

namespace {

/// The sign of a ball that holds a decimal: that of its midpoint, since
/// such a ball holds zero only where it is the exact zero.
int signOf(arb_srcptr x)
{
    return arf_sgn(arb_midref(x));
}

/// Whether |x| > 1, for a ball that holds a decimal.
bool beyondOne(arb_srcptr x)
{
    return arf_cmpabs_2exp_si(arb_midref(x), 0) > 0;
}

/// Whether |z| <= 1, roughly: both sides of the line suit the formulas
/// that ask; it only chooses the one that keeps more digits.
bool withinUnitCircle(acb_srcptr z, slong precision)
{
    Ball magnitude;
    acb_abs(magnitude, z, precision);
    return arf_cmpabs_2exp_si(magnitude.midpoint(), 0) <= 0;
}

/// Whether the larger part of z lies in [0.5, 2), where ln|z| may cancel.
bool nearUnitCircle(arb_srcptr large)
{
    return arf_cmpabs_2exp_si(arb_midref(large), -1) >= 0
        && arf_cmpabs_2exp_si(arb_midref(large), 1) < 0;
}

/// pi 2^powerOfTwo times sign.
void setPi(arb_ptr y, int sign, slong powerOfTwo, slong precision)
{
    arb_const_pi(y, precision);
    arb_mul_2exp_si(y, y, powerOfTwo);
    if (sign < 0)
        arb_neg(y, y);
}

/// Adds sign pi 2^powerOfTwo to part.
void addPi(arb_ptr part, int sign, slong powerOfTwo, slong precision)
{
    Ball shift;
    setPi(shift, sign, powerOfTwo, precision);
    arb_add(part, part, shift, precision);
}

/// The factors of the circular and hyperbolic functions of z: the snapped
/// sine and cosine of one part, the hyperbolic sine and cosine of the other.
struct Factors {
    Factors(arb_srcptr circular, arb_srcptr hyperbolic, slong precision)
    {
        snappedSinCos(sin, cos, circular, precision);
        arb_sinh_cosh(sinh, cosh, hyperbolic, precision);
    }

    Ball sin;
    Ball cos;
    Ball sinh;
    Ball cosh;
};

/// y = a b + i sign c d.
void setProducts(acb_ptr y, arb_srcptr a, arb_srcptr b, arb_srcptr c, arb_srcptr d, int sign,
    slong precision)
{
    arb_mul(acb_realref(y), a, b, precision);
    arb_mul(acb_imagref(y), c, d, precision);
    if (sign < 0)
        arb_neg(acb_imagref(y), acb_imagref(y));
}

/// y = (a b + i sign c d) / (e^2 + f^2), the tangent family as a quotient
/// over a sum of squares, which cannot cancel; a zero denominator is a pole.
template <typename Pole>
void setQuotient(acb_ptr y, arb_srcptr a, arb_srcptr b, arb_srcptr c, arb_srcptr d, arb_srcptr e,
    arb_srcptr g, int sign, slong precision)
{
    Ball denominator;
    Ball square;
    arb_sqr(denominator, e, precision);
    arb_sqr(square, g, precision);
    arb_add(denominator, denominator, square, precision);
    if (arb_is_zero(denominator))
        throw Pole();
    setProducts(y, a, b, c, d, sign, precision);
    acb_div_arb(y, y, denominator, precision);
}

/// For z = a + bi with b not zero, the two legs that asin and acos are
/// angles of: with x = |a|, y = |b|, r = |z + 1|, s = |z - 1| and
/// A = (r + s)/2, asin z = sign(a) atan2(x, D) + i sign(b) acosh(A) and
/// acos z = atan2(D, a) - i sign(b) acosh(A), D = sqrt(A^2 - x^2). A - x and
/// A - 1 are formed as sums of terms that cannot cancel (the method of
/// Hull, Fairgrieve and Tang), so that both keep their relative accuracy
/// however close z lies to the real axis or to the branch points +-1.
struct InverseSineLegs {
    InverseSineLegs(arb_srcptr a, arb_srcptr b, slong precision)
    {
        Ball x;
        Ball y;
        Ball r;
        Ball s;
        Ball t;
        arb_abs(x, a);
        arb_abs(y, b);
        arb_add_ui(t, x, 1, precision);
        arb_hypot(r, t, y, precision);
        arb_sub_ui(t, x, 1, precision);
        arb_hypot(s, t, y, precision);
        Ball sum; // A
        arb_add(sum, r, s, precision);
        arb_mul_2exp_si(sum, sum, -1);
        // r - (x + 1) = y^2 / (r + x + 1), and s - |x - 1| likewise.
        Ball ySquared;
        Ball nearOne; // y^2 / (r + x + 1)
        arb_sqr(ySquared, y, precision);
        arb_add(t, r, x, precision);
        arb_add_ui(t, t, 1, precision);
        arb_div(nearOne, ySquared, t, precision);
        const bool outside = beyondOne(a);
        Ball distanceToOne; // |x - 1|, formed without cancelling
        arb_sub_ui(distanceToOne, x, 1, precision);
        if (!outside)
            arb_neg(distanceToOne, distanceToOne);
        Ball aboveOne; // A - 1
        if (outside) {
            arb_add(aboveOne, s, distanceToOne, precision);
        } else {
            arb_add(t, s, distanceToOne, precision);
            arb_div(aboveOne, ySquared, t, precision);
        }
        arb_add(aboveOne, aboveOne, nearOne, precision);
        arb_mul_2exp_si(aboveOne, aboveOne, -1);
        // acosh(A) = log1p(A - 1 + sqrt((A - 1)(A + 1))).
        arb_add_ui(t, sum, 1, precision);
        arb_mul(t, t, aboveOne, precision);
        arb_sqrt(t, t, precision);
        arb_add(t, t, aboveOne, precision);
        arb_log1p(acoshOfSum, t, precision);
        // D^2 = (A + x)(A - x), A - x = (y^2/(r + x + 1) + s - (x - 1))/2 below
        // one and (y^2/(r + x + 1) + y^2/(s + x - 1))/2 beyond.
        Ball aboveX;
        if (outside) {
            arb_add(t, s, distanceToOne, precision);
            arb_div(aboveX, ySquared, t, precision);
        } else {
            arb_add(aboveX, s, distanceToOne, precision);
        }
        arb_add(aboveX, aboveX, nearOne, precision);
        arb_mul_2exp_si(aboveX, aboveX, -1);
        arb_add(t, sum, x, precision);
        arb_mul(t, t, aboveX, precision);
        arb_sqrt(leg, t, precision);
    }

    Ball leg;
    Ball acoshOfSum;
};

/// asin(a + bi) for b not zero: sign(a) atan2(|a|, D) + i sign(b) acosh(A).
void arcSinOffRealAxis(acb_ptr y, arb_srcptr a, arb_srcptr b, slong precision)
{
    const InverseSineLegs legs(a, b, precision);
    Ball x;
    arb_abs(x, a);
    arb_atan2(acb_realref(y), x, legs.leg, precision);
    if (signOf(a) < 0)
        arb_neg(acb_realref(y), acb_realref(y));
    arb_set(acb_imagref(y), legs.acoshOfSum);
    if (signOf(b) < 0)
        arb_neg(acb_imagref(y), acb_imagref(y));
}

/// atanh z off the real axis, z = a + bi, as log1p(4a / ((1 - a)^2 + b^2))/4
/// + i atan2(2b, (1 - a)(1 + a) - b^2)/2: each part from terms that keep
/// their relative accuracy where the part is tiny beside the other or z is
/// far out, which Arb's atanh, a difference of two logarithms, does not.
void arcTanhOffAxes(acb_ptr y, acb_srcptr z, slong precision)
{
    arb_srcptr a = acb_realref(z);
    arb_srcptr b = acb_imagref(z);
    Ball below; // 1 - a
    Ball denominator;
    Ball t;
    arb_sub_ui(below, a, 1, precision);
    arb_neg(below, below);
    arb_sqr(denominator, below, precision);
    arb_sqr(t, b, precision);
    arb_add(denominator, denominator, t, precision);
    arb_mul_2exp_si(acb_realref(y), a, 2);
    arb_div(acb_realref(y), acb_realref(y), denominator, precision);
    arb_log1p(acb_realref(y), acb_realref(y), precision);
    arb_mul_2exp_si(acb_realref(y), acb_realref(y), -2);
    Ball above; // (1 - a)(1 + a) - b^2
    arb_add_ui(above, a, 1, precision);
    arb_mul(above, above, below, precision);
    arb_sub(above, above, t, precision);
    arb_mul_2exp_si(t, b, 1);
    arb_atan2(acb_imagref(y), t, above, precision);
    arb_mul_2exp_si(acb_imagref(y), acb_imagref(y), -1);
}

/// atan z = -i atanh(iz) off both axes.
void arcTanOffAxes(acb_ptr y, acb_srcptr z, slong precision)
{
    ComplexBall rotated;
    acb_mul_onei(rotated, z);
    arcTanhOffAxes(y, rotated, precision);
    acb_div_onei(y, y);
}

/// The real inverse hyperbolic cotangent, atanh(1/x), for |x| > 1.
void arcCothOfReal(arb_ptr y, arb_srcptr x, slong precision)
{
    arb_inv(y, x, precision);
    arb_atanh(y, y, precision);
}

} // namespace

void complexExp(acb_ptr y, acb_srcptr z, slong precision)
{
    Ball magnitude;
    Ball sine;
    Ball cosine;
    arb_exp(magnitude, acb_realref(z), precision);
    snappedSinCos(sine, cosine, acb_imagref(z), precision);
    setProducts(y, magnitude, cosine, magnitude, sine, 1, precision);
}

namespace {

/// Refuses e^t from t alone where the value lies far beyond the decimals'
/// range, or its angle beyond where a period can be told, before the
/// exponential works at length on it.
void checkExponent(acb_srcptr t)
{
    constexpr double rangeLimit = Limits::overflowExponent * std::numbers::ln10;
    constexpr double underflowLimit = Limits::underflowExponent * std::numbers::ln10;
    static const double angleLimit
        = 2 * std::numbers::pi * std::pow(10.0, Limits::reductionExponent);
    const double re = arf_get_d(arb_midref(acb_realref(t)), ARF_RND_NEAR);
    if (re > rangeLimit)
        throw OverflowException();
    if (re < underflowLimit)
        throw UnderflowException();
    if (std::fabs(arf_get_d(arb_midref(acb_imagref(t)), ARF_RND_NEAR)) >= angleLimit)
        throw DivisionImpossibleException();
}

} // namespace

void complexLn(acb_ptr y, acb_srcptr z, slong precision)
{
    arb_srcptr a = acb_realref(z);
    arb_srcptr b = acb_imagref(z);
    const bool realIsLarger = arf_cmpabs(arb_midref(a), arb_midref(b)) >= 0;
    arb_srcptr large = realIsLarger ? a : b;
    arb_srcptr small = realIsLarger ? b : a;
    if (nearUnitCircle(large)) {
        Ball t;
        Ball square;
        arb_sub_ui(t, large, 1, precision);
        arb_add_ui(square, large, 1, precision);
        arb_mul(t, t, square, precision);
        arb_sqr(square, small, precision);
        arb_add(t, t, square, precision);
        arb_log1p(acb_realref(y), t, precision);
        arb_mul_2exp_si(acb_realref(y), acb_realref(y), -1);
    } else {
        arb_hypot(acb_realref(y), a, b, precision);
        arb_log(acb_realref(y), acb_realref(y), precision);
    }
    arb_atan2(acb_imagref(y), b, a, precision);
}

void complexPower(acb_ptr y, acb_srcptr z, acb_srcptr w, slong precision)
{
    ComplexBall exponent;
    complexLn(exponent, z, precision);
    acb_mul(exponent, exponent, w, precision);
    checkExponent(exponent);
    complexExp(y, exponent, precision);
}

void complexRoot(acb_ptr y, acb_srcptr z, unsigned long n, slong precision)
{
    ComplexBall exponent;
    complexLn(exponent, z, precision);
    acb_div_ui(exponent, exponent, n, precision);
    complexExp(y, exponent, precision);
}

void complexLogarithm(acb_ptr y, acb_srcptr b, acb_srcptr z, slong precision)
{
    ComplexBall lnBase;
    complexLn(lnBase, b, precision);
    complexLn(y, z, precision);
    acb_div(y, y, lnBase, precision);
}

void complexSin(acb_ptr y, acb_srcptr z, slong precision)
{
    const Factors f(acb_realref(z), acb_imagref(z), precision);
    setProducts(y, f.sin, f.cosh, f.cos, f.sinh, 1, precision);
}

void complexCos(acb_ptr y, acb_srcptr z, slong precision)
{
    const Factors f(acb_realref(z), acb_imagref(z), precision);
    setProducts(y, f.cos, f.cosh, f.sin, f.sinh, -1, precision);
}

// tan z = (sin x cos x + i sinh y cosh y) / (cos^2 x + sinh^2 y).
void complexTan(acb_ptr y, acb_srcptr z, slong precision)
{
    const Factors f(acb_realref(z), acb_imagref(z), precision);
    setQuotient<InvalidTanArgumentException>(
        y, f.sin, f.cos, f.sinh, f.cosh, f.cos, f.sinh, 1, precision);
}

// cot z = (sin x cos x - i sinh y cosh y) / (sin^2 x + sinh^2 y).
void complexCot(acb_ptr y, acb_srcptr z, slong precision)
{
    const Factors f(acb_realref(z), acb_imagref(z), precision);
    setQuotient<InvalidCotArgumentException>(
        y, f.sin, f.cos, f.sinh, f.cosh, f.sin, f.sinh, -1, precision);
}

void complexSinh(acb_ptr y, acb_srcptr z, slong precision)
{
    const Factors f(acb_imagref(z), acb_realref(z), precision);
    setProducts(y, f.sinh, f.cos, f.cosh, f.sin, 1, precision);
}

void complexCosh(acb_ptr y, acb_srcptr z, slong precision)
{
    const Factors f(acb_imagref(z), acb_realref(z), precision);
    setProducts(y, f.cosh, f.cos, f.sinh, f.sin, 1, precision);
}

// tanh z = (sinh x cosh x + i sin y cos y) / (sinh^2 x + cos^2 y), whose
// denominator vanishes where cosh z does: z = iy with cos y zero.
void complexTanh(acb_ptr y, acb_srcptr z, slong precision)
{
    const Factors f(acb_imagref(z), acb_realref(z), precision);
    setQuotient<InvalidTanhArgumentException>(
        y, f.sinh, f.cosh, f.sin, f.cos, f.sinh, f.cos, 1, precision);
}

// coth z = (sinh x cosh x - i sin y cos y) / (sinh^2 x + sin^2 y).
void complexCoth(acb_ptr y, acb_srcptr z, slong precision)
{
    const Factors f(acb_imagref(z), acb_realref(z), precision);
    setQuotient<InvalidCothArgumentException>(
        y, f.sinh, f.cosh, f.sin, f.cos, f.sinh, f.sin, -1, precision);
}

// On the real axis beyond +-1, the side that keeps asin odd: pi/2 +
// i acosh(x) above 1, -pi/2 - i acosh(-x) below -1.
void complexArcSin(acb_ptr y, acb_srcptr z, slong precision)
{
    const int sign = signOf(acb_realref(z));
    if (arb_is_zero(acb_imagref(z))) {
        arb_abs(acb_imagref(y), acb_realref(z));
        arb_acosh(acb_imagref(y), acb_imagref(y), precision);
        if (sign < 0)
            arb_neg(acb_imagref(y), acb_imagref(y));
        return setPi(acb_realref(y), sign, -1, precision);
    }
    arcSinOffRealAxis(y, acb_realref(z), acb_imagref(z), precision);
}

// On the real axis beyond +-1, pi/2 - asin: -i acosh(x) above 1 (a real
// part of exactly 0), pi + i acosh(-x) below -1.
void complexArcCos(acb_ptr y, acb_srcptr z, slong precision)
{
    const int sign = signOf(acb_realref(z));
    if (arb_is_zero(acb_imagref(z))) {
        arb_abs(acb_imagref(y), acb_realref(z));
        arb_acosh(acb_imagref(y), acb_imagref(y), precision);
        if (sign > 0) {
            arb_zero(acb_realref(y));
            arb_neg(acb_imagref(y), acb_imagref(y));
        } else {
            setPi(acb_realref(y), 1, 0, precision);
        }
        return;
    }
    const InverseSineLegs legs(acb_realref(z), acb_imagref(z), precision);
    arb_atan2(acb_realref(y), legs.leg, acb_realref(z), precision);
    arb_set(acb_imagref(y), legs.acoshOfSum);
    if (signOf(acb_imagref(z)) > 0)
        arb_neg(acb_imagref(y), acb_imagref(y));
}

// On the imaginary axis: i atanh(y) inside the unit circle, and beyond it
// the value from the left, -pi/2 + i atanh(1/y).
void complexArcTan(acb_ptr y, acb_srcptr z, slong precision)
{
    if (!arb_is_zero(acb_realref(z)))
        return arcTanOffAxes(y, z, precision);
    arb_srcptr part = acb_imagref(z);
    if (beyondOne(part)) {
        arcCothOfReal(acb_imagref(y), part, precision);
        return setPi(acb_realref(y), -1, -1, precision);
    }
    arb_atanh(acb_imagref(y), part, precision);
    arb_zero(acb_realref(y));
}

// pi/2 - atan z, with atan's cuts; far from 0, where atan z nears +-pi/2,
// atan(1/z), plus pi where Re z < 0, which loses no digits.
void complexArcCot(acb_ptr y, acb_srcptr z, slong precision)
{
    if (arb_is_zero(acb_realref(z)) || withinUnitCircle(z, precision)) {
        complexArcTan(y, z, precision);
        acb_neg(y, y);
        return addPi(acb_realref(y), 1, -1, precision);
    }
    ComplexBall reciprocal;
    acb_inv(reciprocal, z, precision);
    arcTanOffAxes(y, reciprocal, precision);
    if (signOf(acb_realref(z)) < 0)
        addPi(acb_realref(y), 1, 0, precision);
}

// -i asin(iz). On the imaginary axis: i asin(y) inside the unit circle, and
// beyond it the side that keeps asinh odd: acosh(y) + i pi/2 above i,
// -acosh(-y) - i pi/2 below -i.
void complexArcSinh(acb_ptr y, acb_srcptr z, slong precision)
{
    const int sign = signOf(acb_imagref(z));
    if (arb_is_zero(acb_realref(z))) {
        arb_abs(acb_realref(y), acb_imagref(z));
        if (!beyondOne(acb_realref(y))) {
            arb_asin(acb_imagref(y), acb_imagref(z), precision);
            return arb_zero(acb_realref(y));
        }
        arb_acosh(acb_realref(y), acb_realref(y), precision);
        if (sign < 0)
            arb_neg(acb_realref(y), acb_realref(y));
        return setPi(acb_imagref(y), sign, -1, precision);
    }
    // asinh z = -i asin(iz), iz = -b + ai.
    Ball rotated;
    arb_neg(rotated, acb_imagref(z));
    arcSinOffRealAxis(y, rotated, acb_realref(z), precision);
    acb_div_onei(y, y);
}

// The principal value, with a real part never negative. On the real axis
// below 1, from above: i acos(x) on [-1, 1), acosh(-x) + i pi below -1.
void complexArcCosh(acb_ptr y, acb_srcptr z, slong precision)
{
    if (arb_is_zero(acb_imagref(z))) {
        arb_srcptr x = acb_realref(z);
        if (!beyondOne(x)) {
            arb_acos(acb_imagref(y), x, precision);
            return arb_zero(acb_realref(y));
        }
        arb_neg(acb_realref(y), x);
        arb_acosh(acb_realref(y), acb_realref(y), precision);
        return setPi(acb_imagref(y), 1, 0, precision);
    }
    const InverseSineLegs legs(acb_realref(z), acb_imagref(z), precision);
    arb_set(acb_realref(y), legs.acoshOfSum);
    arb_atan2(acb_imagref(y), legs.leg, acb_realref(z), precision);
    if (signOf(acb_imagref(z)) < 0)
        arb_neg(acb_imagref(y), acb_imagref(y));
}

// On the real axis beyond +-1, from above: atanh(1/x) + i pi/2. On the
// imaginary axis i atan(y), with a real part of exactly 0.
void complexArcTanh(acb_ptr y, acb_srcptr z, slong precision)
{
    if (arb_is_zero(acb_imagref(z))) {
        arcCothOfReal(acb_realref(y), acb_realref(z), precision);
        return setPi(acb_imagref(y), 1, -1, precision);
    }
    if (arb_is_zero(acb_realref(z))) {
        arb_atan(acb_imagref(y), acb_imagref(z), precision);
        return arb_zero(acb_realref(y));
    }
    arcTanhOffAxes(y, z, precision);
}

// atanh(1/z). On the real axis inside (-1, 1), from below: atanh(x) +
// i pi/2; on the imaginary axis -i atan(1/y).
void complexArcCoth(acb_ptr y, acb_srcptr z, slong precision)
{
    if (arb_is_zero(acb_imagref(z))) {
        arb_atanh(acb_realref(y), acb_realref(z), precision);
        return setPi(acb_imagref(y), 1, -1, precision);
    }
    if (arb_is_zero(acb_realref(z))) {
        arb_inv(acb_imagref(y), acb_imagref(z), precision);
        arb_atan(acb_imagref(y), acb_imagref(y), precision);
        arb_neg(acb_imagref(y), acb_imagref(y));
        return arb_zero(acb_realref(y));
    }
    ComplexBall reciprocal;
    acb_inv(reciprocal, z, precision);
    arcTanhOffAxes(y, reciprocal, precision);
}

void modulus(arb_ptr y, acb_srcptr z, slong precision)
{
    acb_abs(y, z, precision);
}

void angle(arb_ptr y, acb_srcptr z, slong precision)
{
    arb_atan2(y, acb_imagref(z), acb_realref(z), precision);
}

void angleInDegrees(arb_ptr y, acb_srcptr z, slong precision)
{
    angle(y, z, precision);
    intoDegrees(y, precision);
}

void setRadians(acb_ptr radians, acb_srcptr z, slong precision)
{
    Ball pi;
    arb_const_pi(pi, precision);
    acb_mul_arb(radians, z, pi, precision);
    acb_div_ui(radians, radians, 180, precision);
}

void intoDegrees(acb_ptr y, slong precision)
{
    Ball pi;
    arb_const_pi(pi, precision);
    acb_mul_ui(y, y, 180, precision);
    acb_div_arb(y, y, pi, precision);
}

} // namespace OrvaneEngine::Balls
