#pragma once

#include "BigComplex.h"

namespace OrvaneEngine {

// A real argument inside the domain of the real function of the same name
// takes that function and gives a real result. Every result is computed
// through MPFR and MPC: a real one is the exact value at the exact decimal
// argument rounded half-up to 136 digits; each part of a complex one is
// rounded so on its own magnitude, and a part that is exactly zero is
// exactly zero. A sine or cosine of a part of z below min(1E-50,
// |that part| * 1E-134) counts as exactly zero, as the real sine's does (see
// DecimalTrigonometry.h): so e^(i pi) is -1, the real part of cos(pi/2 + i)
// is 0, and tan, cot, tanh and coth throw at the poles this makes. The binary
// precision rises until the rounding is certain, up to Limits::finalPrecision
// bits (EngineLimits.h); where even that does not settle it, the decimal
// nearest the last approximation is given, except that a function of one
// argument whose parts differ in magnitude by a factor beyond
// 2^(2 Limits::finalPrecision) then throws ArithmeticException. A part
// beyond the exponent range throws OverflowException or
// UnderflowException. asin, acos and acosh give their principal values (as
// MPC computes them), with the real part of acosh never negative; on the
// real axis beyond their real domains they take the side continuous with
// one half-plane: asin(x) = sign(x) (pi/2 + i acosh|x|) and acos(x) =
// pi/2 - asin(x) for |x| > 1, acosh(x) = acosh(-x) + pi i for x < -1 and
// i acos(x) on [-1, 1). The other inverse functions take the branches of
// their defining formulas over the principal ln and sqrt, where arg of a
// negative real is pi: atan z = (i/2) ln((i + z)/(i - z)),
// acot z = pi/2 - atan z, asinh z = ln(z + sqrt(z^2 + 1)),
// atanh z = ln((1 + z)/(1 - z))/2 and acoth z = ln((z + 1)/(z - 1))/2,
// which are principal off their cuts; on a cut they keep the side the
// formula picks. An integer power z^n is each part of the exact product
// z z ... z (or its reciprocal) correctly rounded; arg is atan2 of the
// parts; a logarithm of a z with |z| exactly 1 has a real part of exactly 0.

/// The squared modulus re^2 + im^2, two decimal products and their sum.
BigDecimal norm(const BigComplex& z);
/// The modulus, correctly rounded, without overflow in between.
BigDecimal abs(const BigComplex& z);
/// The argument, in (-pi, pi]; 0 for zero.
BigDecimal arg(const BigComplex& z);
/// Throws InvalidFactorialArgumentException unless z is a non-negative
/// integer, and OverflowException where the result is beyond the range.
BigDecimal factorial(const BigComplex& z);

BigComplex exp(const BigComplex& z);
/// The principal logarithm; throws InvalidLogArgumentException for zero.
BigComplex ln(const BigComplex& z);
/// Throws InvalidLog2ArgumentException for zero.
BigComplex log2(const BigComplex& z);
/// Throws InvalidLog10ArgumentException for zero.
BigComplex log10(const BigComplex& z);
/// The principal value of z^w; zero to a power whose real part is not
/// positive (other than 0^0 = 1) throws InvalidPowArgumentException.
BigComplex pow(const BigComplex& z, const BigComplex& w);
/// The principal square root.
BigComplex sqrt(const BigComplex& z);

BigComplex sin(const BigComplex& z);
BigComplex cos(const BigComplex& z);
/// Throws InvalidTanArgumentException where cos(z) is exactly zero.
BigComplex tan(const BigComplex& z);
/// Throws InvalidCotArgumentException where sin(z) is exactly zero.
BigComplex cot(const BigComplex& z);
/// The same of z degrees, as sin(30°) is 0.5 exactly.
BigComplex sinDegrees(const BigComplex& z);
BigComplex cosDegrees(const BigComplex& z);
BigComplex tanDegrees(const BigComplex& z);
BigComplex cotDegrees(const BigComplex& z);
BigComplex arcsin(const BigComplex& z);
BigComplex arccos(const BigComplex& z);
/// Throws InvalidArcTanArgumentException at its poles i and -i.
BigComplex arctan(const BigComplex& z);
/// Throws InvalidArcCotArgumentException at its poles i and -i.
BigComplex arccot(const BigComplex& z);
/// The same in degrees: each part of the value in radians times 180/pi, as
/// asin(0.5) is 30 exactly; the argument of z in (-180, 180], 0 for zero.
BigComplex arcsinDegrees(const BigComplex& z);
BigComplex arccosDegrees(const BigComplex& z);
BigComplex arctanDegrees(const BigComplex& z);
BigComplex arccotDegrees(const BigComplex& z);
BigDecimal argDegrees(const BigComplex& z);

BigComplex sinh(const BigComplex& z);
BigComplex cosh(const BigComplex& z);
/// Throws InvalidTanhArgumentException where cosh(z) is exactly zero.
BigComplex tanh(const BigComplex& z);
/// Throws InvalidCothArgumentException where sinh(z) is exactly zero.
BigComplex coth(const BigComplex& z);
BigComplex arcsinh(const BigComplex& z);
BigComplex arccosh(const BigComplex& z);
/// Throws InvalidArcTanhArgumentException at its poles 1 and -1.
BigComplex arctanh(const BigComplex& z);
/// Throws InvalidArcCothArgumentException at its poles 1 and -1.
BigComplex arccoth(const BigComplex& z);

} // namespace OrvaneEngine
