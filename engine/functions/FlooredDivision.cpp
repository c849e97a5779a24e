#include "FlooredDivision.h"

#include "EngineExceptions.h"
#include "ExactIntegers.h"

#include <array>

namespace OrvaneEngine {

BigDecimal modulo(const BigDecimal& a, const BigDecimal& b)
{
    if (b.isZero())
        throw DivisionByZeroException();
    Integer x;
    Integer y;
    const int exponent = setOnCommonScale(x, y, a, b);
    mpz_fdiv_r(x, x, y);
    // Rounded operands stand for exact ones that may lie on the other side
    // of a multiple of the divisor.
    return toDecimal(x, exponent).inheritingRounding(std::array { a, b });
}

BigDecimal flooredQuotient(const BigDecimal& a, const BigDecimal& b)
{
    if (b.isZero())
        throw DivisionByZeroException();
    Integer x;
    Integer y;
    setOnCommonScale(x, y, a, b);
    mpz_fdiv_q(x, x, y);
    return toDecimal(x).inheritingRounding(std::array { a, b });
}

} // namespace OrvaneEngine
