#include "DecimalFunctions.h"

#include "EngineExceptions.h"

namespace OrvaneEngine {

BigDecimal sqr(const BigDecimal& x)
{
    return x * x;
}

BigDecimal sqrt(const BigDecimal& x)
{
    if (x.isNegative())
        throw InvalidSqrtArgumentException();
    return x.squareRoot();
}

BigDecimal exp(const BigDecimal& x)
{
    return x.exponential();
}

BigDecimal ln(const BigDecimal& x)
{
    if (x.isZero() || x.isNegative())
        throw InvalidLogArgumentException();
    return x.naturalLogarithm();
}

BigDecimal pow(const BigDecimal& x, const BigDecimal& y)
{
    if (x.isZero() && y.isZero())
        return BigDecimal(1u);
    if ((x.isZero() || x.isNegative()) && y.isNegative())
        throw InvalidPowArgumentException();
    return x.raisedTo(y);
}

/// Multiplies in blocks of ten factors: a block of ten-digit factors is still
/// exact at 136 digits, so only about n/10 multiplications are full-length.
BigDecimal factorial(const BigDecimal& x)
{
    if (x.isZero())
        return BigDecimal(1u);
    if (x.isNegative() || !fractionalPart(x).isZero())
        throw InvalidFactorialArgumentException();
    const unsigned int n = x.toUnsignedInt();
    BigDecimal result(1u);
    const unsigned int blocks = n / 10;
    for (unsigned int k = 1; k <= blocks; ++k) {
        BigDecimal block(1u);
        for (unsigned int factor = 10 * k - 9; factor <= 10 * k; ++factor)
            block *= BigDecimal(factor);
        result *= block;
    }
    for (unsigned int factor = 10 * blocks + 1; factor <= n && factor != 0; ++factor)
        result *= BigDecimal(factor);
    return result;
}

/// Gauss-Legendre: each pass doubles the correct digits, so about eight passes
/// bring a and b within one unit of the 136th digit.
BigDecimal computePi()
{
    const BigDecimal two(2u);
    const BigDecimal tolerance("1E-136");
    BigDecimal a(1u);
    BigDecimal b = BigDecimal(1u) / sqrt(two);
    BigDecimal t("0.25");
    BigDecimal p(1u);
    while (abs(a - b).compare(tolerance) > 0) {
        const BigDecimal y = a;
        a = (a + b) / two;
        b = sqrt(b * y);
        t = t - sqr(y - a) * p;
        p = p * two;
    }
    return sqr(a + b) / (t * BigDecimal(4u));
}

} // namespace OrvaneEngine
