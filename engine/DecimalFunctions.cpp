/*
 * Evaluates roots, exponentials, logarithms, powers and factorials of decimals. Each function
 * first rejects arguments outside its domain with its own exception, then hands a multiprecision
 * routine, paired with a slope function, to a shared evaluator. Powers first try an exact decimal
 * result.
 */
#include "DecimalFunctions.h"

#include "EngineExceptions.h"
#include "Multiprecision.h"

namespace OrvaneEngine {

namespace {

using namespace Multiprecision;

/// Beyond this, an integer power of a decimal other than a power of ten cannot be exact.
const BigDecimal& exactPowerLimit()
{
    static const BigDecimal limit(1000u);
    return limit;
}

bool isInteger(const BigDecimal& x)
{
    return fractionalPart(x).isZero();
}

} // namespace

BigDecimal sqr(const BigDecimal& x)
{
    return x * x;
}

BigDecimal sqrt(const BigDecimal& x)
{
    if (x.isNegative())
        throw InvalidSqrtArgumentException();
    static const RealFunction squareRoot { nearest<mpfr_sqrt>, slopeOfSqrt<mpfr_srcptr> };
    return evaluate(squareRoot, x);
}

BigDecimal exp(const BigDecimal& x)
{
    // The header's constant `e` calls this during start-up. A local static is built on the first
    // call, so it is ready even then, which a file-level constant might not be.
    static const RealFunction exponential { nearest<mpfr_exp>, slopeOfExp<mpfr_srcptr> };
    return evaluate(exponential, x);
}

BigDecimal ln(const BigDecimal& x)
{
    if (x.isZero() || x.isNegative())
        throw InvalidLogArgumentException();
    static const RealFunction logarithm { nearest<mpfr_log>, slopeOfLog<mpfr_srcptr> };
    return evaluate(logarithm, x);
}

BigDecimal pow(const BigDecimal& x, const BigDecimal& y)
{
    if (x.isZero() && y.isZero())
        return BigDecimal(1u);
    // This must follow the 0^0 case. It also rejects a negative base with a negative integer
    // exponent, such as (-2)^-1.
    if ((x.isZero() || x.isNegative()) && y.isNegative())
        throw InvalidPowArgumentException();
    const bool integralExponent = isInteger(y);
    if (x.isNegative() && !integralExponent)
        throw ArithmeticException();
    // An exact result avoids rounding through logarithms, as in 1.5^2 = 2.25; when none is
    // returned, the general evaluation below takes over.
    if (integralExponent && abs(y).compare(exactPowerLimit()) < 0)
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
    return evaluateFactorial(x.toUnsignedInt());
}

BigDecimal computePi()
{
    return evaluateConstant([](mpfr_ptr result) { setPi(result); });
}

} // namespace OrvaneEngine
