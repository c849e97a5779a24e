#include "BinaryConversion.h"

#include "BinaryNumbers.h"
#include "EngineExceptions.h"
#include "EngineLimits.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace OrvaneEngine::Multiprecision {

namespace {

// Bounds are written with a few digits beyond the 136 kept, so that rounding
// them half-up decides the 136th digit.
constexpr std::size_t boundDigits = BigDecimal::workingPrecision + 9;

/// A binary number's leading decimal digits: its value is 0.digits x 10^exponent.
struct DecimalDigits {
    std::string digits;
    bool negative;
    long exponent;
};

/// The first `count` digits of a non-zero x, rounded by mode.
DecimalDigits digitsOf(mpfr_srcptr x, mpfr_rnd_t mode, std::size_t count)
{
    std::string buffer(count + 2, '\0');
    mpfr_exp_t exponent = 0;
    mpfr_get_str(buffer.data(), &exponent, 10, count, x, mode);
    const bool negative = buffer[0] == '-';
    return { std::string(buffer.c_str() + negative), negative, static_cast<long>(exponent) };
}

/// The digits rounded half-up to 136 by the decimal library, whose status
/// rule reports a value outside the decimal range.
BigDecimal toDecimal(const DecimalDigits& number)
{
    const std::string text = std::string(number.negative ? "-0." : "0.") + number.digits + "E"
        + std::to_string(number.exponent);
    return BigDecimal(text.c_str());
}

BigDecimal toDecimal(mpfr_srcptr x, mpfr_rnd_t mode, std::size_t count)
{
    return toDecimal(digitsOf(x, mode, count));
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
    double tail = 0;
    for (std::size_t k = nearest.digits.size(); k-- > kept;)
        tail = (tail + (nearest.digits[k] - '0')) / 10;
    // In units of the 136th digit; the digits themselves are off by half a unit of the last.
    const double reach = std::exp2(log2Error - (nearest.exponent - kept) * Limits::log2Of10)
        + 0.5 * std::pow(10.0, kept - static_cast<double>(nearest.digits.size()));
    return std::fabs(tail - 0.5) > reach;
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
    static const BigDecimalFormat allDigits {
        .precision = BigDecimal::workingPrecision,
        .notation = BigDecimalFormat::Scientific,
    };
    if (mpfr_strtofr(result, x.toString(allDigits).c_str(), nullptr, 10, MPFR_RNDN) == 0)
        return -infinity;
    return static_cast<double>(mpfr_get_exp(result) - mpfr_get_prec(result));
}

double toBinary(const BigComplex& z, mpc_ptr result)
{
    const double re = toBinary(z.re, mpc_realref(result));
    const double im = toBinary(z.im, mpc_imagref(result));
    return std::max(re, im) + 1;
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

void checkRange(mpc_srcptr value)
{
    checkRange(mpc_realref(value));
    checkRange(mpc_imagref(value));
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
    const DecimalDigits nearest = digitsOf(y, MPFR_RNDN, boundDigits);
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

std::optional<BigComplex> roundToDecimal(
    mpc_srcptr y, double log2ReError, double log2ImError, bool last)
{
    std::optional<BigDecimal> re = roundToDecimal(mpc_realref(y), log2ReError, last);
    if (!re)
        return std::nullopt;
    std::optional<BigDecimal> im = roundToDecimal(mpc_imagref(y), log2ImError, last);
    if (!im)
        return std::nullopt;
    return BigComplex(*re, *im);
}

std::optional<BigComplex> roundToDecimal(mpc_srcptr y, double log2InputError, bool last)
{
    return roundToDecimal(y, log2InputError, log2InputError, last);
}

} // namespace OrvaneEngine::Multiprecision
