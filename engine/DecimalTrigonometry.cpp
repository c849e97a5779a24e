#include "DecimalTrigonometry.h"

#include "CircularKernels.h"
#include "DecimalFunctions.h"
#include "EngineExceptions.h"
#include "Multiprecision.h"

namespace OrvaneEngine {

namespace {

using namespace Multiprecision;

const RealFunction sine { snapped<mpfr_sin>, unitSlope<mpfr_srcptr> };
const RealFunction cosine { snapped<mpfr_cos>, unitSlope<mpfr_srcptr> };

const RealFunction arcSine { nearest<mpfr_asin>, slopeOfBranchPoints<mpfr_srcptr> };
const RealFunction arcCosine { nearest<mpfr_acos>, slopeOfBranchPoints<mpfr_srcptr> };
const RealFunction arcTangent { nearest<mpfr_atan>, unitSlope<mpfr_srcptr> };

bool outsideUnitInterval(const BigDecimal& x)
{
    return abs(x).compare(BigDecimal(1u)) > 0;
}

} // namespace

void checkReducible(const BigDecimal& x)
{
    static const BigDecimal limit = BigDecimal(2u) * pi * BigDecimal("1E+136");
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

} // namespace OrvaneEngine
