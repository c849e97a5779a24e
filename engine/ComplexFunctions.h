#pragma once

#include "BigComplex.h"

namespace OrvaneEngine {

// A real argument inside the domain of the decimal function of the same name
// takes that function and gives a real result; every other argument goes
// through a closed formula over the complex exp, ln and sqrt.

/// The squared modulus re^2 + im^2.
BigDecimal norm(const BigComplex& z);
/// The modulus.
BigDecimal abs(const BigComplex& z);
/// The argument, in (-pi, pi]; 0 for zero.
BigDecimal arg(const BigComplex& z);
/// Throws InvalidFactorialArgumentException unless z is a non-negative integer.
BigDecimal factorial(const BigComplex& z);

BigComplex exp(const BigComplex& z);
/// The principal logarithm; throws InvalidLogArgumentException for zero.
BigComplex ln(const BigComplex& z);
BigComplex log2(const BigComplex& z);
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
BigComplex arcsin(const BigComplex& z);
BigComplex arccos(const BigComplex& z);
BigComplex arctan(const BigComplex& z);
BigComplex arccot(const BigComplex& z);

BigComplex sinh(const BigComplex& z);
BigComplex cosh(const BigComplex& z);
/// Throws InvalidTanhArgumentException where cosh(z) is exactly zero.
BigComplex tanh(const BigComplex& z);
/// Throws InvalidCothArgumentException where sinh(z) is exactly zero.
BigComplex coth(const BigComplex& z);
BigComplex arcsinh(const BigComplex& z);
BigComplex arccosh(const BigComplex& z);
BigComplex arctanh(const BigComplex& z);
BigComplex arccoth(const BigComplex& z);

} // namespace OrvaneEngine
