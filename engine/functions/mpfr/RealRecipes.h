#pragma once

// The rows of the real functions for evaluate(): each function's kernel on
// a real argument inside its real domain, and its slope. The callers check
// the domain first; a kernel throws only at the poles it finds itself.

#include "Multiprecision.h"

namespace OrvaneEngine::Multiprecision {

// Powers and logarithms.
extern const RealRecipe realSqrt;
extern const RealRecipe realExp;
extern const RealRecipe realLn;
extern const RealRecipe realLog2;
extern const RealRecipe realLog10;

// Circular functions in radians, the sine and cosine snapped to zero, and
// the tangent and cotangent throwing where their denominators snap to zero.
extern const RealRecipe realSin;
extern const RealRecipe realCos;
extern const RealRecipe realTan;
extern const RealRecipe realCot;
extern const RealRecipe realArcSin;
extern const RealRecipe realArcCos;
extern const RealRecipe realArcTan;
extern const RealRecipe realArcCot;

// Circular functions in degrees, exact at the multiples of 30 and 45 where
// the true value is rational, and their inverses, exact where they give those angles.
extern const RealRecipe realSinDegrees;
extern const RealRecipe realCosDegrees;
extern const RealRecipe realTanDegrees;
extern const RealRecipe realCotDegrees;
extern const RealRecipe realArcSinDegrees;
extern const RealRecipe realArcCosDegrees;
extern const RealRecipe realArcTanDegrees;
extern const RealRecipe realArcCotDegrees;

// Hyperbolic functions.
extern const RealRecipe realSinh;
extern const RealRecipe realCosh;
extern const RealRecipe realTanh;
extern const RealRecipe realCoth;
extern const RealRecipe realArcSinh;
extern const RealRecipe realArcCosh;
extern const RealRecipe realArcTanh;
extern const RealRecipe realArcCoth;

// Special functions and angle units.
extern const RealRecipe realGamma;
extern const RealRecipe realLnGamma;
extern const RealRecipe realErf;
extern const RealRecipe realErfc;
extern const RealRecipe realDegreesFromRadians;
extern const RealRecipe realRadiansFromDegrees;

} // namespace OrvaneEngine::Multiprecision
