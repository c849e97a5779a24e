#include "ExactIntegers.h"

#include "EngineExceptions.h"
#include "EngineLimits.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace OrvaneEngine {

namespace {

/// a / b rounded up, for b > 0.
long ceilingQuotient(long a, long b)
{
    return a >= 0 ? (a + b - 1) / b : -(-a / b);
}

/// Sets quotient to floor(p 10^power / q) and gives whether that is exact.
bool setScaledQuotient(mpz_ptr quotient, mpz_srcptr p, mpz_srcptr q, long power)
{
    Integer scale;
    Integer divisor;
    Integer remainder;
    mpz_ui_pow_ui(scale, 10, static_cast<unsigned long>(power >= 0 ? power : -power));
    if (power >= 0) {
        mpz_mul(quotient, p, scale);
        mpz_set(divisor, q);
    } else {
        mpz_set(quotient, p);
        mpz_mul(divisor, q, scale);
    }
    mpz_tdiv_qr(quotient, remainder, quotient, divisor);
    return remainder.sign() == 0;
}

/// Appends a last digit 1 to n, for dropped digits that are not all zero.
/// Placed beyond the digits the rounding looks at, it makes the rounding
/// inexact and, since the dropped digits are compared with a half that has
/// no such digit, leaves its direction as the exact value's.
void appendStickyDigit(mpz_ptr n)
{
    mpz_mul_ui(n, n, 10);
    mpz_add_ui(n, n, 1);
}

} // namespace

// Its coefficient may end in zeros below the scale: 2.5*2 is 50E-1, and it is 5.
void setScaled(mpz_ptr result, const BigDecimal& x, int exponent)
{
    const BigDecimal::BinaryParts parts = x.binaryParts();
    // Every digit below the scale: zero, without raising 10 to that power.
    if (exponent - parts.exponent >= x.significantDigits()) {
        mpz_set_ui(result, 0);
        return;
    }
    mpz_import(result, static_cast<std::size_t>(parts.wordCount), -1, sizeof(parts.words[0]), 0, 0,
        parts.words.data());
    if (parts.exponent != exponent) {
        Integer scale;
        mpz_ui_pow_ui(scale, 10, static_cast<unsigned long>(std::abs(parts.exponent - exponent)));
        if (parts.exponent < exponent)
            mpz_tdiv_q(result, result, scale);
        else
            mpz_mul(result, result, scale);
    }
    if (parts.negative)
        mpz_neg(result, result);
}

int lastDigitExponent(const BigDecimal& x)
{
    return x.isZero() ? BigDecimal::maximumExponent
                      : x.adjustedExponent() - (x.significantDigits() - 1);
}

int setOnCommonScale(mpz_ptr a, mpz_ptr b, const BigDecimal& x, const BigDecimal& y)
{
    const int exponent = std::min(lastDigitExponent(x), lastDigitExponent(y));
    setScaled(a, x, exponent);
    setScaled(b, y, exponent);
    return exponent;
}

BigDecimal toDecimal(mpz_srcptr n, long exponent)
{
    if (mpz_sgn(n) == 0)
        return BigDecimal();
    // The size in digits may be one too many, so this is the adjusted
    // exponent or one above it. Deciding the far cases here keeps the
    // exponent of the text within what the decimal library reads.
    const long highest = static_cast<long>(mpz_sizeinbase(n, 10)) - 1 + exponent;
    if (highest - 1 > BigDecimal::maximumExponent)
        throw OverflowException();
    // Below the least unit of the smallest subnormal number: inexact whatever
    // it rounds to.
    if (highest < -BigDecimal::maximumExponent - (BigDecimal::workingPrecision - 1))
        throw UnderflowException();
    BigDecimal::BinaryParts parts { mpz_sgn(n) < 0, {}, 0, 0 };
    Integer kept;
    mpz_abs(kept, n);
    // A longer coefficient is cut to keptDigits, or one fewer, which leaves
    // more than the rounding looks at.
    constexpr long keptDigits = BigDecimal::workingPrecision + 10;
    static_assert(keptDigits < 64 * std::tuple_size_v<decltype(parts.words)> * Limits::log10Of2);
    const long size = static_cast<long>(mpz_sizeinbase(kept, 10));
    if (size > keptDigits) {
        long cut = size - keptDigits;
        Integer one;
        mpz_set_ui(one, 1);
        if (!setScaledQuotient(kept, kept, one, -cut)) {
            appendStickyDigit(kept);
            --cut;
        }
        exponent += cut;
    }
    std::size_t count = 0;
    mpz_export(parts.words.data(), &count, -1, sizeof(parts.words[0]), 0, 0, kept);
    parts.wordCount = static_cast<int>(count);
    parts.exponent = static_cast<int>(exponent);
    return BigDecimal::fromBinaryParts(parts);
}

BigDecimal quotientToDecimal(mpz_srcptr p, mpz_srcptr q, long exponent)
{
    Integer magnitude;
    mpz_abs(magnitude, p);
    const BigDecimal result = rootToDecimal(magnitude, q, exponent, 1);
    // Ties go away from zero, so the magnitude rounds as the signed value does.
    return mpz_sgn(p) < 0 ? -result : result;
}

BigDecimal rootToDecimal(mpz_srcptr p, mpz_srcptr q, long exponent, unsigned long degree)
{
    if (mpz_sgn(p) == 0)
        return BigDecimal();
    // The root times 10^shift is at least 10^136, so its integer part has a
    // digit more than are kept: p has at least digitsP - 1 digits and q at
    // most digitsQ.
    const long digitsP = static_cast<long>(mpz_sizeinbase(p, 10));
    const long digitsQ = static_cast<long>(mpz_sizeinbase(q, 10));
    const long n = static_cast<long>(degree);
    long shift
        = BigDecimal::workingPrecision + ceilingQuotient(digitsQ + 2 - digitsP - exponent, n);
    // The floor of the root of a floor is the floor of the root.
    Integer radicand;
    const bool exactRadicand = setScaledQuotient(radicand, p, q, exponent + n * shift);
    Integer root;
    Integer remainder;
    mpz_rootrem(root, remainder, radicand, degree);
    if (!exactRadicand || remainder.sign() != 0) {
        // The root lies strictly between root and root + 1.
        appendStickyDigit(root);
        ++shift;
    }
    return toDecimal(root, -shift);
}

} // namespace OrvaneEngine
