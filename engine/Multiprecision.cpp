#include "Multiprecision.h"

#include "EngineExceptions.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <type_traits>

namespace OrvaneEngine::Multiprecision {

namespace {

// 136 digits need 452 bits; the first attempt keeps enough guard bits that it
// almost always decides the rounding. Each failed attempt doubles the
// precision, up to five times, which bounds time and memory for any argument.
constexpr mpfr_prec_t initialPrecision = 480;
constexpr mpfr_prec_t finalPrecision = initialPrecision << 5;
// Bounds are written with a few digits beyond the 136 kept, so that rounding
// them half-up decides the 136th digit.
constexpr std::size_t boundDigits = BigDecimal::workingPrecision + 9;
// Error bounds and snapping tests need magnitudes, not digits.
constexpr mpfr_prec_t lowPrecision = 32;
constexpr double infinity = std::numeric_limits<double>::infinity();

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

/// The argument's error as a kernel that rounds it again sees it: at least
/// one unit in the argument's last place.
double roundedArgumentError(double conversion, mpfr_srcptr x)
{
    if (mpfr_zero_p(x))
        return conversion;
    return std::max(conversion, static_cast<double>(mpfr_get_exp(x) - mpfr_get_prec(x)));
}

double roundedArgumentError(double conversion, mpc_srcptr z)
{
    return std::max(roundedArgumentError(conversion, mpc_realref(z)),
               roundedArgumentError(conversion, mpc_imagref(z)))
        + 1;
}

/// log2 of the bound on a result's error caused by the argument's: |f'| times
/// the argument's error, with room for the bounds' own rough rounding.
double propagatedError(double slope, double argumentError)
{
    if (argumentError == -infinity)
        return -infinity;
    return slope + argumentError + 3;
}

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
    const double reach = std::exp2(log2Error - (nearest.exponent - kept) * std::log2(10.0))
        + 0.5 * std::pow(10.0, kept - static_cast<double>(nearest.digits.size()));
    return std::fabs(tail - 0.5) > reach;
}

/// MPFR's widest exponent range, so that no intermediate step of a result
/// that the decimals can hold overflows or underflows; checkRange decides.
const bool widestExponentRange = [] {
    mpfr_set_emin(mpfr_get_emin_min());
    mpfr_set_emax(mpfr_get_emax_max());
    return true;
}();

/// Throws for what the decimals cannot hold, judged from the binary exponent
/// before any digits are asked for: they reach 1E+999999 and, below their
/// normal numbers, 1E-1000134.
void checkRange(mpfr_srcptr part)
{
    static const double log2Ten = std::log2(10.0);
    static const auto highest
        = static_cast<mpfr_exp_t>((BigDecimal::maximumExponent + 2) * log2Ten);
    static const auto lowest = static_cast<mpfr_exp_t>(
        -(BigDecimal::maximumExponent + BigDecimal::workingPrecision + 2) * log2Ten);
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
        return toDecimal(y, MPFR_RNDN, static_cast<std::size_t>(precision * 0.30103) + 10);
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

/// Ziv's loop: attempts at doubling precision until one rounds with certainty.
template <typename Attempt> auto untilRounded(Attempt attempt)
{
    for (mpfr_prec_t precision = initialPrecision;; precision *= 2)
        if (auto result = attempt(precision, precision >= finalPrecision))
            return *result;
}

} // namespace

namespace {

/// MPC's work grows with the ratio of the parts of its argument. Where one
/// part is smaller than the other by more than 2^(2 precision), it is raised
/// by a power of two to that ratio: every part of the result moves by a
/// relative 2^-(2 precision) at most, except those that vanish with the small
/// part, which grow as a power of it and are lowered again afterwards.
/// Gives the raised part, or nothing where the parts are close enough.
mpfr_ptr raiseTinyPart(Complex& z, mpfr_prec_t precision, long& shift)
{
    if (mpfr_zero_p(z.re()) || mpfr_zero_p(z.im()))
        return nullptr;
    const long gap = mpfr_get_exp(z.re()) - mpfr_get_exp(z.im());
    // Even, so that a part growing as the square root of the raise lowers exactly.
    shift = (std::labs(gap) - 2 * precision) & ~1L;
    if (shift <= 0)
        return nullptr;
    mpfr_ptr tiny = gap > 0 ? z.im() : z.re();
    mpfr_mul_2si(tiny, tiny, shift, MPFR_RNDN);
    return tiny;
}

/// Real arguments have a single part.
mpfr_ptr raiseTinyPart(Real&, mpfr_prec_t, long&)
{
    return nullptr;
}

/// Lowers a result part that grew with the raised part of the argument, and
/// gives log2 of its error. A part that grew as the power k of the raise (k
/// a multiple of 1/2, as next to a branch point) shows a ratio of 2^k against
/// a second evaluation with half the raise; the
/// rest of its series is smaller by 2^-(2 precision), which the margin of
/// 2^64 on its relative error covers. A part that did not grow shows a ratio
/// of 1 and keeps keptError.
std::optional<double> lowerGrownPart(
    mpfr_ptr part, mpfr_srcptr halfRaised, long shift, mpfr_prec_t precision, double keptError)
{
    if (mpfr_zero_p(part))
        return keptError;
    const double growth = log2Magnitude(part) - log2Magnitude(halfRaised);
    const long halves = std::lround(2 * growth);
    if (halves < 0 || halves > 8 || std::fabs(growth - 0.5 * static_cast<double>(halves)) > 0.01)
        return std::nullopt;
    if (halves == 0)
        return keptError;
    mpfr_mul_2si(part, part, -halves * (shift / 2), MPFR_RNDN);
    return log2Magnitude(part) - 2.0 * precision + 64;
}

/// Rounds a result whose argument had its small part raised by shift.
std::optional<BigComplex> roundRaised(const ComplexFunction& f, Complex& y, Complex& argument,
    mpfr_ptr raised, double slope, double inputError, long shift, mpfr_prec_t precision, bool last)
{
    // The raised part moved the argument by about its own size.
    const double keptError = std::max(
        inputError, propagatedError(slope, log2Magnitude(argument) - 2.0 * precision + 1));
    mpfr_mul_2si(raised, raised, -1, MPFR_RNDN);
    Complex halfRaised(precision);
    f.kernel(halfRaised, argument);
    const std::optional<double> reError
        = lowerGrownPart(y.re(), halfRaised.re(), shift, precision, keptError);
    const std::optional<double> imError
        = lowerGrownPart(y.im(), halfRaised.im(), shift, precision, keptError);
    // The last attempt cannot take the nearest value here, as it does
    // elsewhere: a raise that moved a part too far is no rounding error.
    // Where no precision settles such an argument, refusing it is honest.
    std::optional<BigComplex> result;
    if (reError && imError)
        result = roundToDecimal(y, *reError, *imError, false);
    if (!result && last)
        throw ArithmeticException();
    return result;
}

/// One attempt at f(x) for Real or Complex binaries.
template <typename Binary, typename Function, typename Value>
auto attempt(const Function& f, const Value& x, mpfr_prec_t precision, bool last)
{
    Binary argument(2 * precision);
    double argumentError = toBinary(x, argument);
    if (f.roundsArgument)
        argumentError = roundedArgumentError(argumentError, argument);
    long shift = 0;
    const mpfr_ptr raised = raiseTinyPart(argument, precision, shift);
    Binary y(precision);
    mpfr_clear_flags();
    f.kernel(y, argument);
    checkRange(y);
    const double slope = f.slope(argument, y);
    const double error = propagatedError(slope, argumentError);
    if constexpr (std::is_same_v<Binary, Complex>)
        if (raised != nullptr)
            return roundRaised(f, y, argument, raised, slope, error, shift, precision, last);
    return roundToDecimal(y, error, last);
}

/// log2 of a bound on |ln z| <= |ln |z|| + pi, for the power's sensitivity to its exponent.
template <typename Number> double log2AbsLog(Number z)
{
    return std::log2(std::fabs(log2Magnitude(z)) + 1) + 2;
}

constexpr mpfr_prec_t powerGuardBits = 64;

void power(mpfr_ptr result, mpfr_srcptr base, mpfr_srcptr exponent)
{
    mpfr_pow(result, base, exponent, MPFR_RNDN);
}

/// Refuses z^w = e^(w ln z) from its exponent alone where the result lies far
/// beyond the decimal range or its angle beyond where a period can be told,
/// as the exponential would, before MPC works at length on it.
void checkPowerExponent(mpc_srcptr angle)
{
    static const double rangeLimit = (BigDecimal::maximumExponent + 2) * std::log(10.0);
    static const double underflowLimit = -(BigDecimal::maximumExponent + 200) * std::log(10.0);
    static const double angleLimit = 2 * std::numbers::pi * 1E+136;
    const double re = mpfr_get_d(mpc_realref(angle), MPFR_RNDN);
    if (re > rangeLimit)
        throw OverflowException();
    if (re < underflowLimit)
        throw UnderflowException();
    if (std::fabs(mpfr_get_d(mpc_imagref(angle), MPFR_RNDN)) >= angleLimit)
        throw DivisionImpossibleException();
}

/// z^w as e^(w ln z), rather than MPC's own power, whose work grows without
/// bound where one part of the result is far smaller than the other; the
/// exponential snaps the cosine and sine of Im(w ln z), so e^(i pi) is -1.
/// The guard bits of w ln z keep its error within compositionError.
void power(mpc_ptr result, mpc_srcptr base, mpc_srcptr exponent)
{
    Complex angle(mpc_get_prec(result) + powerGuardBits);
    mpc_log(angle, base, MPC_RNDNN);
    mpc_mul(angle, angle, exponent, MPC_RNDNN);
    checkPowerExponent(angle);
    exponential(result, angle);
}

/// log2 of the error e^(w ln z) takes from rounding w ln z: |z^w| times a few
/// units of the last guarded place of |w| |ln z|.
double compositionError(mpc_srcptr result, mpc_srcptr base, mpc_srcptr exponent)
{
    return log2Magnitude(result) + log2Magnitude(exponent) + log2AbsLog(base)
        - static_cast<double>(mpc_get_prec(result) + powerGuardBits) + 4;
}

/// MPFR's power is correctly rounded and takes no other error.
double compositionError(mpfr_srcptr, mpfr_srcptr, mpfr_srcptr)
{
    return -infinity;
}

/// One attempt at x^y for Real or Complex binaries.
template <typename Binary, typename Value>
auto attemptPower(const Value& x, const Value& y, mpfr_prec_t precision, bool last)
{
    Binary base(2 * precision);
    Binary exponent(2 * precision);
    const double baseError = toBinary(x, base);
    const double exponentError = toBinary(y, exponent);
    Binary result(precision);
    mpfr_clear_flags();
    power(result, base, exponent);
    checkRange(result);
    // d/dx = y x^y / x and d/dy = x^y ln x.
    const double magnitude = log2Magnitude(result);
    const double error = std::max({
        propagatedError(log2Magnitude(exponent) + magnitude - log2Magnitude(base), baseError),
        propagatedError(magnitude + log2AbsLog<const Binary&>(base), exponentError),
        compositionError(result, base, exponent),
    });
    return roundToDecimal(result, error, last);
}

} // namespace

BigDecimal evaluate(const RealFunction& f, const BigDecimal& x)
{
    return untilRounded(
        [&](mpfr_prec_t precision, bool last) { return attempt<Real>(f, x, precision, last); });
}

BigComplex evaluate(const ComplexFunction& f, const BigComplex& z)
{
    return untilRounded(
        [&](mpfr_prec_t precision, bool last) { return attempt<Complex>(f, z, precision, last); });
}

BigDecimal evaluatePower(const BigDecimal& x, const BigDecimal& y)
{
    return untilRounded([&](mpfr_prec_t precision, bool last) {
        return attemptPower<Real>(x, y, precision, last);
    });
}

BigComplex evaluatePower(const BigComplex& z, const BigComplex& w)
{
    return untilRounded([&](mpfr_prec_t precision, bool last) {
        return attemptPower<Complex>(z, w, precision, last);
    });
}

BigDecimal evaluateConstant(void (*kernel)(mpfr_ptr result))
{
    return untilRounded([&](mpfr_prec_t precision, bool last) {
        Real result(precision);
        kernel(result);
        return roundToDecimal(result, -infinity, last);
    });
}

BigDecimal evaluateFactorial(unsigned long n)
{
    // The decimals end at 1E+1000000: refuse before multiplying for long.
    Real log10Factorial(lowPrecision);
    mpfr_set_ui(log10Factorial, n + 1, MPFR_RNDN);
    mpfr_lngamma(log10Factorial, log10Factorial, MPFR_RNDN);
    mpfr_div_d(log10Factorial, log10Factorial, std::log(10.0), MPFR_RNDN);
    if (mpfr_cmp_ui(log10Factorial, BigDecimal::maximumExponent + 2) > 0)
        throw OverflowException();
    return untilRounded([&](mpfr_prec_t precision, bool last) {
        Real result(precision);
        mpfr_fac_ui(result, n, MPFR_RNDN);
        return roundToDecimal(result, -infinity, last);
    });
}

BigDecimal evaluateModulus(const BigComplex& z)
{
    return untilRounded([&](mpfr_prec_t precision, bool last) {
        Complex argument(2 * precision);
        const double argumentError = toBinary(z, argument);
        Real result(precision);
        mpfr_clear_flags();
        mpc_abs(result, argument, MPFR_RNDN);
        checkRange(result);
        // The modulus moves no more than the argument does.
        return roundToDecimal(result, propagatedError(0, argumentError), last);
    });
}

double log2Magnitude(mpfr_srcptr x)
{
    if (mpfr_zero_p(x))
        return -infinity;
    if (!mpfr_number_p(x))
        return infinity;
    long exponent = 0;
    const double mantissa = mpfr_get_d_2exp(&exponent, x, MPFR_RNDN);
    return std::log2(std::fabs(mantissa)) + static_cast<double>(exponent);
}

double log2Magnitude(mpc_srcptr z)
{
    return std::max(log2Magnitude(mpc_realref(z)), log2Magnitude(mpc_imagref(z)));
}

double log2Distance(mpfr_srcptr x, long re)
{
    Real difference(lowPrecision);
    mpfr_sub_si(difference, x, re, MPFR_RNDN);
    return log2Magnitude(difference);
}

double log2Distance(mpc_srcptr z, long re, long im)
{
    return std::max(log2Distance(mpc_realref(z), re), log2Distance(mpc_imagref(z), im));
}

namespace {

/// |value| < min(1E-50, |x| * 1E-134), compared as base-2 logarithms.
bool belowSnapLimit(mpfr_srcptr value, mpfr_srcptr x)
{
    static const double log2Absolute = -50 * std::log2(10.0);
    static const double log2Relative = -134 * std::log2(10.0);
    return log2Magnitude(value) < std::min(log2Absolute, log2Magnitude(x) + log2Relative);
}

} // namespace

bool sineVanishes(mpfr_srcptr x)
{
    Real sine(lowPrecision);
    mpfr_sin(sine, x, MPFR_RNDN);
    return belowSnapLimit(sine, x);
}

bool cosineVanishes(mpfr_srcptr x)
{
    Real cosine(lowPrecision);
    mpfr_cos(cosine, x, MPFR_RNDN);
    return belowSnapLimit(cosine, x);
}

bool sineIsZero(mpfr_srcptr x)
{
    return mpfr_zero_p(x) || sineVanishes(x);
}

void snappedSineAndCosine(mpfr_ptr sine, mpfr_ptr cosine, mpfr_srcptr t)
{
    mpfr_sin_cos(sine, cosine, t, MPFR_RNDN);
    if (belowSnapLimit(sine, t))
        mpfr_set_zero(sine, 1);
    if (belowSnapLimit(cosine, t))
        mpfr_set_zero(cosine, 1);
}

void exponential(mpc_ptr result, mpc_srcptr z)
{
    const mpfr_prec_t precision = mpc_get_prec(result) + 8;
    Real magnitude(precision);
    Real sine(precision);
    Real cosine(precision);
    mpfr_exp(magnitude, mpc_realref(z), MPFR_RNDN);
    snappedSineAndCosine(sine, cosine, mpc_imagref(z));
    mpfr_mul(mpc_realref(result), magnitude, cosine, MPFR_RNDN);
    mpfr_mul(mpc_imagref(result), magnitude, sine, MPFR_RNDN);
}

void setPi(mpfr_ptr result, long powerOfTwo)
{
    mpfr_const_pi(result, MPFR_RNDN);
    mpfr_mul_2si(result, result, powerOfTwo, MPFR_RNDN);
}

} // namespace OrvaneEngine::Multiprecision
