#pragma once

// The real functions as balls for the rounding loop of BallEvaluation.h:
// each is Arb's function, or a few ball operations, on a real argument
// inside its real domain. The callers check the domain first; a function
// throws only at the poles it finds itself.

#include "BallEvaluation.h"

#include <arb_hypgeom.h>

namespace OrvaneEngine::Balls {

// Powers and logarithms.
inline constexpr RealFunction realSqrt = arb_sqrt;
inline constexpr RealFunction realExp = arb_exp;
inline constexpr RealFunction realLn = arb_log;
void realLog2(arb_ptr y, arb_srcptr x, slong precision);
void realLog10(arb_ptr y, arb_srcptr x, slong precision);
/// x^w for x > 0, or a negative x and an integer w.
inline constexpr RealBinaryFunction realPower = arb_pow;
/// log to the base b of x, ln x / ln b.
void realLogarithm(arb_ptr y, arb_srcptr b, arb_srcptr x, slong precision);

// Circular functions in radians. A sine or cosine below min(1E-50,
// |x| 1E-134) is the rounding residue of an argument that stands for a
// multiple of pi (or of pi/2), not a value: it is exactly zero, and the
// tangent and cotangent are zero or throw their pole there.
/// The sine and cosine of x, each snapped to zero where it vanishes.
void snappedSinCos(arb_ptr sine, arb_ptr cosine, arb_srcptr x, slong precision);
void realSin(arb_ptr y, arb_srcptr x, slong precision);
void realCos(arb_ptr y, arb_srcptr x, slong precision);
void realTan(arb_ptr y, arb_srcptr x, slong precision);
void realCot(arb_ptr y, arb_srcptr x, slong precision);
inline constexpr RealFunction realArcSin = arb_asin;
inline constexpr RealFunction realArcCos = arb_acos;
inline constexpr RealFunction realArcTan = arb_atan;
/// In (0, pi): the angle of the point (x, 1).
void realArcCot(arb_ptr y, arb_srcptr x, slong precision);

// Circular functions in degrees, through x/180 turns of pi, exact where the
// angle is a multiple of 90, and their inverses.

/// Sets turns to the angle x in degrees as turns of pi, x/180.
void setHalfTurns(arb_ptr turns, arb_srcptr x, slong precision);
/// Takes the angle y from radians into degrees.
void intoDegrees(arb_ptr y, slong precision);

/// f of the angle x in degrees, f taking turns of pi.
template <RealFunction ofHalfTurns> void ofDegrees(arb_ptr y, arb_srcptr x, slong precision)
{
    setHalfTurns(y, x, precision);
    ofHalfTurns(y, y, precision);
}

/// The angle f(x) in degrees.
template <RealFunction angle> void givingDegrees(arb_ptr y, arb_srcptr x, slong precision)
{
    angle(y, x, precision);
    intoDegrees(y, precision);
}

inline constexpr RealFunction realSinDegrees = ofDegrees<arb_sin_pi>;
inline constexpr RealFunction realCosDegrees = ofDegrees<arb_cos_pi>;
inline constexpr RealFunction realTanDegrees = ofDegrees<arb_tan_pi>;
inline constexpr RealFunction realCotDegrees = ofDegrees<arb_cot_pi>;
inline constexpr RealFunction realArcSinDegrees = givingDegrees<realArcSin>;
inline constexpr RealFunction realArcCosDegrees = givingDegrees<realArcCos>;
inline constexpr RealFunction realArcTanDegrees = givingDegrees<realArcTan>;
inline constexpr RealFunction realArcCotDegrees = givingDegrees<realArcCot>;

// Hyperbolic functions.
inline constexpr RealFunction realSinh = arb_sinh;
inline constexpr RealFunction realCosh = arb_cosh;
inline constexpr RealFunction realTanh = arb_tanh;
void realCoth(arb_ptr y, arb_srcptr x, slong precision);
inline constexpr RealFunction realArcSinh = arb_asinh;
inline constexpr RealFunction realArcCosh = arb_acosh;
inline constexpr RealFunction realArcTanh = arb_atanh;
void realArcCoth(arb_ptr y, arb_srcptr x, slong precision);

// Special functions, angle units and constants.
inline constexpr RealFunction realGamma = arb_gamma;
inline constexpr RealFunction realLnGamma = arb_lgamma;
inline constexpr RealFunction realErf = arb_hypgeom_erf;
inline constexpr RealFunction realErfc = arb_hypgeom_erfc;
/// The number of ways to choose k of n things, and to arrange them, for
/// integers n >= k >= 0.
void realChoose(arb_ptr y, arb_srcptr n, arb_srcptr k, slong precision);
void realArrange(arb_ptr y, arb_srcptr n, arb_srcptr k, slong precision);
void realDegreesFromRadians(arb_ptr y, arb_srcptr x, slong precision);
void realRadiansFromDegrees(arb_ptr y, arb_srcptr x, slong precision);
inline constexpr RealConstant constantPi = arb_const_pi;

} // namespace OrvaneEngine::Balls
