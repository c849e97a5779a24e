#include "SpecialFunctions.h"

#include "EngineExceptions.h"
#include "Multiprecision.h"

#include <cmath>

namespace OrvaneEngine {

namespace {

using namespace Multiprecision;

/// |x - the nearest integer|, in a double; exact as MPFR subtracts it.
double distanceToInteger(mpfr_srcptr x)
{
    Real nearestInteger(mpfr_get_prec(x));
    mpfr_rint(nearestInteger, x, MPFR_RNDN);
    mpfr_sub(nearestInteger, x, nearestInteger, MPFR_RNDN);
    return std::fabs(mpfr_get_d(nearestInteger, MPFR_RNDN));
}

/// log2 of a bound on |digamma(x)| = |gamma'(x) / gamma(x)|: at most
/// ln(x + 1) + 0.58 + 1/x for x > 0, and by the reflection formula at most
/// ln(2 - x) + 0.58 + 1/(1 - x) + 1/d for x < 0, d its distance to the
/// nearest integer.
double log2Digamma(mpfr_srcptr x)
{
    const double value = mpfr_get_d(x, MPFR_RNDN);
    const double nearPole = value > 0 ? 1 / value : 1 + 1 / distanceToInteger(x);
    return std::log2(std::log(std::fabs(value) + 2) + 1 + nearPole);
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

const RealRecipe gammaFunction { nearest<mpfr_gamma>, slopeOfGamma };
const RealRecipe lnGammaFunction { nearest<mpfr_lngamma>, slopeOfLnGamma };
const RealRecipe errorFunction { nearest<mpfr_erf>, slopeOfErrorFunction };
const RealRecipe complementaryErrorFunction { nearest<mpfr_erfc>, slopeOfErrorFunction };
const RealRecipe degreesFromRadians { convertAngle<true>, slopeOfDegrees<mpfr_srcptr> };
const RealRecipe radiansFromDegrees { convertAngle<false>, unitSlope<mpfr_srcptr> };

/// A root's degree as a machine integer: 1 or more, and an integer.
unsigned long rootDegree(const BigDecimal& n)
{
    static const BigDecimal largest(4294967295u);
    if (!n.isInteger() || n.compare(BigDecimal(1u)) < 0 || n.compare(largest) > 0)
        throw InvalidArgumentException();
    return n.toUnsignedInt();
}

bool isPositiveReal(const BigComplex& z)
{
    return z.isReal() && !z.re.isZero() && !z.re.isNegative();
}

} // namespace

BigDecimal gamma(const BigDecimal& x)
{
    if ((x.isZero() || x.isNegative()) && x.isInteger())
        throw InvalidArgumentException();
    return evaluate(gammaFunction, x);
}

BigDecimal lnGamma(const BigDecimal& x)
{
    if (x.isZero() || x.isNegative())
        throw InvalidArgumentException();
    return evaluate(lnGammaFunction, x);
}

BigDecimal erf(const BigDecimal& x)
{
    return evaluate(errorFunction, x);
}

BigDecimal erfc(const BigDecimal& x)
{
    return evaluate(complementaryErrorFunction, x);
}

BigComplex root(const BigComplex& z, const BigDecimal& n)
{
    const unsigned long degree = rootDegree(n);
    if (!z.isReal())
        return evaluateRoot(z, degree);
    if (z.re.isNegative() && degree % 2 == 0)
        throw InvalidArgumentException();
    return evaluateRoot(z.re, degree);
}

BigComplex cubeRoot(const BigComplex& z)
{
    return root(z, BigDecimal(3u));
}

BigComplex logarithm(const BigComplex& b, const BigComplex& z)
{
    if (b.isZero() || z.isZero() || (b - BigComplex(BigDecimal(1u))).isZero())
        throw InvalidArgumentException();
    if (isPositiveReal(b) && isPositiveReal(z))
        return evaluateLogarithm(b.re, z.re);
    return evaluateLogarithm(b, z);
}

BigDecimal toDegrees(const BigDecimal& x)
{
    return evaluate(degreesFromRadians, x);
}

BigDecimal toRadians(const BigDecimal& x)
{
    return evaluate(radiansFromDegrees, x);
}

} // namespace OrvaneEngine
