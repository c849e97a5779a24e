#pragma once

// The complex functions on MPFR and MPC, each a kernel and the slope that
// bounds how far an argument's error moves it, for evaluate() of
// Multiprecision.h. The engine computes them on Arb's balls; these stay as a
// second, independent correct rounding that the tests set the balls against.

#include "Multiprecision.h"

namespace OrvaneEngine::Multiprecision {

extern const ComplexRecipe complexExp;
extern const ComplexRecipe complexLn;
extern const ComplexRecipe complexLog2;
extern const ComplexRecipe complexLog10;
extern const ComplexRecipe complexSqrt;
extern const ComplexRecipe complexSin;
extern const ComplexRecipe complexCos;
extern const ComplexRecipe complexTan;
extern const ComplexRecipe complexCot;
extern const ComplexRecipe complexArcSin;
extern const ComplexRecipe complexArcCos;
extern const ComplexRecipe complexArcTan;
extern const ComplexRecipe complexArcCot;
extern const ComplexRecipe complexSinh;
extern const ComplexRecipe complexCosh;
extern const ComplexRecipe complexTanh;
extern const ComplexRecipe complexCoth;
extern const ComplexRecipe complexArcSinh;
extern const ComplexRecipe complexArcCosh;
extern const ComplexRecipe complexArcTanh;
extern const ComplexRecipe complexArcCoth;
extern const PartRecipe complexModulus;
extern const PartRecipe complexAngle;
extern const PartRecipe complexAngleInDegrees;

} // namespace OrvaneEngine::Multiprecision
