#pragma once

// The complex functions as balls for the rounding loop of BallEvaluation.h,
// on every argument that the real functions of RealBallFunctions.h do not
// take. Off their cuts the inverse functions give the principal values;
// on a cut, an argument whose other part is exactly zero, each takes the
// side the README names, computed from real functions of the part that is
// not zero, so that a part that is exactly zero stays so.

#include "BallEvaluation.h"
#include "Balls.h"

namespace OrvaneEngine::Balls {

// Powers and logarithms. The exponential takes the snapped sine and cosine
// of the imaginary part, so that e^(i pi) is -1.
void complexExp(acb_ptr y, acb_srcptr z, slong precision);
/// The principal logarithm; where |z| may lie near 1 its real part is
/// log1p((L - 1)(L + 1) + S^2)/2, L the larger part and S the smaller, which
/// keeps the digits of a real part as small as 5E-600001 at 1 + 1E-300000i.
void complexLn(acb_ptr y, acb_srcptr z, slong precision);

/// ln z / ln b, for a base whose logarithm is the constant lnBase.
template <RealConstant lnBase> void logarithmToBase(acb_ptr y, acb_srcptr z, slong precision)
{
    Ball base;
    lnBase(base, precision);
    complexLn(y, z, precision);
    acb_div_arb(y, y, base, precision);
}

inline constexpr ComplexFunction complexLog2 = logarithmToBase<arb_const_log2>;
inline constexpr ComplexFunction complexLog10 = logarithmToBase<arb_const_log10>;
inline constexpr ComplexFunction complexSqrt = acb_sqrt;
/// The principal z^w = e^(w ln z), with the exponential's snapped factors,
/// so that e^(i pi) is -1; refused from w ln z alone where the result lies
/// far beyond the decimals' range, or its angle beyond where the period can
/// be told.
void complexPower(acb_ptr y, acb_srcptr z, acb_srcptr w, slong precision);
/// The principal n-th root e^(ln(z)/n), likewise.
void complexRoot(acb_ptr y, acb_srcptr z, unsigned long n, slong precision);
/// The logarithm of z to the base b, ln z / ln b.
void complexLogarithm(acb_ptr y, acb_srcptr b, acb_srcptr z, slong precision);

// Circular and hyperbolic functions, from the snapped sine and cosine of
// one part and the hyperbolic sine and cosine of the other, so that each
// part keeps its relative accuracy and a snapped factor makes a part
// exactly zero. The tangent family is a quotient over a sum of squares.
void complexSin(acb_ptr y, acb_srcptr z, slong precision);
void complexCos(acb_ptr y, acb_srcptr z, slong precision);
void complexTan(acb_ptr y, acb_srcptr z, slong precision);
void complexCot(acb_ptr y, acb_srcptr z, slong precision);
void complexSinh(acb_ptr y, acb_srcptr z, slong precision);
void complexCosh(acb_ptr y, acb_srcptr z, slong precision);
void complexTanh(acb_ptr y, acb_srcptr z, slong precision);
void complexCoth(acb_ptr y, acb_srcptr z, slong precision);

// The inverse functions.
void complexArcSin(acb_ptr y, acb_srcptr z, slong precision);
void complexArcCos(acb_ptr y, acb_srcptr z, slong precision);
void complexArcTan(acb_ptr y, acb_srcptr z, slong precision);
void complexArcCot(acb_ptr y, acb_srcptr z, slong precision);
void complexArcSinh(acb_ptr y, acb_srcptr z, slong precision);
void complexArcCosh(acb_ptr y, acb_srcptr z, slong precision);
void complexArcTanh(acb_ptr y, acb_srcptr z, slong precision);
void complexArcCoth(acb_ptr y, acb_srcptr z, slong precision);

// Real values of a complex argument.
/// |z|.
void modulus(arb_ptr y, acb_srcptr z, slong precision);
/// The angle of z, atan2(Im z, Re z), in (-pi, pi].
void angle(arb_ptr y, acb_srcptr z, slong precision);
/// The same in degrees, in (-180, 180].
void angleInDegrees(arb_ptr y, acb_srcptr z, slong precision);

/// Sets radians to the angle z in degrees, z pi/180.
void setRadians(acb_ptr radians, acb_srcptr z, slong precision);
/// Takes y from radians into degrees.
void intoDegrees(acb_ptr y, slong precision);

/// f of z in degrees.
template <ComplexFunction f> void ofDegrees(acb_ptr y, acb_srcptr z, slong precision)
{
    setRadians(y, z, precision);
    f(y, y, precision);
}

/// f(z), an angle, in degrees.
template <ComplexFunction f> void givingDegrees(acb_ptr y, acb_srcptr z, slong precision)
{
    f(y, z, precision);
    intoDegrees(y, precision);
}

} // namespace OrvaneEngine::Balls
