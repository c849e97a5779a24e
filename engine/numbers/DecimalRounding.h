#pragma once

#include "BigDecimal.h"

#include <span>

namespace OrvaneEngine {

// Rounding and comparing real numbers; every result is exact.

BigDecimal floor(const BigDecimal& x);
BigDecimal ceil(const BigDecimal& x);
/// Toward zero.
BigDecimal trunc(const BigDecimal& x);
/// To the given number of decimal places, which may be negative (1234.5 to
/// -2 places is 1200); ties away from zero, as all the engine's rounding.
/// The places must be an integer.
BigDecimal roundToPlaces(const BigDecimal& x, const BigDecimal& places);
/// x - trunc(x), with the sign of x.
BigDecimal frac(const BigDecimal& x);
/// -1, 0 or 1.
BigDecimal sign(const BigDecimal& x);
BigDecimal minimum(std::span<const BigDecimal> values);
BigDecimal maximum(std::span<const BigDecimal> values);

} // namespace OrvaneEngine
