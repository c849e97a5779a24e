#pragma once

#include "BigDecimal.h"

namespace OrvaneEngine {

// Division that rounds its quotient towards minus infinity, done exactly on
// the decimals' coefficients in GMP's integers.

/// a - b floor(a/b), with the sign of b, exact on decimals (mod(7.5; 2) is
/// 1.5); throws DivisionByZeroException for b = 0.
BigDecimal modulo(const BigDecimal& a, const BigDecimal& b);
/// floor(a/b); throws DivisionByZeroException for b = 0.
BigDecimal flooredQuotient(const BigDecimal& a, const BigDecimal& b);

} // namespace OrvaneEngine
