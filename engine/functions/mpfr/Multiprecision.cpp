#include "Multiprecision.h"

#include "ComplexConversion.h"
#include "EngineExceptions.h"
#include "EngineLimits.h"
#include "ExactIntegers.h"
#include "PowerKernels.h"
#include "StopFlag.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <type_traits>

namespace OrvaneEngine::Multiprecision {

namespace {

constexpr mpfr_prec_t initialPrecision = Limits::initialPrecision;
constexpr mpfr_prec_t finalPrecision = Limits::finalPrecision;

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

// Why an accepted result is the correct rounding of f(x), part by part.
// Let x be the decimal argument and x' its binary image at twice the working
// precision p, with |x' - x| <= 2^e in each part (toBinary gives e; -infinity
// when the image is exact). The kernel returns y, each part within a few
// units in its own last place at precision p of the same part of f(x'): MPFR
// and MPC round correctly; the kernels of our own keep that much with guard
// bits; where MPC does not keep it (its logarithm next to the unit circle),
// principalLog computes the part itself. Then each part of f(x) lies within
// |f'| 2^e of that of f(x'), and the slope bounds |f'| from above, with a
// factor 8 to spare for the rough logarithms of the bounds. roundToDecimal
// takes a part only when every value within both bounds of it rounds to the
// same 136-digit decimal, so that decimal is the rounding of the part of
// f(x). A part that stays undecided raises the precision; at the cap the
// decimal nearest y is taken (see finalPrecision).

BigDecimal markedRounded(const BigDecimal& x)
{
    return x.markedRounded();
}

BigComplex markedRounded(const BigComplex& z)
{
    return BigComplex(z.re.markedRounded(), z.im.markedRounded());
}

/// Ziv's loop: attempts at doubling precision until one rounds with
/// certainty. Whether the value it gives is exact is not known, so it counts
/// as rounded.
template <typename Attempt> auto untilRounded(Attempt attempt, mpfr_prec_t last = finalPrecision)
{
    widenExponentRange();
    for (mpfr_prec_t precision = initialPrecision;; precision *= 2) {
        throwIfStopped();
        if (auto result = attempt(precision, precision >= last))
            return markedRounded(*result);
    }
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
template <typename Function>
std::optional<BigComplex> roundRaised(const Function& f, Complex& y, Complex& argument,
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

/// One attempt at the principal z^w.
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

/// The principal n-th root as a function of one argument for attempt().
struct Root {
    unsigned long n;
    bool roundsArgument = false;

    void kernel(mpc_ptr y, mpc_srcptr z) const { principalRoot(y, z, n); }
    /// |f'| = |f| / (n |z|).
    double slope(mpc_srcptr z, mpc_srcptr y) const
    {
        return log2Magnitude(y) - log2Magnitude(z) - std::log2(static_cast<double>(n));
    }
};

/// z^n as a function of one argument for attempt(): MPC's power, each part
/// correctly rounded for the binary z. Its error from the argument's is
/// absolute, so a part far smaller than the other settles only at a
/// precision that reaches it.
struct IntegerPower {
    long n;
    bool roundsArgument = false;

    void kernel(mpc_ptr y, mpc_srcptr z) const { mpc_pow_si(y, z, n, MPC_RNDNN); }
    /// |f'| = |n| |f| / |z|.
    double slope(mpc_srcptr z, mpc_srcptr y) const
    {
        return std::log2(std::fabs(static_cast<double>(n))) + log2Magnitude(y) - log2Magnitude(z);
    }
};

void logarithm(mpc_ptr result, mpc_srcptr z)
{
    principalLog(result, z);
}

/// a/b as (a conj(b))/|b|^2, each sum of products rounded once with guard
/// bits, so each part is within a unit in its last place. MPC's own division
/// works at a precision as wide as the gap between the parts' exponents,
/// seconds where one part is near 1E+999999 and the other near 1E-999999.
void divide(mpc_ptr result, mpc_srcptr a, mpc_srcptr b)
{
    const mpfr_prec_t precision = mpc_get_prec(result) + 8;
    Real normOfB(precision);
    Real re(precision);
    Real im(precision);
    mpfr_fmma(normOfB, mpc_realref(b), mpc_realref(b), mpc_imagref(b), mpc_imagref(b), MPFR_RNDN);
    mpfr_fmma(re, mpc_realref(a), mpc_realref(b), mpc_imagref(a), mpc_imagref(b), MPFR_RNDN);
    mpfr_fmms(im, mpc_imagref(a), mpc_realref(b), mpc_realref(a), mpc_imagref(b), MPFR_RNDN);
    mpfr_div(mpc_realref(result), re, normOfB, MPFR_RNDN);
    mpfr_div(mpc_imagref(result), im, normOfB, MPFR_RNDN);
}

/// One attempt at ln x / ln b. Both logarithms carry powerGuardBits more
/// bits than the result, so their rounding moves the quotient by a relative
/// 2^-(precision + powerGuardBits - 2) at most: below the rounding of a real
/// result, and for a complex one an absolute error the bound below counts in,
/// since a part of the quotient may be far smaller than the quotient.
/// Sets the parts known to be exactly zero; reals have none but their own.
void setZeroParts(mpc_ptr y, ZeroParts zeros)
{
    if (zeros.re)
        mpfr_set_zero(mpc_realref(y), 1);
    if (zeros.im)
        mpfr_set_zero(mpc_imagref(y), 1);
}

template <typename Binary, typename Value>
auto attemptLogarithm(
    const Value& b, const Value& x, mpfr_prec_t precision, bool last, ZeroParts zeros = {})
{
    Binary base(2 * precision);
    Binary argument(2 * precision);
    const double baseError = toBinary(b, base);
    const double argumentError = toBinary(x, argument);
    Binary lnBase(precision + powerGuardBits);
    Binary lnArgument(precision + powerGuardBits);
    mpfr_clear_flags();
    logarithm(lnBase, base);
    logarithm(lnArgument, argument);
    Binary result(precision);
    divide(result, lnArgument, lnBase);
    setZeroParts(result, zeros);
    checkRange(result);
    // d/dx = 1 / (x ln b) and d/db = -f / (b ln b).
    const double magnitude = log2Magnitude(result);
    const double lnBaseMagnitude = log2Magnitude(lnBase);
    const double error = std::max({
        propagatedError(-log2Magnitude(argument) - lnBaseMagnitude, argumentError),
        propagatedError(magnitude - log2Magnitude(base) - lnBaseMagnitude, baseError),
        std::is_same_v<Binary, Complex>
            ? magnitude - static_cast<double>(precision + powerGuardBits) + 3
            : -infinity,
    });
    return roundToDecimal(result, error, last);
}

} // namespace

BigComplex evaluateRoot(const BigComplex& z, unsigned long n)
{
    return untilRounded([&](mpfr_prec_t precision, bool last) {
        return attempt<Complex>(Root { n }, z, precision, last);
    });
}

BigComplex evaluateLogarithm(const BigComplex& b, const BigComplex& z, ZeroParts zeros)
{
    return untilRounded([&](mpfr_prec_t precision, bool last) {
        return attemptLogarithm<Complex>(b, z, precision, last, zeros);
    });
}

BigDecimal evaluate(const RealRecipe& f, const BigDecimal& x)
{
    return untilRounded(
        [&](mpfr_prec_t precision, bool last) { return attempt<Real>(f, x, precision, last); },
        f.costly ? costlyFinalPrecision : finalPrecision);
}

BigComplex evaluate(const ComplexRecipe& f, const BigComplex& z)
{
    return untilRounded(
        [&](mpfr_prec_t precision, bool last) { return attempt<Complex>(f, z, precision, last); });
}

BigComplex evaluatePower(const BigComplex& z, const BigComplex& w)
{
    return untilRounded([&](mpfr_prec_t precision, bool last) {
        return attemptPower<Complex>(z, w, precision, last);
    });
}

BigDecimal evaluate(const PartRecipe& f, const BigComplex& z)
{
    return untilRounded([&](mpfr_prec_t precision, bool last) {
        Complex argument(2 * precision);
        const double argumentError = toBinary(z, argument);
        Real result(precision);
        mpfr_clear_flags();
        f.kernel(result, argument);
        checkRange(result);
        return roundToDecimal(
            result, propagatedError(f.slope(argument, result), argumentError), last);
    });
}

BigComplex evaluateIntegerPower(const BigComplex& z, long n)
{
    return untilRounded([&](mpfr_prec_t precision, bool last) {
        return attempt<Complex>(IntegerPower { n }, z, precision, last);
    });
}

} // namespace OrvaneEngine::Multiprecision
