#include "FlooredDivision.h"

#include "EngineExceptions.h"
#include "ExactIntegers.h"

namespace OrvaneEngine {

namespace {

/// The result, counted as rounded also where an operand was: the exact
/// operands may lie on the other side of a multiple of the divisor.
BigDecimal inheritingRounding(const BigDecimal& result, const BigDecimal& a, const BigDecimal& b)
{
    return result.markedRounded(result.isRounded() || a.isRounded() || b.isRounded());
}

} // namespace

BigDecimal modulo(const BigDecimal& a, const BigDecimal& b)
{
    if (b.isZero())
        throw DivisionByZeroException();
    Integer x;
    Integer y;
    const int exponent = setOnCommonScale(x, y, a, b);
    mpz_fdiv_r(x, x, y);
    return inheritingRounding(toDecimal(x, exponent), a, b);
}

BigDecimal flooredQuotient(const BigDecimal& a, const BigDecimal& b)
{
    if (b.isZero())
        throw DivisionByZeroException();
    Integer x;
    Integer y;
    setOnCommonScale(x, y, a, b);
    mpz_fdiv_q(x, x, y);
    return inheritingRounding(toDecimal(x), a, b);
}

} // namespace OrvaneEngine
