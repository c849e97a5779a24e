#pragma once

// The function layer's rounding loop on Arb's balls. An argument enters as
// a ball that holds the exact decimal, the function is Arb's at a binary
// precision, and the result is final where every value in its ball rounds
// to the same 136-digit decimal; otherwise the precision doubles. The ball
// bounds the error of the argument's conversion and of every step of the
// function together, so no function needs a bound of its own.

#include "BigComplex.h"
#include "EngineLimits.h"

#include <acb.h>
#include <arb.h>

namespace OrvaneEngine::Balls {

/// Sets y to a ball that holds f at every point of the ball x, working at
/// precision bits. It may throw its function's domain exception.
using RealFunction = void (*)(arb_ptr y, arb_srcptr x, slong precision);
/// The same for a function of two real arguments.
using RealBinaryFunction = void (*)(arb_ptr y, arb_srcptr x, arb_srcptr w, slong precision);
/// Sets y to a ball that holds a constant.
using RealConstant = void (*)(arb_ptr y, slong precision);
/// The same for a function of a complex argument.
using ComplexFunction = void (*)(acb_ptr y, acb_srcptr z, slong precision);
/// The same for a complex function of two complex arguments.
using ComplexBinaryFunction = void (*)(acb_ptr y, acb_srcptr z, acb_srcptr w, slong precision);
/// The same for a real function of a complex argument, such as its modulus.
using PartFunction = void (*)(arb_ptr y, acb_srcptr z, slong precision);

// The contract of the evaluate functions: the exact value at the exact
// decimal arguments, rounded half-up to 136 digits. Attempts start at
// Limits::initialPrecision bits and double up to Limits::finalPrecision;
// where the last one still cannot decide the rounding (an exact tie, or a
// value within 2^-15000 of one), the decimal nearest its ball's midpoint is
// taken, which is right for the tie, unless the ball does not even hold
// the value's first digit, which is refused with ArithmeticException. Each
// part of a complex value is rounded on its own magnitude. The result counts as rounded unless
// its ball is a single point that the decimal holds exactly and no argument
// was rounded: sqrt(1E+400) is exactly 1E+200 and integer functions may take it. A value beyond the
// decimals' range throws OverflowException or UnderflowException, a ball
// that holds no number ArithmeticException. Each attempt first looks at the
// thread's stop flag (see StopFlag.h).

/// f(x), correctly rounded.
BigDecimal evaluate(RealFunction f, const BigDecimal& x);
/// f(x, w), correctly rounded.
BigDecimal evaluate(RealBinaryFunction f, const BigDecimal& x, const BigDecimal& w);
/// A constant, correctly rounded.
BigDecimal evaluate(RealConstant f, slong lastPrecision = Limits::finalPrecision);
/// The n-th root of x for n >= 1, correctly rounded; a negative x takes the
/// real root, which the caller allows only for an odd n.
BigDecimal evaluateRoot(const BigDecimal& x, unsigned long n);
/// Which parts of a complex result the caller knows to be exactly zero.
struct ZeroParts {
    bool re = false;
    bool im = false;

    /// Sets the parts named zero to exactly zero.
    void clear(acb_ptr y) const
    {
        if (re)
            arb_zero(acb_realref(y));
        if (im)
            arb_zero(acb_imagref(y));
    }
};
/// What the caller knows of a complex result, and where its attempts end.
struct Attempts {
    ZeroParts zeros {};
    slong lastPrecision = Limits::finalPrecision;
};
/// f(z), each part correctly rounded on its own magnitude; the parts named
/// zero are exactly zero.
BigComplex evaluate(ComplexFunction f, const BigComplex& z, Attempts attempts = {});
/// f(z, w), the same.
BigComplex evaluate(
    ComplexBinaryFunction f, const BigComplex& z, const BigComplex& w, Attempts attempts = {});
/// The real f(z), correctly rounded.
BigDecimal evaluate(PartFunction f, const BigComplex& z);
/// The principal n-th root of z, each part correctly rounded.
BigComplex evaluateRoot(const BigComplex& z, unsigned long n);
/// z^n for a non-zero z, each part the correct rounding of the exact
/// product z z ... z, or of its reciprocal for n < 0.
BigComplex evaluateIntegerPower(const BigComplex& z, long n);

} // namespace OrvaneEngine::Balls
