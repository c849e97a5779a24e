#include "FlooredDivision.h"

#include "EngineExceptions.h"
#include "ExactIntegers.h"

namespace OrvaneEngine {

BigDecimal modulo(const BigDecimal& a, const BigDecimal& b)
{
    if (b.isZero())
        throw DivisionByZeroException();
    Integer x;
    Integer y;
    const int exponent = setOnCommonScale(x, y, a, b);
    mpz_fdiv_r(x, x, y);
    return toDecimal(x, exponent);
}

BigDecimal flooredQuotient(const BigDecimal& a, const BigDecimal& b)
{
    if (b.isZero())
        throw DivisionByZeroException();
    Integer x;
    Integer y;
    setOnCommonScale(x, y, a, b);
    mpz_fdiv_q(x, x, y);
    return toDecimal(x);
}

} // namespace OrvaneEngine
