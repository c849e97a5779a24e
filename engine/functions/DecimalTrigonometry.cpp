/*
 * Checks or reduces a decimal argument where its function needs it, then passes it to a ball
 * kernel through evaluate, which gives the decimal result. Radian sine and cosine refuse arguments
 * too large to place in the period, while the degree functions first take whole turns away, so
 * size does not stop them. Domain errors and the poles in degrees are thrown before a kernel runs.
 */
#include "DecimalTrigonometry.h"

#include "Constants.h"
#include "EngineExceptions.h"
#include "EngineLimits.h"
#include "FlooredDivision.h"
#include "IntegerFunctions.h"
#include "Multiprecision.h"
#include "PowersAndLogarithms.h"
#include "RadixText.h"
#include "RealBallFunctions.h"

namespace OrvaneEngine {

namespace {

using namespace Balls;

/// The magnitude from which an argument no longer says where in the period it lies.
BigDecimal reductionLimit(const BigDecimal& period)
{
    return period.scaledByPowerOfTen(Limits::reductionExponent);
}

/// Whether x is a multiple of 180 plus offset.
bool isHalfTurnPlus(const BigDecimal& x, unsigned int offset)
{
    // Only a zero remainder counts, so its sign is irrelevant: with offset 90, 270 leaves 180 %
    // 180 = 0, but 0 leaves -90 % 180, not zero.
    return ((x - BigDecimal(offset)) % BigDecimal(180u)).isZero();
}

bool outsideUnitInterval(const BigDecimal& x)
{
    return abs(x).compare(BigDecimal(1u)) > 0;
}

} // namespace

BigDecimal reducedDegrees(const BigDecimal& x)
{
    // The floored remainder takes the divisor's sign, so -30 becomes 330.
    return modulo(x, BigDecimal(360u));
}

void checkReducible(const BigDecimal& x)
{
    static const BigDecimal limit = reductionLimit(BigDecimal(2u) * pi());
    if (abs(x).compare(limit) >= 0)
        throw DivisionImpossibleException();
}

BigDecimal sin(const BigDecimal& x)
{
    checkReducible(x);
    return evaluate(realSin, x);
}

BigDecimal cos(const BigDecimal& x)
{
    checkReducible(x);
    return evaluate(realCos, x);
}

BigDecimal arcsin(const BigDecimal& x)
{
    if (outsideUnitInterval(x))
        throw InvalidArcSinArgumentException();
    return evaluate(realArcSin, x);
}

BigDecimal arccos(const BigDecimal& x)
{
    if (outsideUnitInterval(x))
        throw InvalidArcCosArgumentException();
    return evaluate(realArcCos, x);
}

BigDecimal arctan(const BigDecimal& x)
{
    return evaluate(realArcTan, x);
}

BigDecimal sinDegrees(const BigDecimal& x)
{
    return evaluate(realSinDegrees, reducedDegrees(x));
}

BigDecimal cosDegrees(const BigDecimal& x)
{
    return evaluate(realCosDegrees, reducedDegrees(x));
}

BigDecimal tanDegrees(const BigDecimal& x)
{
    const BigDecimal reduced = reducedDegrees(x);
    // After the reduction only 90 and 270 can match.
    if (isHalfTurnPlus(reduced, 90))
        throw InvalidTanArgumentException();
    return evaluate(realTanDegrees, reduced);
}

BigDecimal cotDegrees(const BigDecimal& x)
{
    const BigDecimal reduced = reducedDegrees(x);
    // Only 0 and 180 can match, as 360 has already become 0.
    if (isHalfTurnPlus(reduced, 0))
        throw InvalidCotArgumentException();
    return evaluate(realCotDegrees, reduced);
}

BigDecimal toDegrees(const BigDecimal& x)
{
    return evaluate(realDegreesFromRadians, x);
}

BigDecimal toRadians(const BigDecimal& x)
{
    return evaluate(realRadiansFromDegrees, x);
}

} // namespace OrvaneEngine
