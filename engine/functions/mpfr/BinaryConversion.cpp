#include "BinaryConversion.h"

#include "BinaryNumbers.h"
#include "EngineExceptions.h"
#include "EngineLimits.h"
#include "ExactIntegers.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace OrvaneEngine::Multiprecision {

namespace {

// Bounds are written with a few digits beyond the 136 kept, so that rounding
// them half-up decides the 136th digit.
constexpr std::size_t boundDigits = BigDecimal::workingPrecision + 9;

/// The powers of ten that exact conversions divide or multiply by, kept by
/// each thread for itself; 10^k for k up to largestCachedPower.
constexpr int largestCachedPower = 1200;

mpz_srcptr powerOfTen(int k)
{
    thread_local std::vector<std::unique_ptr<Integer>> powers(largestCachedPower + 1);
    std::unique_ptr<Integer>& power = powers[static_cast<std::size_t>(k)];
    if (!power) {
        power = std::make_unique<Integer>();
        mpz_ui_pow_ui(*power, 10, static_cast<unsigned long>(k));
    }
    return *power;
}

/// A binary number's leading decimal digits, as one signed integer of
/// `count` digits: its value is 0.digits x 10^exponent.
struct DecimalDigits {
    Integer digits;
    std::size_t count = 0;
    long exponent = 0;
};

/// Sets number to the first `count` digits of a non-zero x, rounded by mode.
void setDigitsOf(DecimalDigits& number, mpfr_srcptr x, mpfr_rnd_t mode, std::size_t count)
{
    std::string buffer(count + 2, '\0');
    mpfr_exp_t exponent = 0;
    if (mpfr_get_str(buffer.data(), &exponent, 10, count, x, mode) == nullptr
        || mpz_set_str(number.digits, buffer.c_str(), 10) != 0)
        throw ArithmeticException();
    number.count = count;
    number.exponent = static_cast<long>(exponent);
}

/// Sets quotient to a / 2^k rounded to nearest, ties to even, for a >= 0.
void shiftNearest(mpz_ptr quotient, mpz_srcptr a, mp_bitcnt_t k)
{
    if (k == 0)
        return mpz_set(quotient, a);
    // The bits below 2^k decide: above half rounds up, exactly half to even.
    const bool halfBitSet = mpz_tstbit(a, k - 1) != 0;
    const bool belowHalf = mpz_scan1(a, 0) < k - 1;
    mpz_tdiv_q_2exp(quotient, a, k);
    if (halfBitSet && (belowHalf || mpz_odd_p(quotient)))
        mpz_add_ui(quotient, quotient, 1);
}

/// Sets quotient to a / b rounded to nearest, ties to even, for a >= 0, b > 0.
void divideNearest(mpz_ptr quotient, mpz_srcptr a, mpz_srcptr b)
{
    Integer remainder;
    mpz_tdiv_qr(quotient, remainder, a, b);
    mpz_mul_2exp(remainder, remainder, 1);
    const int side = mpz_cmp(remainder, b);
    if (side > 0 || (side == 0 && mpz_odd_p(quotient)))
        mpz_add_ui(quotient, quotient, 1);
}

/// Sets n to |x| 10^shift rounded to nearest, ties to even, x = m 2^e exactly.
void setScaledNearest(mpz_ptr n, mpz_srcptr m, mpfr_exp_t e, long shift)
{
    Integer scaled;
    if (shift >= 0) {
        mpz_mul(scaled, m, powerOfTen(static_cast<int>(shift)));
        if (e >= 0)
            mpz_mul_2exp(n, scaled, static_cast<mp_bitcnt_t>(e));
        else
            shiftNearest(n, scaled, static_cast<mp_bitcnt_t>(-e));
        return;
    }
    Integer divisor;
    if (e >= 0) {
        mpz_mul_2exp(scaled, m, static_cast<mp_bitcnt_t>(e));
        mpz_set(divisor, powerOfTen(static_cast<int>(-shift)));
    } else {
        mpz_set(scaled, m);
        mpz_mul_2exp(divisor, powerOfTen(static_cast<int>(-shift)), static_cast<mp_bitcnt_t>(-e));
    }
    divideNearest(n, scaled, divisor);
}

/// What setDigitsOf gives rounding to nearest, as MPFR's mpfr_get_str rounds:
/// correctly, ties to even, the first digit not zero (a carry to 10^count
/// gives 1 and zeros, the exponent one up), but from exact integer steps
/// instead of MPFR's general conversion. x = m 2^e is exact; with E the
/// decimal exponent, 10^(E - 1) <= |x| < 10^E, the digits are the integer
/// nearest |x| 10^(count - E). E is first taken from the binary exponent,
/// which makes it E or one below; a result of count + 1 digits says which,
/// and the digits are then made again from x, not from the first result, so
/// they are rounded once.
void setNearestDigits(DecimalDigits& number, mpfr_srcptr x, std::size_t count)
{
    const long binaryExponent = static_cast<long>(mpfr_get_exp(x));
    // |x| >= 2^(binaryExponent - 1), so E >= this; and E is at most one more.
    long exponent
        = static_cast<long>(std::floor(static_cast<double>(binaryExponent - 1) * Limits::log10Of2))
        + 1;
    const long digits = static_cast<long>(count);
    // Where the cached powers do not reach, MPFR converts.
    if (std::labs(digits - exponent) + 1 > largestCachedPower || digits > largestCachedPower)
        return setDigitsOf(number, x, MPFR_RNDN, count);
    Integer m;
    const mpfr_exp_t e = mpfr_get_z_2exp(m, x);
    const bool negative = m.sign() < 0;
    mpz_abs(m, m);
    mpz_ptr n = number.digits;
    setScaledNearest(n, m, e, digits - exponent);
    if (mpz_cmp(n, powerOfTen(static_cast<int>(count))) >= 0) {
        ++exponent;
        setScaledNearest(n, m, e, digits - exponent);
    }
    // Below 10^count by the step above; at least 10^(count - 1) by E.
    if (mpz_cmp(n, powerOfTen(static_cast<int>(count) - 1)) < 0)
        throw ArithmeticException();
    if (negative)
        mpz_neg(n, n);
    number.count = count;
    number.exponent = exponent;
}

/// The digits rounded half-up to 136 by the decimal library, whose status
/// rule reports a value outside the decimal range.
BigDecimal toDecimal(const DecimalDigits& number)
{
    // 0.digits x 10^exponent has its last digit at 10^(exponent - count).
    return OrvaneEngine::toDecimal(
        number.digits, number.exponent - static_cast<long>(number.count));
}

BigDecimal toDecimal(mpfr_srcptr x, mpfr_rnd_t mode, std::size_t count)
{
    DecimalDigits number;
    setDigitsOf(number, x, mode, count);
    return toDecimal(number);
}

/// True when every value within 2^log2Error of the nearest digits rounds to
/// 136 digits as they do: the digits beyond the 136th stay clear of the
/// half-way point by more than the error, and the number is not subnormal,
/// where the decimal library keeps fewer digits.
bool roundsLikeItsDigits(const DecimalDigits& nearest, double log2Error)
{
    constexpr int kept = BigDecimal::workingPrecision;
    if (nearest.exponent - 1 < -BigDecimal::maximumExponent)
        return false;
    // The digits beyond the 136th as a fraction of a unit of the 136th.
    const int beyond = static_cast<int>(nearest.count) - kept;
    Integer tailDigits;
    mpz_tdiv_r(tailDigits, nearest.digits, powerOfTen(beyond));
    const double tail = std::fabs(mpz_get_d(tailDigits)) / mpz_get_d(powerOfTen(beyond));
    // In units of the 136th digit; the digits themselves are off by half a unit of the last.
    const double reach = std::exp2(log2Error - (nearest.exponent - kept) * Limits::log2Of10)
        + 0.5 * std::pow(10.0, -beyond);
    return std::fabs(tail - 0.5) > reach;
}

/// Sets result to the decimal written as text, for exponents beyond the cached
/// powers: MPFR reads it rounded to nearest. A text it cannot read whole is a fault.
int setNearestFromText(mpfr_ptr result, const BigDecimal& x)
{
    static const BigDecimalFormat allDigits {
        .precision = BigDecimal::workingPrecision,
        .notation = BigDecimalFormat::Scientific,
    };
    const std::string text = x.toString(allDigits);
    char* end = nullptr;
    const int inexact = mpfr_strtofr(result, text.c_str(), &end, 10, MPFR_RNDN);
    if (end != text.c_str() + text.size())
        throw ArithmeticException();
    return inexact;
}

/// Sets result to the decimal (-1)^negative c 10^e rounded to nearest, and
/// gives MPFR's ternary value, 0 where it is exact. Exact steps and one
/// rounding: c is an exact integer; for e >= 0 the product c 10^e is exact and
/// mpfr_set_z rounds it once; for e < 0, c (held exactly at its own bit
/// length) over the exact 10^-e is rounded once by mpfr_div_z. Either is
/// MPFR's correct rounding of the value, the same that mpfr_strtofr gives.
int setNearest(mpfr_ptr result, const BigDecimal& x)
{
    const BigDecimal::BinaryParts parts = x.binaryParts();
    if (std::abs(parts.exponent) > largestCachedPower)
        return setNearestFromText(result, x);
    mpz_t coefficient;
    mpz_roinit_n(
        coefficient, parts.words.data(), parts.negative ? -parts.wordCount : parts.wordCount);
    if (parts.exponent >= 0) {
        Integer scaled;
        mpz_mul(scaled, coefficient, powerOfTen(parts.exponent));
        return mpfr_set_z(result, scaled, MPFR_RNDN);
    }
    Real numerator(std::max<mpfr_prec_t>(
        static_cast<mpfr_prec_t>(mpz_sizeinbase(coefficient, 2)), MPFR_PREC_MIN));
    if (mpfr_set_z(numerator, coefficient, MPFR_RNDN) != 0)
        throw ArithmeticException();
    return mpfr_div_z(result, numerator, powerOfTen(-parts.exponent), MPFR_RNDN);
}

} // namespace

