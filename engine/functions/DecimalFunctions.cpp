#include "DecimalFunctions.h"

#include "CircularKernels.h"
#include "EngineExceptions.h"
#include "Multiprecision.h"
#include "RealRecipes.h"

namespace OrvaneEngine {

namespace {

using namespace Multiprecision;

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

bool isInteger(const BigDecimal& x)
{
    return fractionalPart(x).isZero();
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
    const bool integralExponent = isInteger(y);
    if (x.isNegative() && !integralExponent)
        throw ArithmeticException();
    if (integralExponent && mayBeExact(x, y))
        if (std::optional<BigDecimal> exact = x.exactlyRaisedTo(y))
            return *exact;
    return evaluatePower(x, y);
}

BigDecimal factorial(const BigDecimal& x)
{
    if (x.isZero())
        return BigDecimal(1u);
    if (x.isNegative() || !isInteger(x))
        throw InvalidFactorialArgumentException();
    // 10^7! has over 65 million digits, far beyond the exponent range, and
    // larger arguments would not even fit the integer the library takes.
    if (x.adjustedExponent() >= 7)
        throw OverflowException();
    return evaluateFactorial(x.toUnsignedInt());
}

const BigDecimal& pi()
{
    static const BigDecimal value = evaluateConstant([](mpfr_ptr result) { setPi(result); });
    return value;
}

const BigDecimal& e()
{
    static const BigDecimal value = exp(BigDecimal(1u));
    return value;
}

} // namespace OrvaneEngine
