#include "SpecialFunctions.h"

#include "EngineExceptions.h"
#include "ExactIntegers.h"
#include "RealBallFunctions.h"

namespace OrvaneEngine {

using namespace Balls;

namespace {

/// Up to this n, n! is formed exactly (1000! has 2568 digits) and rounded
/// once; beyond it, gamma(n + 1) is the ball of a rounded value.
constexpr unsigned int largestExactFactorial = 1000;

BigDecimal factorialOf(unsigned int n)
{
    if (n > largestExactFactorial)
        return evaluate(realGamma, BigDecimal(n + 1));
    Integer factorial;
    mpz_fac_ui(factorial, n);
    return toDecimal(factorial);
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

BigDecimal factorial(const BigDecimal& x)
{
    if (x.isZero())
        return BigDecimal(1u);
    if (x.isNegative() || !x.isInteger())
        throw InvalidFactorialArgumentException();
    // 10^7! has over 65 million digits, far beyond the exponent range, and
    // larger arguments would not even fit the integer the library takes.
    if (x.adjustedExponent() >= 7)
        throw OverflowException();
    return factorialOf(x.toUnsignedInt());
}

} // namespace OrvaneEngine
