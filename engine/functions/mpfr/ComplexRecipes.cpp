#include "ComplexRecipes.h"

#include "CircularKernels.h"
#include "EngineExceptions.h"
#include "PowerKernels.h"

#include <cmath>
#include <numbers>

namespace OrvaneEngine::Multiprecision {

namespace {

// ---- Helpers of the kernels ----

/// The factors that the circular and hyperbolic functions of z are built
/// from: the snapped sine and cosine of one part of z, the hyperbolic sine and
/// cosine of the other, each correctly rounded with guard bits, so that every
/// part of a product or quotient of them keeps its relative accuracy. (MPC's
/// own functions work without bound where a part of the result lies next to
/// a binary number, as cos(1E-300000) cosh(1E-300000) does.)
struct Factors {
    static constexpr mpfr_prec_t guardBits = 8;

    Factors(mpfr_srcptr circular, mpfr_srcptr hyperbolic, mpc_srcptr result)
        : sin(mpc_get_prec(result) + guardBits)
        , cos(mpc_get_prec(result) + guardBits)
        , sinh(mpc_get_prec(result) + guardBits)
        , cosh(mpc_get_prec(result) + guardBits)
    {
        snappedSineAndCosine(sin, cos, circular);
        // Apart: MPFR's joint sinh_cosh is slow on a tiny argument.
        mpfr_sinh(sinh, hyperbolic, MPFR_RNDN);
        mpfr_cosh(cosh, hyperbolic, MPFR_RNDN);
    }

