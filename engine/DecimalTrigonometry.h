#pragma once

#include "BigDecimal.h"

namespace OrvaneEngine {

/// Sine in radians; throws DivisionImpossibleException once abs(x) reaches about 6.3E+136.
BigDecimal sin(const BigDecimal& x);
BigDecimal cos(const BigDecimal& x);
/// In [-pi/2, pi/2]; throws InvalidArcSinArgumentException when abs(x) > 1.
BigDecimal arcsin(const BigDecimal& x);
/// In [0, pi]; throws InvalidArcCosArgumentException when abs(x) > 1.
BigDecimal arccos(const BigDecimal& x);
/// In (-pi/2, pi/2).
BigDecimal arctan(const BigDecimal& x);

} // namespace OrvaneEngine
