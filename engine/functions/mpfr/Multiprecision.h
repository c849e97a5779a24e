#pragma once

// The bridge between the engine's decimals and MPFR/MPC, for the function
// layer only: conversions both ways, and the loop that raises the binary
// precision until a result rounds to 136 decimal digits with certainty
// (Ziv's strategy). Nothing outside the function layer sees a binary number.

#include "BigComplex.h"
#include "BinaryNumbers.h"
#include "EngineLimits.h"

#include <algorithm>
#include <optional>

namespace OrvaneEngine::Multiprecision {

// A kernel computes f once at the precision of its result, rounded to
// nearest, and may throw a domain exception. A slope gives log2 of a bound
// on |f'| near the argument, given the result: it turns the small error of
// the binary argument into an error bound on the result.
using RealKernel = void (*)(mpfr_ptr result, mpfr_srcptr x);
using RealSlope = double (*)(mpfr_srcptr x, mpfr_srcptr result);
using ComplexKernel = void (*)(mpc_ptr result, mpc_srcptr z);
using ComplexSlope = double (*)(mpc_srcptr z, mpc_srcptr result);

// A recipe is what evaluate needs of a function: its kernel, its slope, and
// whether the kernel rounds its argument before the function proper (taking
// 1/z, say), in which case the argument counts as inexact even where its
// conversion was exact. A costly kernel, one whose work grows much faster
// than the precision (MPFR's gamma takes seconds at 7680 bits), stops
// raising the precision at costlyFinalPrecision, so that no attempt takes
// more than a few tens of milliseconds.
struct RealRecipe {
    RealKernel kernel;
    RealSlope slope;
    bool roundsArgument = false;
    bool costly = false;
};

struct ComplexRecipe {
    ComplexKernel kernel;
    ComplexSlope slope;
    bool roundsArgument = false;
};

/// A real function of a complex argument, such as its modulus or its angle.
struct PartRecipe {
    void (*kernel)(mpfr_ptr result, mpc_srcptr z);
    double (*slope)(mpc_srcptr z, mpfr_srcptr result);
};

// The contract of the evaluate functions: the exact value at the exact
// decimal arguments, rounded half-up to 136 digits, each part of a complex
// value on its own magnitude; an exactly zero binary result stands for an
// exactly zero true value. Attempts start at initialPrecision bits and double
// up to Limits::finalPrecision; where the last one still cannot
// decide the rounding, they give the decimal nearest its binary value, which
// is right for an exact tie too, except evaluate on a complex argument whose
// tiny part had to be raised (see roundRaised), which then throws
// ArithmeticException. A value beyond the decimals' range throws
// OverflowException or UnderflowException, a NaN ArithmeticException, and a
// kernel may throw the domain exception of its function. Each attempt first
// looks at the thread's stop flag (see StopFlag.h).

/// The cap of a costly recipe, 1920 bits: its last decimal is wrong only
/// where the exact value lies within a relative 2^-1900 or so of a rounding
/// boundary without being on it.
constexpr mpfr_prec_t costlyFinalPrecision = Limits::initialPrecision << 2;

/// f(x), correctly rounded.
BigDecimal evaluate(const RealRecipe& f, const BigDecimal& x);
/// f(z), each part correctly rounded.
BigComplex evaluate(const ComplexRecipe& f, const BigComplex& z);
/// The real f(z), correctly rounded.
BigDecimal evaluate(const PartRecipe& f, const BigComplex& z);
/// The principal z^w, each part correctly rounded; the caller has checked the domain.
BigComplex evaluatePower(const BigComplex& z, const BigComplex& w);
/// z^n for a non-zero z, each part the correct rounding of the exact
/// product z z ... z, or of its reciprocal for n < 0.
BigComplex evaluateIntegerPower(const BigComplex& z, long n);
/// The principal n-th root e^(ln(z)/n), each part correctly rounded.
BigComplex evaluateRoot(const BigComplex& z, unsigned long n);
/// Which parts of a complex result the caller knows to be exactly zero.
struct ZeroParts {
    bool re = false;
    bool im = false;
};
/// The same with principal logarithms, each part correctly rounded; the
/// parts named zero are exactly zero.
BigComplex evaluateLogarithm(const BigComplex& b, const BigComplex& z, ZeroParts zeros = {});
/// Makes a kernel of an MPFR or MPC function, rounding to nearest.
template <int (*function)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t)>
void nearest(mpfr_ptr result, mpfr_srcptr x)
{
    function(result, x, MPFR_RNDN);
}

template <int (*function)(mpc_ptr, mpc_srcptr, mpc_rnd_t)>
void nearest(mpc_ptr result, mpc_srcptr z)
{
    function(result, z, MPC_RNDNN);
}

// Slopes that real and complex kernels share, named after |f'|.

/// |f'| <= 1: sine, cosine, arctangent, inverse hyperbolic sine.
template <typename Number> double unitSlope(Number, Number)
{
    return 0;
}

/// |f'| = |f|: the exponential.
template <typename Number> double slopeOfExp(Number, Number result)
{
    return log2Magnitude(result);
}

/// |f'| = 1/|z|, or a small multiple of it: the logarithms.
template <typename Number> double slopeOfLog(Number z, Number)
{
    return -log2Magnitude(z);
}

/// |f'| = 1/(2|f|): the square root.
template <typename Number> double slopeOfSqrt(Number, Number result)
{
    return -log2Magnitude(result) - 1;
}

/// |f'| = |1 +- f^2|: tangent, cotangent and their hyperbolic kin.
template <typename Number> double slopeOfTangent(Number, Number result)
{
    return std::max(0.0, 2 * log2Magnitude(result)) + 1;
}

/// |f'| = 1/|1 - z^2|: inverse hyperbolic tangent and cotangent.
template <typename Number> double slopeOfPoles(Number z, Number)
{
    return -(log2Distance(z, 1) + log2Distance(z, -1));
}

/// |f'| = 1/sqrt|1 - z^2|: inverse sine and cosine, inverse hyperbolic cosine.
template <typename Number> double slopeOfBranchPoints(Number z, Number result)
{
    return slopeOfPoles(z, result) / 2;
}

} // namespace OrvaneEngine::Multiprecision
