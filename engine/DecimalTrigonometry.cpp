/*
 * Evaluates sines, cosines, tangents, cotangents and inverse functions of decimals, in radians and
 * in degrees. Arguments are checked first, then passed to a shared evaluator with a recipe that
 * pairs a multiprecision routine with a slope function. Radian arguments are only checked for
 * size, while degrees are first reduced exactly modulo 360, which also lets poles be found by
 * exact decimal tests.
 */
#include "DecimalTrigonometry.h"

#include "CircularKernels.h"
#include "DecimalFunctions.h"
#include "EngineExceptions.h"
#include "EngineLimits.h"
#include "Multiprecision.h"

namespace OrvaneEngine {

namespace {

using namespace Multiprecision;

// The derivatives of sine and cosine never exceed 1 in magnitude, which is what the unit slope
// relies on.
const RealRecipe sine { snapped<mpfr_sin>, unitSlope<mpfr_srcptr> };
const RealRecipe cosine { snapped<mpfr_cos>, unitSlope<mpfr_srcptr> };

// Inverse sine and cosine grow ever steeper towards -1 and 1, so a unit slope would be too small
// for them.
const RealRecipe arcSine { nearest<mpfr_asin>, slopeOfBranchPoints<mpfr_srcptr> };
const RealRecipe arcCosine { nearest<mpfr_acos>, slopeOfBranchPoints<mpfr_srcptr> };
const RealRecipe arcTangent { nearest<mpfr_atan>, unitSlope<mpfr_srcptr> };

template <int (*function)(mpfr_ptr, mpfr_srcptr, unsigned long, mpfr_rnd_t)>
void inDegrees(mpfr_ptr y, mpfr_srcptr x)
{
    // The MPFR functions ending in u take the number of units in a full turn; 360 makes x a count
    // of degrees, so 30 gives a sine of 0.5.
    function(y, x, 360, MPFR_RNDN);
}

/// cos/sin with guard bits, which keep the quotient within a unit of its last place.
void cotangentInDegrees(mpfr_ptr y, mpfr_srcptr x)
{
    const mpfr_prec_t precision = mpfr_get_prec(y) + 8;
    Real sine(precision);
    Real cosine(precision);
    mpfr_sinu(sine, x, 360, MPFR_RNDN);
    mpfr_cosu(cosine, x, 360, MPFR_RNDN);
    // The sine is zero at multiples of 180, so cotDegrees must reject those before this runs.
    mpfr_div(y, cosine, sine, MPFR_RNDN);
}

const RealRecipe sineInDegrees { inDegrees<mpfr_sinu>, unitSlope<mpfr_srcptr> };
const RealRecipe cosineInDegrees { inDegrees<mpfr_cosu>, unitSlope<mpfr_srcptr> };
const RealRecipe tangentInDegrees { inDegrees<mpfr_tanu>, slopeOfTangent<mpfr_srcptr> };
const RealRecipe cotangentDegrees { cotangentInDegrees, slopeOfTangent<mpfr_srcptr> };

/// The magnitude from which an argument no longer says where in the period it lies.
BigDecimal reductionLimit(const BigDecimal& period)
{
    return period.scaledByPowerOfTen(Limits::reductionExponent);
}

/// x modulo 360, exactly, with the sign of x.
BigDecimal reducedDegrees(const BigDecimal& x)
{
    static const BigDecimal fullTurn(360u);
    static const BigDecimal limit = reductionLimit(fullTurn);
    // The limit itself is rejected too, and the check comes before the remainder is taken.
    if (abs(x).compare(limit) >= 0)
        throw DivisionImpossibleException();
    // 750 becomes 30 and -750 becomes -30.
    return x % fullTurn;
}

/// Whether x is a multiple of 180 plus offset.
bool isHalfTurnPlus(const BigDecimal& x, unsigned int offset)
{
    // With offset 90, both 270 and -90 match: subtracting 90 leaves 180 and -180, whose remainders
    // are zero.
    return ((x - BigDecimal(offset)) % BigDecimal(180u)).isZero();
}

bool outsideUnitInterval(const BigDecimal& x)
{
    return abs(x).compare(BigDecimal(1u)) > 0;
}

} // namespace

void checkReducible(const BigDecimal& x)
{
    // Computed on the first call, once `pi` from DecimalFunctions.h can be used.
    static const BigDecimal limit = reductionLimit(BigDecimal(2u) * pi);
    if (abs(x).compare(limit) >= 0)
        throw DivisionImpossibleException();
}

BigDecimal sin(const BigDecimal& x)
{
    checkReducible(x);
    return evaluate(sine, x);
}

BigDecimal cos(const BigDecimal& x)
{
    checkReducible(x);
    return evaluate(cosine, x);
}

BigDecimal arcsin(const BigDecimal& x)
{
    // The ends -1 and 1 pass. Beyond them MPFR would return NaN, so the range is tested before
    // evaluation.
    if (outsideUnitInterval(x))
        throw InvalidArcSinArgumentException();
    return evaluate(arcSine, x);
}

BigDecimal arccos(const BigDecimal& x)
{
    if (outsideUnitInterval(x))
        throw InvalidArcCosArgumentException();
    return evaluate(arcCosine, x);
}

BigDecimal arctan(const BigDecimal& x)
{
    return evaluate(arcTangent, x);
}

BigDecimal sinDegrees(const BigDecimal& x)
{
    return evaluate(sineInDegrees, reducedDegrees(x));
}

BigDecimal cosDegrees(const BigDecimal& x)
{
    return evaluate(cosineInDegrees, reducedDegrees(x));
}

BigDecimal tanDegrees(const BigDecimal& x)
{
    const BigDecimal reduced = reducedDegrees(x);
    // Poles in degrees are whole numbers, so an exact test finds them: 450 reduces to 90 and
    // throws.
    if (isHalfTurnPlus(reduced, 90))
        throw InvalidTanArgumentException();
    return evaluate(tangentInDegrees, reduced);
}

BigDecimal cotDegrees(const BigDecimal& x)
{
    const BigDecimal reduced = reducedDegrees(x);
    // Multiples of 180 are the poles here, zero included.
    if (isHalfTurnPlus(reduced, 0))
        throw InvalidCotArgumentException();
    return evaluate(cotangentDegrees, reduced);
}

} // namespace OrvaneEngine
