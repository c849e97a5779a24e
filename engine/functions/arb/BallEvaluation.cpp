#include "BallEvaluation.h"

#include "Balls.h"
#include "ComplexBallFunctions.h"
#include "BinaryConversion.h"
#include "BinaryNumbers.h"
#include "EngineExceptions.h"
#include "EngineLimits.h"
#include "StopFlag.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <span>

namespace OrvaneEngine::Balls {

namespace {

using Multiprecision::infinity;
using Multiprecision::Real;

/// The bits beyond the working precision at which an argument enters: its
/// ball is then far narrower than the error the function adds.
constexpr slong argumentGuardBits = 32;

/// Up to this power of ten, an integer's value c 10^e enters exactly, so
/// that a function whose value is exact gives a point: sqrt(1E+400) is
/// 1E+200 without a radius. Beyond it the decimals' exponents reach a
/// million, whose integers would have millions of bits.
constexpr unsigned long largestExactPower = 1200;

/// Sets ball to one that holds the decimal x = c 10^e exactly: a point where
/// x is an integer of at most largestExactPower digits or a dyadic fraction
/// (c / 5^-e an integer, which a division at this precision then keeps
/// exactly), otherwise a ball of radius a unit in the last of
/// precision + argumentGuardBits bits.
void setBall(arb_ptr ball, const BigDecimal& x, slong precision)
{
    const BigDecimal::BinaryParts parts = x.binaryParts();
    mpz_t coefficient;
    mpz_roinit_n(
        coefficient, parts.words.data(), parts.negative ? -parts.wordCount : parts.wordCount);
    arf_set_mpz(arb_midref(ball), coefficient);
    mag_zero(arb_radref(ball));
    if (parts.exponent == 0)
        return;
    const unsigned long scale = static_cast<unsigned long>(std::labs(parts.exponent));
    const slong bits = precision + argumentGuardBits;
    const slong powerBits = scale <= largestExactPower ? ARF_PREC_EXACT : bits;
    Ball power;
    arb_ui_pow_ui(power, 10, scale, powerBits);
    if (parts.exponent > 0)
        arb_mul(ball, ball, power, powerBits);
    else
        arb_div(ball, ball, power, bits);
}

/// log2 of a bound on the radius: a mag is below 2 to its exponent.
double log2Radius(arb_srcptr ball)
{
    const mag_struct* radius = arb_radref(ball);
    if (mag_is_zero(radius))
        return -infinity;
    return static_cast<double>(fmpz_get_si(MAG_EXPREF(radius)));
}

// Why a settled result is the correct rounding of f at the exact decimal.
// The argument's ball holds the decimal, and Arb's function gives a ball
// that holds f at every point of it, so f at the decimal lies within the
// result's radius of its midpoint m. roundToDecimal takes a decimal only
// where every value within that radius of m (and a few units of m's last
// bit more) rounds half-up to it; so it is the rounding of f at the decimal.
// A ball whose midpoint is zero says nothing of the sign or the size of the
// value unless it is a point: the exact zero.

/// The decimal every value in the ball rounds to, if they all round alike;
/// on the last attempt the decimal nearest its midpoint.
std::optional<BigDecimal> settle(arb_srcptr y, slong precision, bool last)
{
    if (arb_is_zero(y))
        return BigDecimal();
    if (!arb_is_finite(y)) {
        if (last)
            throw ArithmeticException();
        return std::nullopt;
    }
    if (arf_is_zero(arb_midref(y)))
        return last ? std::optional(BigDecimal().markedRounded()) : std::nullopt;
    // A ball that does not hold 136 digits even now cannot say which
    // decimal is the value's rounding; only one that holds them, and can
    // still not decide, lies so near a tie that its midpoint is taken.
    if (last && arb_rel_accuracy_bits(y) < Limits::bitsOfDigits(Limits::digits))
        throw BeyondPrecisionException();
    Real midpoint(std::max(precision, static_cast<slong>(arf_bits(arb_midref(y)))));
    mpfr_clear_flags();
    arf_get_mpfr(midpoint, arb_midref(y), MPFR_RNDN);
    Multiprecision::checkRange(midpoint);
    std::optional<BigDecimal> result
        = Multiprecision::roundToDecimal(midpoint, log2Radius(y), last);
    if (!result)
        return std::nullopt;
    const bool exact = arb_is_exact(y) && Multiprecision::isExactly(*result, midpoint);
    return result->markedRounded(!exact);
}

/// Each part on its own magnitude.
std::optional<BigComplex> settle(acb_srcptr y, slong precision, bool last)
{
    std::optional<BigDecimal> re = settle(acb_realref(y), precision, last);
    if (!re)
        return std::nullopt;
    std::optional<BigDecimal> im = settle(acb_imagref(y), precision, last);
    if (!im)
        return std::nullopt;
    return BigComplex(*re, *im);
}

BigComplex inheritingRounding(const BigComplex& z, std::span<const BigDecimal> sources)
{
    return BigComplex(z.re.inheritingRounding(sources), z.im.inheritingRounding(sources));
}

BigDecimal inheritingRounding(const BigDecimal& x, std::span<const BigDecimal> sources)
{
    return x.inheritingRounding(sources);
}

/// Attempts at doubling precision until one settles, the last at
/// lastPrecision; attempt(y, precision) sets y, a Ball or a ComplexBall. A
/// rounded argument stands for an exact value that the result's point need
/// not be, so the result counts as rounded then too.
template <typename Binary, typename Attempt>
auto untilSettled(std::span<const BigDecimal> arguments, const Attempt& attempt,
    slong lastPrecision = Limits::finalPrecision)
{
    Multiprecision::widenExponentRange();
    for (slong precision = Limits::initialPrecision;; precision *= 2) {
        throwIfStopped();
        Binary y;
        attempt(y, precision);
        if (auto result = settle(y, precision, precision >= lastPrecision))
            return inheritingRounding(*result, arguments);
    }
}

void setBall(acb_ptr ball, const BigComplex& z, slong precision)
{
    setBall(acb_realref(ball), z.re, precision);
    setBall(acb_imagref(ball), z.im, precision);
}

} // namespace

BigDecimal evaluate(RealFunction f, const BigDecimal& x)
{
    return untilSettled<Ball>(std::span(&x, 1), [&](arb_ptr y, slong precision) {
        Ball argument;
        setBall(argument, x, precision);
        f(y, argument, precision);
    });
}

BigDecimal evaluate(RealBinaryFunction f, const BigDecimal& x, const BigDecimal& w)
{
    return untilSettled<Ball>(std::array { x, w }, [&](arb_ptr y, slong precision) {
        Ball first;
        Ball second;
        setBall(first, x, precision);
        setBall(second, w, precision);
        f(y, first, second, precision);
    });
}

BigDecimal evaluateRoot(const BigDecimal& x, unsigned long n)
{
    return untilSettled<Ball>(std::span(&x, 1), [&](arb_ptr y, slong precision) {
        Ball argument;
        setBall(argument, x, precision);
        // Arb's root is of a non-negative ball; an odd root of -x is -root(x).
        const bool negative = arf_sgn(argument.midpoint()) < 0;
        if (negative)
            arb_neg(argument, argument);
        arb_root_ui(y, argument, n, precision);
        if (negative)
            arb_neg(y, y);
    });
}

BigComplex evaluate(ComplexFunction f, const BigComplex& z, Attempts attempts)
{
    return untilSettled<ComplexBall>(
        std::array { z.re, z.im },
        [&](acb_ptr y, slong precision) {
            ComplexBall argument;
            setBall(argument, z, precision);
            f(y, argument, precision);
            attempts.zeros.clear(y);
        },
        attempts.lastPrecision);
}

BigComplex evaluate(
    ComplexBinaryFunction f, const BigComplex& z, const BigComplex& w, Attempts attempts)
{
    return untilSettled<ComplexBall>(
        std::array { z.re, z.im, w.re, w.im },
        [&](acb_ptr y, slong precision) {
            ComplexBall first;
            ComplexBall second;
            setBall(first, z, precision);
            setBall(second, w, precision);
            f(y, first, second, precision);
            attempts.zeros.clear(y);
        },
        attempts.lastPrecision);
}

BigDecimal evaluate(RealConstant f, slong lastPrecision)
{
    return untilSettled<Ball>({}, [&](arb_ptr y, slong precision) { f(y, precision); },
        lastPrecision);
}

BigDecimal evaluate(PartFunction f, const BigComplex& z)
{
    return untilSettled<Ball>(std::array { z.re, z.im }, [&](arb_ptr y, slong precision) {
        ComplexBall argument;
        setBall(argument, z, precision);
        f(y, argument, precision);
    });
}

BigComplex evaluateRoot(const BigComplex& z, unsigned long n)
{
    return untilSettled<ComplexBall>(std::array { z.re, z.im }, [&](acb_ptr y, slong precision) {
        ComplexBall argument;
        setBall(argument, z, precision);
        complexRoot(y, argument, n, precision);
    });
}

BigComplex evaluateIntegerPower(const BigComplex& z, long n)
{
    return untilSettled<ComplexBall>(std::array { z.re, z.im }, [&](acb_ptr y, slong precision) {
        ComplexBall argument;
        setBall(argument, z, precision);
        acb_pow_si(y, argument, n, precision);
    });
}

} // namespace OrvaneEngine::Balls
