#pragma once

#include "BigComplex.h"

namespace OrvaneEngine {

// Each function gives the exact value at the exact decimal argument,
// correctly rounded to 136 digits (half-up), computed by MPFR (MPC for a
// complex argument, each part then correctly rounded on its own magnitude).
// A domain error throws InvalidArgumentException, whose reason names the
// function called; a result beyond the exponent range throws
// OverflowException or UnderflowException. Should even 15360 bits not decide
// the rounding, the result is the decimal nearest that approximation; for
// the principal root of a complex z whose parts differ in magnitude by a
// factor beyond 2^30720, ArithmeticException instead.

/// The gamma function; its poles 0, -1, -2, ... are domain errors.
BigDecimal gamma(const BigDecimal& x);
/// ln(gamma(x)) for x > 0.
BigDecimal lnGamma(const BigDecimal& x);
/// The error function.
BigDecimal erf(const BigDecimal& x);
/// The complementary error function 1 - erf(x), without the cancellation.
BigDecimal erfc(const BigDecimal& x);
/// The real n-th root for an integer n >= 1, negative x only for odd n; the
/// principal value e^(ln(z)/n) for a non-real z.
BigComplex root(const BigComplex& z, const BigDecimal& n);
/// The real cube root of a real x (cbrt(-27) is -3), the principal value otherwise.
BigComplex cubeRoot(const BigComplex& z);
/// The logarithm of z to the base b, with principal logarithms; b may be
/// neither 0 nor 1, and z not 0.
BigComplex logarithm(const BigComplex& b, const BigComplex& z);
/// x * 180 / pi, degrees from radians.
BigDecimal toDegrees(const BigDecimal& x);
/// x * pi / 180, radians from degrees.
BigDecimal toRadians(const BigDecimal& x);

} // namespace OrvaneEngine