void widenExponentRange()
{
    thread_local const bool widened = [] {
        mpfr_set_emin(mpfr_get_emin_min());
        mpfr_set_emax(mpfr_get_emax_max());
        return true;
    }();
    (void)widened;
}

/// Takes the decimal into binary, rounded to nearest at the precision of
/// result; gives log2 of a bound on the conversion's error, -infinity if exact.
double toBinary(const BigDecimal& x, mpfr_ptr result)
{
    if (setNearest(result, x) == 0)
        return -infinity;
    return static_cast<double>(mpfr_get_exp(result) - mpfr_get_prec(result));
}

bool isExactly(const BigDecimal& x, mpfr_srcptr y)
{
    Real image(mpfr_get_prec(y));
    return toBinary(x, image) == -infinity && mpfr_equal_p(image, y);
}

/// Throws for what the decimals cannot hold, judged from the binary exponent
/// before any digits are asked for: they reach 1E+999999 and, below their
/// normal numbers, 1E-1000134.
void checkRange(mpfr_srcptr part)
{
    static const auto highest
        = static_cast<mpfr_exp_t>(Limits::overflowExponent * Limits::log2Of10);
    static const auto lowest
        = static_cast<mpfr_exp_t>(Limits::underflowExponent * Limits::log2Of10);
    if (mpfr_nan_p(part))
        throw ArithmeticException();
    if (mpfr_inf_p(part) || (mpfr_regular_p(part) && mpfr_get_exp(part) > highest))
        throw OverflowException();
    if ((mpfr_zero_p(part) && mpfr_underflow_p())
        || (mpfr_regular_p(part) && mpfr_get_exp(part) < lowest))
        throw UnderflowException();
}

