#pragma once

#include "BigDecimal.h"

namespace OrvaneEngine {

/// x * x.
BigDecimal sqr(const BigDecimal& x);
/// Square root; throws InvalidSqrtArgumentException for any x with its sign set.
BigDecimal sqrt(const BigDecimal& x);
BigDecimal exp(const BigDecimal& x);
/// Natural logarithm; throws InvalidLogArgumentException for x <= 0.
BigDecimal ln(const BigDecimal& x);
/// x raised to y; 0^0 is 1, and a base <= 0 with a negative exponent throws
/// InvalidPowArgumentException.
BigDecimal pow(const BigDecimal& x, const BigDecimal& y);
/// The factorial of a non-negative integer below 2^32.
BigDecimal factorial(const BigDecimal& x);

/// Pi by the Gauss-Legendre iteration, to all 136 digits.
BigDecimal computePi();

// Inline variables are initialised before any later variable in every file
// that includes this header, so other start-up constants may use them.
inline const BigDecimal pi = computePi();
inline const BigDecimal e = exp(BigDecimal(1u));

} // namespace OrvaneEngine
