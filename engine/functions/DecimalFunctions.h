#pragma once

#include "BigDecimal.h"

namespace OrvaneEngine {

// Unless stated otherwise, each function gives the exact value at the exact
// decimal argument, correctly rounded to 136 digits (half-up), computed by
// MPFR; a result beyond the exponent range throws OverflowException or
// UnderflowException. Should even 15360 bits not decide the rounding, the
// result is the decimal nearest that approximation.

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
/// The factorial of a non-negative integer; any result beyond the exponent
/// range throws OverflowException, however large the argument.
BigDecimal factorial(const BigDecimal& x);

/// Pi and e, correctly rounded to 136 digits, computed at their first use on
/// whichever thread comes first (the others wait for it), never during
/// start-up, whose order across files is not defined.
const BigDecimal& pi();
const BigDecimal& e();

} // namespace OrvaneEngine
