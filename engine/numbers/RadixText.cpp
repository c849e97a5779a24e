#include "RadixText.h"

#include "EngineExceptions.h"
#include "EngineLimits.h"
#include "ExactIntegers.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>

namespace OrvaneEngine {

namespace {

const wchar_t* radixPrefix(int radix)
{
    switch (radix) {
    case 2:
        return L"0b";
    case 8:
        return L"0o";
    default:
        return L"0x";
    }
}

/// The digits of an n >= 0 in a base up to 36, in upper case.
std::string radixDigits(mpz_srcptr n, int radix)
{
    std::string digits(mpz_sizeinbase(n, radix) + 2, '\0');
    // A negative base gives upper-case digits.
    mpz_get_str(digits.data(), -radix, n);
    digits.resize(std::strlen(digits.c_str()));
    return digits;
}

/// The bits that one digit of base 2, 8 or 16 stands for.
unsigned bitsPerDigit(int radix)
{
    return static_cast<unsigned>(std::countr_zero(static_cast<unsigned>(radix)));
}

std::wstring prefixed(bool negative, int radix, const std::string& digits)
{
    std::wstring text = negative ? L"-" : L"";
    text.append(radixPrefix(radix));
    text.append(digits.begin(), digits.end());
    return text;
}

/// The digits of an integer x in two's complement in width bits, as many as the width takes.
std::string twosComplementDigits(const BigDecimal& x, int radix, unsigned width)
{
    Integer value;
    setScaled(value, x, 0);
    mpz_fdiv_r_2exp(value, value, width);
    const std::string digits = radixDigits(value, radix);
    const unsigned count = (width + bitsPerDigit(radix) - 1) / bitsPerDigit(radix);
    return std::string(count - digits.size(), '0') + digits;
}

/// How many digits of base 2^bits the fraction of numerator / denominator
/// has before its expansion ends, or -1 where it never ends: where the
/// reduced denominator is not a power of 2.
long digitsToEnd(mpz_srcptr numerator, mpz_srcptr denominator, unsigned bits)
{
    Integer reduced;
    mpz_gcd(reduced, numerator, denominator);
    mpz_divexact(reduced, denominator, reduced);
    const mp_bitcnt_t twos = mpz_scan1(reduced, 0);
    mpz_tdiv_q_2exp(reduced, reduced, twos);
    if (mpz_cmp_ui(static_cast<mpz_srcptr>(reduced), 1) != 0)
        return -1;
    return static_cast<long>((twos + bits - 1) / bits);
}

// Where the digits of a fraction stop. The value x = c 10^-n is exactly what
// its decimal digits say, and its expansion in base b = 2^m comes exactly
// from c b^F / 10^n. It ends after T digits where the reduced denominator of
// x is 2^t, T = ceil(t/m). An exact x whose expansion ends is written whole:
// 5^n divides c then, and c / 5^n < 2 10^135 < 2^450 leaves 450 bits at most.
// Otherwise, for a rounded x or an expansion without end, the digits stop
// after as many significant ones, counted from the leading nonzero digit of
// the whole value, as 136 decimal digits carry, floor(136 log_b 10): 451
// binary, 150 octal or 112 hexadecimal digits, the last of them no finer
// than x's own last digit. One fraction digit is written at least; a
// "\u2026" follows where the expansion goes on.

/// Digits of a value, and whether more follow them than are written.
struct CutDigits {
    std::string digits;
    bool goesOn;
};

/// Drops the digits beyond the significant ones, but not the first of the
/// fraction's; tells whether any that it dropped was not 0.
bool cutToSignificant(std::string& digits, long& fraction, long significant)
{
    const long cut = std::clamp(static_cast<long>(digits.size()) - significant, 0L, fraction - 1);
    const std::size_t kept = digits.size() - static_cast<std::size_t>(cut);
    const bool droppedAny = digits.find_first_not_of('0', kept) != std::string::npos;
    digits.resize(kept);
    fraction -= cut;
    return droppedAny;
}

/// The digits of a value times b^fraction, with the point put back before
/// the last `fraction` of them and a 0 before it at least.
std::string withPoint(std::string digits, long fraction)
{
    const std::size_t places = static_cast<std::size_t>(fraction);
    if (digits.size() <= places)
        digits.insert(0, places + 1 - digits.size(), '0');
    return digits.insert(digits.size() - places, 1, '.');
}

/// The digits of |x|, a value that is not an integer, in base 2, 8 or 16,
/// with a point, cut where the rule above says.
CutDigits fractionDigits(const BigDecimal& x, int radix)
{
    const int exponent = lastDigitExponent(x);
    const unsigned bits = bitsPerDigit(radix);
    const unsigned long places = static_cast<unsigned long>(-exponent);
    Integer scaled;
    Integer denominator;
    setScaled(scaled, x, exponent);
    mpz_abs(scaled, scaled);
    mpz_ui_pow_ui(denominator, 10, places);
    const long significant = static_cast<long>(Limits::digits * Limits::log2Of10 / bits);
    const long end = digitsToEnd(scaled, denominator, bits);
    // The leading zeros of a fraction of at least 10^-n are fewer than n log_b 10.
    const long leadingZeros = static_cast<long>(places * Limits::log2Of10 / bits) + 1;
    long fraction = end >= 0 ? end : leadingZeros + significant;
    Integer remainder;
    mpz_mul_2exp(scaled, scaled, bits * fraction);
    mpz_tdiv_qr(scaled, remainder, scaled, denominator);
    std::string digits = radixDigits(scaled, radix);
    bool goesOn = mpz_sgn(static_cast<mpz_srcptr>(remainder)) != 0;
    if (end < 0 || x.isRounded())
        goesOn = cutToSignificant(digits, fraction, significant) || goesOn;
    return { withPoint(std::move(digits), fraction), goesOn };
}

} // namespace

unsigned bitWidth(const BigDecimal& bits)
{
    if (!bits.isInteger() || bits.compare(BigDecimal(1u)) < 0
        || bits.compare(BigDecimal(widestBitWidth)) > 0)
        throw InvalidArgumentException();
    return bits.toUnsignedInt();
}

void checkFitsInBits(const BigDecimal& x, unsigned width)
{
    if (!x.isInteger())
        throw InvalidArgumentException();
    Integer value;
    setScaled(value, x, 0);
    // x < 2^width, or for a negative x, -x - 1 < 2^(width - 1).
    const bool negative = mpz_sgn(static_cast<mpz_srcptr>(value)) < 0;
    if (negative)
        mpz_com(value, value);
    Integer limit;
    mpz_setbit(limit, negative ? width - 1 : width);
    if (mpz_cmp(value, limit) >= 0)
        throw ValueDoesNotFitException();
}

std::wstring toRadixText(const BigDecimal& x, int radix, unsigned width)
{
    if (width > 0)
        return prefixed(false, radix, twosComplementDigits(x, radix, width));
    if (!x.isInteger()) {
        const CutDigits fraction = fractionDigits(x, radix);
        return prefixed(x.isNegative(), radix, fraction.digits)
            + (fraction.goesOn ? L"\u2026" : L"");
    }
    Integer value;
    setScaled(value, x, 0);
    const bool negative = mpz_sgn(static_cast<mpz_srcptr>(value)) < 0;
    mpz_abs(value, value);
    return prefixed(negative, radix, radixDigits(value, radix));
}

BigDecimal fromRadixDigits(std::wstring_view digits, int radix)
{
    std::string whole;
    unsigned long places = 0;
    bool afterPoint = false;
    for (const wchar_t c : digits) {
        if (c == L'.') {
            afterPoint = true;
            continue;
        }
        whole += static_cast<char>(c);
        places += afterPoint ? 1 : 0;
    }
    Integer numerator;
    if (whole.empty() || mpz_set_str(numerator, whole.c_str(), radix) != 0)
        throw IncorrectNumberException();
    Integer denominator;
    mpz_ui_pow_ui(denominator, static_cast<unsigned long>(radix), places);
    return quotientToDecimal(numerator, denominator, 0);
}

} // namespace OrvaneEngine
