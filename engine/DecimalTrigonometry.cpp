#include "DecimalTrigonometry.h"

#include "DecimalFunctions.h"
#include "EngineExceptions.h"

namespace OrvaneEngine {

namespace {

/// Where a series stops: the next term no longer moves the 136th digit of a value near 1.
const BigDecimal& seriesTolerance()
{
    static const BigDecimal tolerance("1E-136");
    return tolerance;
}

/// Sums the Taylor series of sine (first term r, n = 2) or cosine (first
/// term 1, n = 1) after reducing x into (-2pi, 2pi). The result is snapped
/// to zero when it is below 1E-50 at 50 digits, so that sin(pi) and
/// cos(pi/2) are exactly zero rather than a rounding residue.
BigDecimal sineOrCosine(const BigDecimal& x, bool sine)
{
    const BigDecimal r = x % (BigDecimal(2u) * pi);
    const BigDecimal one(1u);
    BigDecimal sum = sine ? r : one;
    BigDecimal term = sum;
    BigDecimal power = sum;
    BigDecimal n(sine ? 2u : 1u);
    BigDecimal denominator = one;
    const BigDecimal r2 = sqr(r);
    const BigDecimal two(2u);

    auto nextTerm = [&] {
        power *= r2;
        denominator *= fusedMultiplyAdd(n, n, n);
        n += two;
        return power / denominator;
    };
    while (abs(term).compare(seriesTolerance()) > 0) {
        sum -= nextTerm();
        term = nextTerm();
        sum += term;
    }

    static const BigDecimal snapLimit("1E-50");
    const int snapPrecision = 50;
    if (abs(sum.reduced(snapPrecision)).compare(snapLimit) < 0)
        return BigDecimal();
    return sum;
}

BigDecimal halfPi()
{
    return pi / BigDecimal(2u);
}

} // namespace

BigDecimal sin(const BigDecimal& x)
{
    return sineOrCosine(x, true);
}

BigDecimal cos(const BigDecimal& x)
{
    return sineOrCosine(x, false);
}

/// Halves the angle until abs(x) <= 0.5 (at most twice), using
/// arctan x = 2 arctan(x / (sqrt(x^2 + 1) + 1)), then sums the Taylor series.
BigDecimal arctan(const BigDecimal& x)
{
    static const BigDecimal half("0.5");
    const BigDecimal one(1u);
    if (abs(x).compare(half) > 0)
        return BigDecimal(2u) * arctan(x / (sqrt(sqr(x) + one) + one));

    BigDecimal sum = x;
    BigDecimal term = x;
    BigDecimal power = x;
    BigDecimal n = one;
    const BigDecimal factor = x * (-x);
    const BigDecimal two(2u);
    while (abs(term).compare(seriesTolerance()) > 0) {
        power *= factor;
        n += two;
        term = power / n;
        sum += term;
    }
    return sum;
}

BigDecimal arcsin(const BigDecimal& x)
{
    const BigDecimal one(1u);
    if (x.compare(one) == 0)
        return halfPi();
    if (x.compare(-one) == 0)
        return (-pi) / BigDecimal(2u);
    if (abs(x).compare(one) > 0)
        throw InvalidArcSinArgumentException();
    return arctan(x / sqrt((-sqr(x)) + one));
}

BigDecimal arccos(const BigDecimal& x)
{
    if (abs(x).compare(BigDecimal(1u)) > 0)
        throw InvalidArcCosArgumentException();
    return halfPi() - arcsin(x);
}

} // namespace OrvaneEngine
