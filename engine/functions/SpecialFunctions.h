#pragma once

#include "BigComplex.h"

namespace OrvaneEngine {

// Each function gives the exact value at the exact decimal arguments, each
// part correctly rounded to 136 digits (half-up), as Arb's balls decide it
// (BallEvaluation.h); a value that is exact, such as zeta(0) = -0.5, is
// exact. Cuts lie where DLMF puts them, and on a cut the value is the limit
// from the side DLMF names. A pole throws the exception that names it
// (PoleAtOneException and its kin). An argument at which 136 digits cannot
// be had within the bounded effort of the rounding loop throws
// BeyondPrecisionException; a result beyond the exponent range throws
// OverflowException or UnderflowException.

// Gamma and its kin; the poles of gamma are 0, -1, -2, ...
BigComplex gamma(const BigComplex& z);
/// The principal log-gamma, analytic off the negative real axis: not ln(gamma(z)).
BigComplex lnGamma(const BigComplex& z);
/// gamma'(z) / gamma(z).
BigComplex digamma(const BigComplex& z);
/// gamma(a) gamma(b) / gamma(a + b), with its finite limits where a and a + b are poles alike.
BigComplex beta(const BigComplex& a, const BigComplex& b);
/// The upper incomplete gamma function Gamma(s, x).
BigComplex upperGamma(const BigComplex& s, const BigComplex& x);

// The error functions: erfi(z) = -i erf(iz).
BigComplex erf(const BigComplex& z);
BigComplex erfc(const BigComplex& z);
BigComplex erfi(const BigComplex& z);

/// The Riemann zeta function, for |Im s| up to 10^6.
BigComplex zeta(const BigComplex& s);
/// The Hurwitz zeta function, the sum of (k + a)^-s over k >= 0, for |Re s|
/// up to 100, |Im s| up to 10^4, |a| up to 10^6 and Re a from -1000.
BigComplex zeta(const BigComplex& s, const BigComplex& a);
/// The polylogarithm Li_s(z), for each part of s within +-100.
BigComplex polylog(const BigComplex& s, const BigComplex& z);

// The Bessel functions of order n at z, for |n| up to 10^6.
BigComplex besselJ(const BigComplex& n, const BigComplex& z);
BigComplex besselY(const BigComplex& n, const BigComplex& z);
BigComplex besselI(const BigComplex& n, const BigComplex& z);
BigComplex besselK(const BigComplex& n, const BigComplex& z);
BigComplex airyAi(const BigComplex& z);
BigComplex airyBi(const BigComplex& z);

/// Branch k of the Lambert W function, k a real integer; 0 is the principal branch.
BigComplex lambertW(const BigComplex& z, const BigComplex& k);
/// The arithmetic-geometric mean.
BigComplex agm(const BigComplex& a, const BigComplex& b);
/// The complete elliptic integrals of the first and second kind, of the parameter m = k^2.
BigComplex ellipticK(const BigComplex& m);
BigComplex ellipticE(const BigComplex& m);

// The exponential, logarithmic, sine and cosine integrals; li is the integral from 0.
BigComplex ei(const BigComplex& z);
BigComplex e1(const BigComplex& z);
BigComplex li(const BigComplex& z);
BigComplex si(const BigComplex& z);
BigComplex ci(const BigComplex& z);
BigComplex shi(const BigComplex& z);
BigComplex chi(const BigComplex& z);

/// The factorial of a non-negative integer; any result beyond the exponent
/// range throws OverflowException, however large the argument.
BigDecimal factorial(const BigDecimal& x);

} // namespace OrvaneEngine
