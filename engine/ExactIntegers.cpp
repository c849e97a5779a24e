#include "ExactIntegers.h"

#include "EngineExceptions.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace OrvaneEngine {

// Its coefficient may end in zeros below the scale: 2.5*2 is 50E-1, and it is 5.
void setScaled(mpz_ptr result, const BigDecimal& x, int exponent)
{
    BigDecimal::Parts parts = x.parts();
    if (parts.exponent < exponent) {
        const std::size_t zeros = static_cast<std::size_t>(exponent - parts.exponent);
        parts.digits.resize(
            std::max<std::size_t>(1, parts.digits.size() - std::min(zeros, parts.digits.size())));
        parts.exponent = exponent;
    }
    mpz_set_str(result, parts.digits.c_str(), 10);
    if (parts.exponent > exponent) {
        Integer scale;
        mpz_ui_pow_ui(scale, 10, static_cast<unsigned long>(parts.exponent - exponent));
        mpz_mul(result, result, scale);
    }
    if (parts.negative)
        mpz_neg(result, result);
}

int lastDigitExponent(const BigDecimal& x)
{
    return x.isZero() ? BigDecimal::maximumExponent : x.parts().exponent;
}

BigDecimal toDecimal(mpz_srcptr n, long exponent)
{
    if (mpz_sgn(n) == 0)
        return BigDecimal();
    // The size in digits may be one too many, so this is the adjusted
    // exponent or one above it. Deciding the far cases here keeps the
    // exponent of the text within what the decimal library reads.
    const long highest = static_cast<long>(mpz_sizeinbase(n, 10)) - 1 + exponent;
    if (highest - 1 > BigDecimal::maximumExponent)
        throw OverflowException();
    // Below the least unit of the smallest subnormal number: inexact whatever
    // it rounds to.
    if (highest < -BigDecimal::maximumExponent - (BigDecimal::workingPrecision - 1))
        throw UnderflowException();
    std::string text(mpz_sizeinbase(n, 10) + 2, '\0');
    mpz_get_str(text.data(), 10, n);
    text.resize(std::strlen(text.c_str()));
    return BigDecimal((text + "E" + std::to_string(exponent)).c_str());
}

} // namespace OrvaneEngine
