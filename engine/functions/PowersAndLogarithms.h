#pragma once

#include "BigComplex.h"

namespace OrvaneEngine {

// Unless stated otherwise, each function gives the exact value at the exact
// decimal argument, correctly rounded to 136 digits (half-up), computed by
// MPFR; a result beyond the exponent range throws OverflowException or
// UnderflowException. Should even Limits::finalPrecision bits (EngineLimits.h)
// not decide the rounding, the result is the decimal nearest that
// approximation.

/// Square root; throws InvalidSqrtArgumentException for any x with its sign set.
BigDecimal sqrt(const BigDecimal& x);
BigDecimal exp(const BigDecimal& x);
/// Natural logarithm; throws InvalidLogArgumentException for x <= 0.
BigDecimal ln(const BigDecimal& x);
/// x raised to y; 0^0 is 1, a base <= 0 with a negative exponent throws
/// InvalidPowArgumentException and a negative base with a non-integral
/// exponent ArithmeticException. Exact integer powers come from the decimal
/// library itself.
BigDecimal pow(const BigDecimal& x, const BigDecimal& y);
/// The real n-th root for an integer n >= 1, negative x only for odd n; the
/// principal value e^(ln(z)/n) for a non-real z.
BigComplex root(const BigComplex& z, const BigDecimal& n);
/// The real cube root of a real x (cbrt(-27) is -3), the principal value otherwise.
BigComplex cubeRoot(const BigComplex& z);
/// The logarithm of z to the base b, with principal logarithms; b may be
/// neither 0 nor 1, and z not 0.
BigComplex logarithm(const BigComplex& b, const BigComplex& z);

} // namespace OrvaneEngine
