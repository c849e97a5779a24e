#include "SpecialFunctions.h"

#include "EngineExceptions.h"
#include "Multiprecision.h"
#include "RealRecipes.h"

namespace OrvaneEngine {

namespace {

using namespace Multiprecision;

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
    return evaluate(realGamma, x);
}

BigDecimal lnGamma(const BigDecimal& x)
{
    if (x.isZero() || x.isNegative())
        throw InvalidArgumentException();
    return evaluate(realLnGamma, x);
}

BigDecimal erf(const BigDecimal& x)
{
    return evaluate(realErf, x);
}

BigDecimal erfc(const BigDecimal& x)
{
    return evaluate(realErfc, x);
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
    // ln z / ln b with ln z = Lz + i Az and ln b = Lb + i Ab: L is exactly 0
    // on the unit circle and A on the positive reals, which makes a part of
    // (Lz Lb + Az Ab + i (Az Lb - Lz Ab)) / |ln b|^2 exactly 0 as well.
    const bool lnZIsImaginary = z.hasUnitModulus();
    const bool lnBIsImaginary = b.hasUnitModulus();
    const bool lnZIsReal = isPositiveReal(z);
    const bool lnBIsReal = isPositiveReal(b);
    return evaluateLogarithm(b, z,
        { (lnZIsImaginary || lnBIsImaginary) && (lnZIsReal || lnBIsReal),
            (lnZIsReal || lnBIsImaginary) && (lnZIsImaginary || lnBIsReal) });
}

BigDecimal toDegrees(const BigDecimal& x)
{
    return evaluate(realDegreesFromRadians, x);
}

BigDecimal toRadians(const BigDecimal& x)
{
    return evaluate(realRadiansFromDegrees, x);
}

} // namespace OrvaneEngine
