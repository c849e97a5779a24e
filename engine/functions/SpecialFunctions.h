#pragma once

#include "BigComplex.h"

namespace OrvaneEngine {

// Each function gives the exact value at the exact decimal argument,
// correctly rounded to 136 digits (half-up), computed by MPFR (MPC for a
// complex argument, each part then correctly rounded on its own magnitude).
// A domain error throws InvalidArgumentException, whose reason names the
// function called; a result beyond the exponent range throws
// OverflowException or UnderflowException. Should even Limits::finalPrecision
// bits (EngineLimits.h) not decide the rounding, the result is the decimal
// nearest that approximation; for the principal root of a complex z whose
// parts differ in magnitude by a factor beyond 2^(2 Limits::finalPrecision),
// ArithmeticException instead.

/// The gamma function; its poles 0, -1, -2, ... are domain errors.
BigDecimal gamma(const BigDecimal& x);
/// ln(gamma(x)) for x > 0.
BigDecimal lnGamma(const BigDecimal& x);
/// The error function.
BigDecimal erf(const BigDecimal& x);
/// The complementary error function 1 - erf(x), without the cancellation.
BigDecimal erfc(const BigDecimal& x);
/// The factorial of a non-negative integer; any result beyond the exponent
/// range throws OverflowException, however large the argument.
BigDecimal factorial(const BigDecimal& x);

} // namespace OrvaneEngine