    Real sin;
    Real cos;
    Real sinh;
    Real cosh;
};

/// y = a b + i sign c d.
void setProducts(
    mpc_ptr y, mpfr_srcptr a, mpfr_srcptr b, mpfr_srcptr c, mpfr_srcptr d, int sign = 1)
{
    multiply(mpc_realref(y), a, b);
    multiply(mpc_imagref(y), c, d);
    mpfr_setsign(mpc_imagref(y), mpc_imagref(y), (mpfr_signbit(mpc_imagref(y)) != 0) != (sign < 0),
        MPFR_RNDN);
}

/// Where the hyperbolic factors pass even MPFR's range, the part they carry
/// is +-1 and the other part, unless it is zero, lies far below the decimals'.
void setBeyondRange(mpfr_ptr part)
{
    if (mpfr_inf_p(part))
        mpfr_set_si(part, mpfr_sgn(part), MPFR_RNDN);
    else if (!mpfr_zero_p(part))
        throw UnderflowException();
}

/// y = (a b + i sign c d) / (e^2 + f^2), the tangent family as a quotient
/// over a sum of squares, which cannot cancel; a zero denominator is a pole.
template <typename Pole>
void setQuotient(mpc_ptr y, mpfr_srcptr a, mpfr_srcptr b, mpfr_srcptr c, mpfr_srcptr d,
    mpfr_srcptr e, mpfr_srcptr f, int sign)
{
    Real denominator(mpc_get_prec(y) + Factors::guardBits);
    mpfr_fmma(denominator, e, e, f, f, MPFR_RNDN);
    if (mpfr_zero_p(denominator))
        throw Pole();
    setProducts(y, a, b, c, d, sign);
    if (!mpfr_inf_p(denominator))
        return (void)mpc_div_fr(y, y, denominator, MPC_RNDNN);
    setBeyondRange(mpc_realref(y));
    setBeyondRange(mpc_imagref(y));
}

/// z with a zero real part made negative, which moves MPC onto the other
/// side of a cut along the imaginary axis.
void setLeftOfImaginaryAxis(mpc_ptr copy, mpc_srcptr z)
{
    mpc_set(copy, z, MPC_RNDNN);
    if (mpfr_zero_p(mpc_realref(copy)))
        mpfr_set_zero(mpc_realref(copy), -1);
}

/// log2 of the magnitude beyond which, and of its reciprocal below which,
/// the inverse functions' series in 1/z^2 or z^2 fall below the rounding of
/// y after their first term, in each part.
double firstOrderLimit(mpc_srcptr y)
{
    return 0.5 * static_cast<double>(mpc_get_prec(y)) + 2;
}

bool isNearZero(mpc_srcptr z, mpc_srcptr y)
{
    return log2Magnitude(z) < -firstOrderLimit(y);
}

bool isFarOut(mpc_srcptr z, mpc_srcptr y)
{
    return log2Magnitude(z) > firstOrderLimit(y);
}

/// MPC's inverse tangents work at a precision in proportion to the exponent
/// of an argument near 0 or far out. Near 0, atan z = z (1 - z^2/3 + ...) is z
/// within a relative 3|z|^2 in each part, below the rounding; far out,
/// atan z = +-pi/2 - atan(1/z), the sign that of Re z (a zero's sign included).
void principalArcTan(mpc_ptr y, mpc_srcptr z)
{
    if (isNearZero(z, y))
        return (void)mpc_set(y, z, MPC_RNDNN);
    if (!isFarOut(z, y))
        return (void)mpc_atan(y, z, MPC_RNDNN);
    mpc_ui_div(y, 1, z, MPC_RNDNN);
    mpc_neg(y, y, MPC_RNDNN);
    addPi(mpc_realref(y), mpfr_signbit(mpc_realref(z)) ? -1 : 1, -1);
}

/// The same for atanh z = z (1 + z^2/3 + ...) near 0, and far out
/// atanh z = atanh(1/z) +- i pi/2, the sign that of Im z, a zero being positive.
void principalArcTanh(mpc_ptr y, mpc_srcptr z)
{
    if (isNearZero(z, y))
        return (void)mpc_set(y, z, MPC_RNDNN);
    if (!isFarOut(z, y))
        return (void)mpc_atanh(y, z, MPC_RNDNN);
    mpc_ui_div(y, 1, z, MPC_RNDNN);
    addPi(mpc_imagref(y), mpfr_sgn(mpc_imagref(z)) < 0 ? -1 : 1, -1);
}

/// MPC's asinh and acosh also slow down far out, where asinh z = ln(2z) for
/// Re z >= +0 and -ln(-2z) otherwise, and acosh z = ln(2z), each within a
/// relative 1/|z|^2 in each part.
void principalArcSinh(mpc_ptr y, mpc_srcptr z)
{
    if (!isFarOut(z, y))
        return (void)mpc_asinh(y, z, MPC_RNDNN);
    const bool left = mpfr_signbit(mpc_realref(z));
    mpc_mul_si(y, z, left ? -2 : 2, MPC_RNDNN);
    mpc_log(y, y, MPC_RNDNN);
    if (left)
        mpc_neg(y, y, MPC_RNDNN);
}

void principalArcCosh(mpc_ptr y, mpc_srcptr z)
{
    if (!isFarOut(z, y))
        return (void)mpc_acosh(y, z, MPC_RNDNN);
    mpc_mul_ui(y, z, 2, MPC_RNDNN);
    mpc_log(y, y, MPC_RNDNN);
}

/// asin z = -i asinh(iz), the signs of zeros included.
void principalArcSin(mpc_ptr y, mpc_srcptr z)
{
    if (!isFarOut(z, y))
        return (void)mpc_asin(y, z, MPC_RNDNN);
    Complex rotated(mpc_get_prec(z));
    mpc_mul_i(rotated, z, 1, MPC_RNDNN);
    principalArcSinh(y, rotated);
    mpc_mul_i(y, y, -1, MPC_RNDNN);
}

/// acos z = -i acosh z where Im z >= +0, and i acosh z below.
void principalArcCos(mpc_ptr y, mpc_srcptr z)
{
    if (!isFarOut(z, y))
        return (void)mpc_acos(y, z, MPC_RNDNN);
    principalArcCosh(y, z);
    mpc_mul_i(y, y, mpfr_signbit(mpc_imagref(z)) ? 1 : -1, MPC_RNDNN);
}

/// The formula's inverse tangent, (i/2) ln((i + z)/(i - z)): the principal
/// value off the imaginary axis, and on its cuts beyond +-i the value from
/// the left, where the formula's logarithm takes the angle pi.
void formulaArcTangent(mpc_ptr y, mpc_srcptr z)
{
    Complex left(mpc_get_prec(z));
    setLeftOfImaginaryAxis(left, z);
    principalArcTan(y, left);
}

/// Growth of sine and cosine away from the real axis: |f'| <= e^|Im z|.
double slopeAlongImaginary(mpc_srcptr z, mpc_srcptr)
{
    return std::fabs(mpfr_get_d(mpc_imagref(z), MPFR_RNDN)) * std::numbers::log2e;
}

/// Growth of the hyperbolic sine and cosine: |f'| <= e^|Re z|.
double slopeAlongReal(mpc_srcptr z, mpc_srcptr)
{
    return std::fabs(mpfr_get_d(mpc_realref(z), MPFR_RNDN)) * std::numbers::log2e;
}

/// |f'| = 1/|1 + z^2|: inverse tangent and cotangent.
double slopeOfImaginaryPoles(mpc_srcptr z, mpc_srcptr)
{
    return -(log2Distance(z, 0, 1) + log2Distance(z, 0, -1));
}

/// |f'| = 1/sqrt|1 + z^2|: inverse hyperbolic sine.
double slopeOfImaginaryBranchPoints(mpc_srcptr z, mpc_srcptr y)
{
    return slopeOfImaginaryPoles(z, y) / 2;
}

/// Whether z lies on the real axis below -1, the left half of the cut of
/// asin and acos.
bool onLeftRealCut(mpc_srcptr z)
{
    return mpfr_zero_p(mpc_imagref(z)) && mpfr_cmp_si(mpc_realref(z), -1) < 0;
}

} // namespace

// ---- The functions ----

const ComplexRecipe complexExp { exponential, slopeOfExp<mpc_srcptr> };
const ComplexRecipe complexLn { principalLog, slopeOfLog<mpc_srcptr> };
const ComplexRecipe complexLog2 { logarithmToBase<setLnTwo>, slopeOfLog<mpc_srcptr> };
const ComplexRecipe complexLog10 { logarithmToBase<setLnTen>, slopeOfLog<mpc_srcptr> };
const ComplexRecipe complexSqrt { nearest<mpc_sqrt>, slopeOfSqrt<mpc_srcptr> };

const ComplexRecipe complexSin {
    [](mpc_ptr y, mpc_srcptr z) {
        const Factors f(mpc_realref(z), mpc_imagref(z), y);
        setProducts(y, f.sin, f.cosh, f.cos, f.sinh);
    },
    slopeAlongImaginary,
};

const ComplexRecipe complexCos {
    [](mpc_ptr y, mpc_srcptr z) {
        const Factors f(mpc_realref(z), mpc_imagref(z), y);
        setProducts(y, f.cos, f.cosh, f.sin, f.sinh, -1);
    },
    slopeAlongImaginary,
};

// tan z = (sin x cos x + i sinh y cosh y) / (cos^2 x + sinh^2 y).
const ComplexRecipe complexTan {
    [](mpc_ptr y, mpc_srcptr z) {
        const Factors f(mpc_realref(z), mpc_imagref(z), y);
        setQuotient<InvalidTanArgumentException>(y, f.sin, f.cos, f.sinh, f.cosh, f.cos, f.sinh, 1);
    },
    slopeOfTangent<mpc_srcptr>,
};

// cot z = (sin x cos x - i sinh y cosh y) / (sin^2 x + sinh^2 y).
const ComplexRecipe complexCot {
    [](mpc_ptr y, mpc_srcptr z) {
        const Factors f(mpc_realref(z), mpc_imagref(z), y);
        setQuotient<InvalidCotArgumentException>(
            y, f.sin, f.cos, f.sinh, f.cosh, f.sin, f.sinh, -1);
    },
    slopeOfTangent<mpc_srcptr>,
};

// The principal value; on the cut below -1 the value from below the axis,
// -pi/2 - i acosh(-x), so that asin(-x) = -asin(x) holds on the cut too.
const ComplexRecipe complexArcSin {
    [](mpc_ptr y, mpc_srcptr z) {
        principalArcSin(y, z);
        if (onLeftRealCut(z))
            mpc_conj(y, y, MPC_RNDNN);
    },
    slopeOfBranchPoints<mpc_srcptr>,
};

// The principal value; on the cut below -1 the value from below the axis,
// pi + i acosh(-x), so that acos(x) + acos(-x) = pi there as well.
const ComplexRecipe complexArcCos {
    [](mpc_ptr y, mpc_srcptr z) {
        principalArcCos(y, z);
        if (onLeftRealCut(z))
            mpc_conj(y, y, MPC_RNDNN);
    },
    slopeOfBranchPoints<mpc_srcptr>,
};

const ComplexRecipe complexArcTan { formulaArcTangent, slopeOfImaginaryPoles };

// acot = pi/2 - atan z cancels where atan z nears pi/2; off the imaginary axis
// it is atan(1/z), plus pi for Re z < 0.
const ComplexRecipe complexArcCot {
    [](mpc_ptr y, mpc_srcptr z) {
        if (mpfr_zero_p(mpc_realref(z))) {
            formulaArcTangent(y, z);
            mpc_neg(y, y, MPC_RNDNN);
            return addPi(mpc_realref(y), 1, -1);
        }
        Complex reciprocal(mpc_get_prec(z));
        mpc_ui_div(reciprocal, 1, z, MPC_RNDNN);
        principalArcTan(y, reciprocal);
        if (mpfr_sgn(mpc_realref(z)) < 0)
            addPi(mpc_realref(y), 1);
    },
    slopeOfImaginaryPoles,
    true,
};

const ComplexRecipe complexSinh {
    [](mpc_ptr y, mpc_srcptr z) {
        const Factors f(mpc_imagref(z), mpc_realref(z), y);
        setProducts(y, f.sinh, f.cos, f.cosh, f.sin);
    },
    slopeAlongReal,
};

const ComplexRecipe complexCosh {
    [](mpc_ptr y, mpc_srcptr z) {
        const Factors f(mpc_imagref(z), mpc_realref(z), y);
        setProducts(y, f.cosh, f.cos, f.sinh, f.sin);
    },
    slopeAlongReal,
};

// tanh z = (sinh x cosh x + i sin y cos y) / (sinh^2 x + cos^2 y), whose
// denominator vanishes where cosh z does: z = iy with cos y zero.
const ComplexRecipe complexTanh {
    [](mpc_ptr y, mpc_srcptr z) {
        const Factors f(mpc_imagref(z), mpc_realref(z), y);
        setQuotient<InvalidTanhArgumentException>(
            y, f.sinh, f.cosh, f.sin, f.cos, f.sinh, f.cos, 1);
    },
    slopeOfTangent<mpc_srcptr>,
};

// coth z = (sinh x cosh x - i sin y cos y) / (sinh^2 x + sin^2 y).
const ComplexRecipe complexCoth {
    [](mpc_ptr y, mpc_srcptr z) {
        const Factors f(mpc_imagref(z), mpc_realref(z), y);
        setQuotient<InvalidCothArgumentException>(
            y, f.sinh, f.cosh, f.sin, f.cos, f.sinh, f.sin, -1);
    },
    slopeOfTangent<mpc_srcptr>,
};

// ln(z + sqrt(z^2 + 1)) is the principal value everywhere but on the cut
// below -i, where it takes the value from the left.
const ComplexRecipe complexArcSinh {
    [](mpc_ptr y, mpc_srcptr z) {
        Complex side(mpc_get_prec(z));
        mpc_set(side, z, MPC_RNDNN);
        if (mpfr_cmp_si(mpc_imagref(z), -1) < 0)
            setLeftOfImaginaryAxis(side, z);
        principalArcSinh(y, side);
    },
    slopeOfImaginaryBranchPoints,
};

// The principal value, with a real part never negative; on the real axis
// below 1 the value from above: ln(-x + sqrt(x^2 - 1)) + pi i below -1, and
// i acos(x) on [-1, 1).
const ComplexRecipe complexArcCosh { principalArcCosh, slopeOfBranchPoints<mpc_srcptr> };

// ln((1 + z)/(1 - z))/2 is the principal value, on the real cuts the one
// from above, where a zero imaginary part is positive.
const ComplexRecipe complexArcTanh { principalArcTanh, slopeOfPoles<mpc_srcptr> };

// ln((z + 1)/(z - 1))/2 is the formula of atanh at 1/z.
const ComplexRecipe complexArcCoth {
    [](mpc_ptr y, mpc_srcptr z) {
        if (mpc_cmp_si_si(z, 0, 0) == 0) {
            mpfr_set_zero(mpc_realref(y), 1);
            return setPi(mpc_imagref(y), -1);
        }
        Complex reciprocal(mpc_get_prec(z));
        mpc_ui_div(reciprocal, 1, z, MPC_RNDNN);
        if (mpfr_zero_p(reciprocal.im()))
            mpfr_set_zero(reciprocal.im(), 1);
        principalArcTanh(y, reciprocal);
    },
    slopeOfPoles<mpc_srcptr>,
    true,
};

/// |z| and the angle of z, atan2(Im z, Re z), from the parts themselves.
const PartRecipe complexModulus {
    [](mpfr_ptr y, mpc_srcptr z) { mpc_abs(y, z, MPFR_RNDN); },
    // The modulus moves no more than the argument does.
    [](mpc_srcptr, mpfr_srcptr) { return 0.0; },
};

const PartRecipe complexAngle {
    [](mpfr_ptr y, mpc_srcptr z) { mpfr_atan2(y, mpc_imagref(z), mpc_realref(z), MPFR_RNDN); },
    // |grad atan2| = 1/|z|.
    [](mpc_srcptr z, mpfr_srcptr) { return -log2Magnitude(z); },
};

const PartRecipe complexAngleInDegrees {
    [](mpfr_ptr y, mpc_srcptr z) { angleInDegrees(y, mpc_imagref(z), mpc_realref(z)); },
    [](mpc_srcptr z, mpfr_srcptr) { return -log2Magnitude(z) + 6; },
};


} // namespace OrvaneEngine::Multiprecision
