#include "IntegerFunctions.h"

#include "EngineExceptions.h"
#include "EngineLimits.h"
#include "ExactIntegers.h"
#include "RealBallFunctions.h"
#include "StopFlag.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <math.h>
#include <optional>
#include <string>
#include <utility>

namespace OrvaneEngine {

namespace {

/// log10 |x| in a double, from its leading digits and its exponent.
double log10Of(const BigDecimal& x)
{
    const BigDecimal::Parts parts = x.parts();
    const std::string leading = parts.digits.substr(0, 15);
    return std::log10(std::stod(leading)) + parts.exponent
        + static_cast<double>(parts.digits.size() - leading.size());
}

/// Throws OverflowException where log10 of a result passes the decimals' range.
void checkLog10(double log10Result)
{
    if (log10Result > BigDecimal::maximumExponent + 1)
        throw OverflowException();
}

/// Whether a count of about 10^log10Count (or more) is better rounded from
/// logarithms than formed exactly: GMP forms a few thousand digits in
/// microseconds, but a million in over a second, which nothing could stop.
bool isTooLongToForm(double log10Count)
{
    return log10Count > 2000;
}

/// ln Gamma(x) of a double, through lgamma_r: std::lgamma sets the sign of
/// its value in the one signgam of the process, a race between threads
/// evaluating at once.
double logGamma(double x)
{
    int sign = 0;
    return lgamma_r(x, &sign);
}

/// log10 of n choose m (m <= n/2 and m <= 1E+7), within a few units, or a
/// lower bound of it, m log10(n/m), where n is too large for lgamma's doubles.
double log10Binomial(double log10N, unsigned long m)
{
    if (m == 0)
        return 0;
    const double mm = static_cast<double>(m);
    if (log10N > 9)
        return mm * (log10N - std::log10(mm));
    const double n = std::pow(10.0, log10N);
    return (logGamma(n + 1) - logGamma(mm + 1) - logGamma(n - mm + 1)) / std::log(10.0);
}

/// The arguments of ncr and npr as integers n >= 0, and k as a machine integer
/// where it is small enough for a result in range; nothing where k > n.
struct CountArguments {
    Integer n;
    unsigned long k = 0;
    bool kBeyondN = false;
};

void setCountArguments(CountArguments& arguments, const BigDecimal& n, const BigDecimal& k)
{
    if (n.isNegative() || k.isNegative())
        throw InvalidArgumentException();
    arguments.kBeyondN = k.compare(n) > 0;
    setScaled(arguments.n, n, 0);
}

/// n choose k, exactly, with k <= n.
BigDecimal exactBinomial(const CountArguments& arguments, const BigDecimal& n, const BigDecimal& k)
{
    // C(n, k) = C(n, n - k), and the smaller one bounds the work.
    const BigDecimal nMinusK = n - k;
    const BigDecimal& m = nMinusK.compare(k) < 0 ? nMinusK : k;
    // C(n, m) >= 2^m: beyond 1E+7 it is far out of range.
    if (!m.isZero() && log10Of(m) > 7)
        throw OverflowException();
    const unsigned long small = m.isZero() ? 0 : m.toUnsignedInt();
    const double log10Count = log10Binomial(n.isZero() ? 0 : log10Of(n), small);
    checkLog10(log10Count);
    if (isTooLongToForm(log10Count))
        return Balls::evaluate(Balls::realChoose, n, m);
    Integer result;
    mpz_bin_ui(result, arguments.n, small);
    return toDecimal(result);
}

} // namespace

BigDecimal greatestCommonDivisor(std::span<const BigDecimal> integers)
{
    Integer result;
    Integer next;
    for (const BigDecimal& integer : integers) {
        throwIfStopped();
        setScaled(next, integer, 0);
        mpz_gcd(result, result, next);
    }
    return toDecimal(result);
}

BigDecimal leastCommonMultiple(std::span<const BigDecimal> integers)
{
    Integer result;
    Integer next;
    mpz_set_ui(result, 1);
    for (const BigDecimal& integer : integers) {
        throwIfStopped();
        setScaled(next, integer, 0);
        mpz_lcm(result, result, next);
        // The running multiple only grows: stop before it outgrows memory.
        checkLog10(static_cast<double>(mpz_sizeinbase(result, 10)) - 1);
    }
    return toDecimal(result);
}

BigDecimal binomial(const BigDecimal& n, const BigDecimal& k)
{
    CountArguments arguments;
    setCountArguments(arguments, n, k);
    if (arguments.kBeyondN)
        return BigDecimal();
    return exactBinomial(arguments, n, k);
}

BigDecimal permutations(const BigDecimal& n, const BigDecimal& k)
{
    CountArguments arguments;
    setCountArguments(arguments, n, k);
    if (arguments.kBeyondN)
        return BigDecimal();
    // n!/(n - k)! >= k!, and 1E+7! is far out of range.
    if (!k.isZero() && log10Of(k) > 7)
        throw OverflowException();
    const unsigned long small = k.isZero() ? 0 : k.toUnsignedInt();
    const double kk = static_cast<double>(small);
    // Two lower bounds: k! and (n - k + 1)^k.
    const BigDecimal lowestFactor = n - k + BigDecimal(1u);
    const double log10Count
        = std::max(logGamma(kk + 1) / std::log(10.0), kk * log10Of(lowestFactor));
    checkLog10(log10Count);
    if (isTooLongToForm(log10Count))
        return Balls::evaluate(Balls::realArrange, n, k);
    Integer result;
    Integer factorial;
    mpz_bin_ui(result, arguments.n, small);
    mpz_fac_ui(factorial, small);
    mpz_mul(result, result, factorial);
    return toDecimal(result);
}

namespace {

using BitOperation = void (*)(mpz_ptr, mpz_srcptr, mpz_srcptr);

/// The operation applied from the first integer to the last.
BigDecimal foldBits(std::span<const BigDecimal> integers, BitOperation operation)
{
    Integer result;
    Integer next;
    setScaled(result, integers[0], 0);
    for (const BigDecimal& integer : integers.subspan(1)) {
        throwIfStopped();
        setScaled(next, integer, 0);
        operation(result, result, next);
    }
    return toDecimal(result);
}

/// A shift's count, which may not be negative; nothing where it passes the
/// bits of every integer the decimals hold (1E+999999 < 2^3321925), so that
/// such a count is not formed.
std::optional<unsigned long> shiftCount(const BigDecimal& n)
{
    if (n.isNegative())
        throw InvalidArgumentException();
    if (n.adjustedExponent() >= 7)
        return std::nullopt;
    return n.isZero() ? 0 : n.toUnsignedInt();
}

} // namespace

BigDecimal bitwiseAnd(std::span<const BigDecimal> integers)
{
    return foldBits(integers, mpz_and);
}

BigDecimal bitwiseOr(std::span<const BigDecimal> integers)
{
    return foldBits(integers, mpz_ior);
}

BigDecimal bitwiseXor(std::span<const BigDecimal> integers)
{
    return foldBits(integers, mpz_xor);
}

BigDecimal bitwiseNot(const BigDecimal& x)
{
    Integer value;
    setScaled(value, x, 0);
    mpz_com(value, value);
    return toDecimal(value);
}

BigDecimal shiftLeft(const BigDecimal& x, const BigDecimal& n)
{
    const std::optional<unsigned long> count = shiftCount(n);
    if (x.isZero())
        return BigDecimal();
    if (!count)
        throw OverflowException();
    checkLog10(log10Of(x) + static_cast<double>(*count) * Limits::log10Of2);
    Integer value;
    setScaled(value, x, 0);
    mpz_mul_2exp(value, value, *count);
    return toDecimal(value);
}

BigDecimal shiftRight(const BigDecimal& x, const BigDecimal& n)
{
    const std::optional<unsigned long> count = shiftCount(n);
    // Every bit of x is shifted out: what stays is its sign, as floor(x / 2^n).
    if (!count)
        return x.isNegative() ? -BigDecimal(1u) : BigDecimal();
    Integer value;
    setScaled(value, x, 0);
    mpz_fdiv_q_2exp(value, value, *count);
    return toDecimal(value);
}

} // namespace OrvaneEngine
