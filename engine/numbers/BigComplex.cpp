#include "BigComplex.h"

#include "AsciiText.h"
#include "EngineExceptions.h"

namespace OrvaneEngine {

// Only parts between 1E-140 and 10 can meet on the unit circle: a part of
// 10 or more puts |z| above 1, and a non-zero part y below 1E-140 leaves
// x^2 + y^2 strictly between 1 - 1E-280 and 1 + 1E-280, where x^2 is not 1
// and, x having at most 136 digits, no other square of it lies. Deciding
// those from the exponents keeps the squares of huge and tiny parts, which
// would leave the exponent range, from being formed.
bool BigComplex::hasUnitModulus() const
{
    const auto outOfReach = [](const BigDecimal& x) {
        return !x.isZero() && (x.adjustedExponent() > 0 || x.adjustedExponent() < -140);
    };
    if (outOfReach(re) || outOfReach(im))
        return false;
    // The parts as exact, so that the sum of their squares counts as
    // rounded only if that sum itself was.
    const BigDecimal x = re.markedRounded(false);
    const BigDecimal y = im.markedRounded(false);
    const BigDecimal squares = BigDecimal::sumOfProducts(x, x, y, y);
    return !squares.isRounded() && squares.compare(BigDecimal(1u)) == 0;
}

BigComplex BigComplex::operator-() const
{
    return BigComplex(-re, -im);
}

BigComplex& BigComplex::operator+=(const BigComplex& other)
{
    im += other.im;
    re += other.re;
    return *this;
}

BigComplex& BigComplex::operator-=(const BigComplex& other)
{
    im -= other.im;
    re -= other.re;
    return *this;
}

BigComplex& BigComplex::operator*=(const BigComplex& other)
{
    return *this = *this * other;
}

BigComplex& BigComplex::operator/=(const BigComplex& other)
{
    return *this = *this / other;
}

BigComplex operator+(const BigComplex& a, const BigComplex& b)
{
    return BigComplex(a.re + b.re, a.im + b.im);
}

BigComplex operator-(const BigComplex& a, const BigComplex& b)
{
    return BigComplex(a.re - b.re, a.im - b.im);
}

// Each part of a product or quotient of complex numbers is its exact value
// rounded once: products of two parts are exact, and a sum of them is
// rounded only at the end (see BigDecimal::sumOfProducts and
// complexQuotient). A real operand needs one product or quotient a part.

BigComplex operator*(const BigComplex& a, const BigComplex& b)
{
    if (b.isReal())
        return BigComplex(a.re * b.re, a.im * b.re);
    if (a.isReal())
        return BigComplex(a.re * b.re, a.re * b.im);
    return BigComplex(BigDecimal::sumOfProducts(a.re, b.re, -a.im, b.im),
        BigDecimal::sumOfProducts(a.re, b.im, a.im, b.re));
}

/// (a.re b.re + a.im b.im + i (a.im b.re - a.re b.im)) / (b.re^2 + b.im^2),
/// each part from the exact sums; a real divisor divides each part directly.
BigComplex operator/(const BigComplex& a, const BigComplex& b)
{
    if (b.isReal())
        return BigComplex(a.re / b.re, a.im / b.re);
    const auto [re, im] = BigDecimal::complexQuotient(a.re, a.im, b.re, b.im);
    return BigComplex(re, im);
}

std::string BigComplex::toString(const BigComplexFormat& format) const
{
    if (im.isZero())
        return re.toString(format);
    // The sign as written: a part that rounds to zero in fixed places has none.
    std::string imaginary = im.toString(format);
    const bool negative = imaginary.front() == '-';
    if (negative)
        imaginary.erase(0, 1);
    imaginary += 'i';
    const char* sign = negative ? "-" : (re.isZero() ? "" : "+");
    return (re.isZero() ? "" : re.toString(format)) + sign + imaginary;
}

std::wstring BigComplex::toWideString(const BigComplexFormat& format) const
{
    return widenAscii(toString(format));
}

} // namespace OrvaneEngine
