#pragma once

#include "BigDecimal.h"

namespace OrvaneEngine {

// Radians. Each result is the exact value at the exact decimal argument,
// correctly rounded to 136 digits (half-up), computed by MPFR; should even
// Limits::finalPrecision bits (EngineLimits.h) not decide the rounding, the
// decimal nearest that approximation.

/// Throws DivisionImpossibleException where abs(x) / (2pi) reaches 1E+136:
/// beyond it the 136-digit argument no longer says where in the period it lies.
void checkReducible(const BigDecimal& x);

/// Sine; exactly 0 where its magnitude is below min(1E-50, abs(x) * 1E-134),
/// so that sin(pi) is 0 although the decimal pi is not pi. Throws as checkReducible.
BigDecimal sin(const BigDecimal& x);
/// Cosine, snapped to 0 by the same rule as the sine.
BigDecimal cos(const BigDecimal& x);
/// In [-pi/2, pi/2]; throws InvalidArcSinArgumentException when abs(x) > 1.
BigDecimal arcsin(const BigDecimal& x);
/// In [0, pi]; throws InvalidArcCosArgumentException when abs(x) > 1.
BigDecimal arccos(const BigDecimal& x);
/// In (-pi/2, pi/2).
BigDecimal arctan(const BigDecimal& x);

// Degrees, through MPFR's functions of a given period, so that sin(30°),
// cos(60°) and tan(45°) are exact. The argument is first reduced modulo 360
// in decimal, exactly, whatever its magnitude: integer arithmetic takes
// the whole turns away without error, however many digits they need.

/// x modulo 360, exactly, in [0, 360).
BigDecimal reducedDegrees(const BigDecimal& x);

BigDecimal sinDegrees(const BigDecimal& x);
BigDecimal cosDegrees(const BigDecimal& x);
/// Throws InvalidTanArgumentException at odd multiples of 90.
BigDecimal tanDegrees(const BigDecimal& x);
/// Throws InvalidCotArgumentException at multiples of 180.
BigDecimal cotDegrees(const BigDecimal& x);

/// x * 180 / pi, degrees from radians.
BigDecimal toDegrees(const BigDecimal& x);
/// x * pi / 180, radians from degrees.
BigDecimal toRadians(const BigDecimal& x);

} // namespace OrvaneEngine
