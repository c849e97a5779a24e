#include "PowersAndLogarithms.h"

#include "EngineExceptions.h"
#include "ComplexBallFunctions.h"
#include "RealBallFunctions.h"

namespace OrvaneEngine {

namespace {

using namespace Balls;

/// True where x^n may fit in 136 digits, which the decimal library then gives
/// exactly: x^n has at least (d - 1) n + 1 digits for an x of d digits, so
/// only a single digit (2^400, 1E+5^1000) goes beyond n = 136. Elsewhere
/// MPFR's correctly rounded power saves the decimal library's attempt.
bool mayBeExact(const BigDecimal& x, const BigDecimal& n)
{
    static const BigDecimal limit(static_cast<unsigned int>(BigDecimal::workingPrecision));
    if (abs(n).compare(limit) > 0)
        return x.significantDigits() == 1 && !x.isZero();
    return abs(n * BigDecimal(static_cast<unsigned int>(x.significantDigits() - 1))).compare(limit)
        <= 0;
}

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

BigDecimal sqrt(const BigDecimal& x)
{
    if (x.isNegative())
        throw InvalidSqrtArgumentException();
    return evaluate(realSqrt, x);
}

BigDecimal exp(const BigDecimal& x)
{
    return evaluate(realExp, x);
}

BigDecimal ln(const BigDecimal& x)
{
    if (x.isZero() || x.isNegative())
        throw InvalidLogArgumentException();
    return evaluate(realLn, x);
}

BigDecimal pow(const BigDecimal& x, const BigDecimal& y)
{
    if (x.isZero() && y.isZero())
        return BigDecimal(1u);
    if ((x.isZero() || x.isNegative()) && y.isNegative())
        throw InvalidPowArgumentException();
    const bool integralExponent = y.isInteger();
    if (x.isNegative() && !integralExponent)
        throw ArithmeticException();
    if (integralExponent && mayBeExact(x, y))
        if (std::optional<BigDecimal> exact = x.exactlyRaisedTo(y))
            return *exact;
    return evaluate(realPower, x, y);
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
        return evaluate(realLogarithm, b.re, z.re);
    // ln z / ln b with ln z = Lz + i Az and ln b = Lb + i Ab: L is exactly 0
    // on the unit circle and A on the positive reals, which makes a part of
    // (Lz Lb + Az Ab + i (Az Lb - Lz Ab)) / |ln b|^2 exactly 0 as well.
    const bool lnZIsImaginary = z.hasUnitModulus();
    const bool lnBIsImaginary = b.hasUnitModulus();
    const bool lnZIsReal = isPositiveReal(z);
    const bool lnBIsReal = isPositiveReal(b);
    return evaluate(complexLogarithm, b, z,
        { (lnZIsImaginary || lnBIsImaginary) && (lnZIsReal || lnBIsReal),
            (lnZIsReal || lnBIsImaginary) && (lnZIsImaginary || lnBIsReal) });
}

} // namespace OrvaneEngine
