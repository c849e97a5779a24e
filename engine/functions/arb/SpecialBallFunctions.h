#pragma once

// The special functions as balls for the rounding loop of BallEvaluation.h,
// each Arb's own at a complex argument. Arb puts every cut where DLMF puts
// it and takes the value on a cut from the side DLMF names, so these add
// nothing but the shape of a call: the callers check poles and ranges.

#include "BallEvaluation.h"

#include <acb_elliptic.h>
#include <acb_hypgeom.h>

namespace OrvaneEngine::Balls {

// Gamma and its kin.
inline constexpr ComplexFunction complexGamma = acb_gamma;
/// The principal log-gamma, analytic off the negative real axis.
inline constexpr ComplexFunction complexLnGamma = acb_lgamma;
inline constexpr ComplexFunction complexDigamma = acb_digamma;
/// Gamma(a) Gamma(b) / Gamma(a + b), at a and b off the poles of the numerator.
void complexBeta(acb_ptr y, acb_srcptr a, acb_srcptr b, slong precision);
/// Gamma(n) / (a (a + 1) ... (a + n - 1)) for a positive integer n: beta
/// where a is a pole of gamma and a + n one too, whose poles cancel.
void complexBetaAtCancellingPoles(acb_ptr y, acb_srcptr a, acb_srcptr n, slong precision);
/// The upper incomplete gamma function Gamma(s, x).
void complexUpperGamma(acb_ptr y, acb_srcptr s, acb_srcptr x, slong precision);

// The error functions.
inline constexpr ComplexFunction complexErf = acb_hypgeom_erf;
inline constexpr ComplexFunction complexErfc = acb_hypgeom_erfc;
inline constexpr ComplexFunction complexErfi = acb_hypgeom_erfi;

// Zeta and the polylogarithm.
inline constexpr ComplexFunction complexZeta = acb_zeta;
inline constexpr ComplexBinaryFunction complexHurwitzZeta = acb_hurwitz_zeta;
inline constexpr ComplexBinaryFunction complexPolylog = acb_polylog;

// Bessel functions of order n at z, and the Airy functions.
inline constexpr ComplexBinaryFunction complexBesselJ = acb_hypgeom_bessel_j;
inline constexpr ComplexBinaryFunction complexBesselY = acb_hypgeom_bessel_y;
inline constexpr ComplexBinaryFunction complexBesselI = acb_hypgeom_bessel_i;
inline constexpr ComplexBinaryFunction complexBesselK = acb_hypgeom_bessel_k;
void complexAiryAi(acb_ptr y, acb_srcptr z, slong precision);
void complexAiryBi(acb_ptr y, acb_srcptr z, slong precision);

/// Branch k of the Lambert W function; k is an exact integer.
void complexLambertW(acb_ptr y, acb_srcptr z, acb_srcptr k, slong precision);
inline constexpr ComplexBinaryFunction complexAgm = acb_agm;
/// The complete elliptic integrals of the parameter m = k^2.
inline constexpr ComplexFunction complexEllipticK = acb_elliptic_k;
inline constexpr ComplexFunction complexEllipticE = acb_elliptic_e;

// The exponential, logarithmic, sine and cosine integrals.
inline constexpr ComplexFunction complexEi = acb_hypgeom_ei;
void complexE1(acb_ptr y, acb_srcptr z, slong precision);
/// li(z), the integral from 0.
void complexLi(acb_ptr y, acb_srcptr z, slong precision);
inline constexpr ComplexFunction complexSi = acb_hypgeom_si;
inline constexpr ComplexFunction complexCi = acb_hypgeom_ci;
inline constexpr ComplexFunction complexShi = acb_hypgeom_shi;
inline constexpr ComplexFunction complexChi = acb_hypgeom_chi;

// Constants.
inline constexpr RealConstant constantEuler = arb_const_euler;
inline constexpr RealConstant constantCatalan = arb_const_catalan;

} // namespace OrvaneEngine::Balls