/// The 136-digit decimal that every value within error of y rounds to, if
/// they all round alike. y carries its own rounding error of a few units in
/// its last place; log2InputError adds the argument's. On the last attempt
/// the decimal nearest y is taken, which is right for an exact tie too.
std::optional<BigDecimal> roundToDecimal(mpfr_srcptr y, double log2InputError, bool last)
{
    if (mpfr_zero_p(y))
        return BigDecimal();
    const mpfr_prec_t precision = mpfr_get_prec(y);
    if (last)
        return toDecimal(y, MPFR_RNDN, static_cast<std::size_t>(precision * Limits::log10Of2) + 10);
    const double ownError = static_cast<double>(mpfr_get_exp(y) - precision + 3);
    const double log2Error = std::max(ownError, std::ceil(log2InputError));
    if (!(log2Error < static_cast<double>(mpfr_get_exp(y))))
        return std::nullopt;
    DecimalDigits nearest;
    setNearestDigits(nearest, y, boundDigits);
    if (roundsLikeItsDigits(nearest, log2Error))
        return toDecimal(nearest);
    // Close to a half-way point: round both ends of the error interval.
    Real error(2);
    mpfr_set_ui_2exp(error, 1, static_cast<mpfr_exp_t>(log2Error), MPFR_RNDN);
    Real lower(precision + 8);
    Real upper(precision + 8);
    mpfr_sub(lower, y, error, MPFR_RNDD);
    mpfr_add(upper, y, error, MPFR_RNDU);
    BigDecimal below = toDecimal(lower, MPFR_RNDD, boundDigits);
    if (below.compare(toDecimal(upper, MPFR_RNDU, boundDigits)) != 0)
        return std::nullopt;
    return below;
}

} // namespace OrvaneEngine::Multiprecision
