#include "BigComplex.h"

#include "AsciiText.h"
#include "EngineExceptions.h"

#include <algorithm>
#include <cstdlib>

namespace OrvaneEngine {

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

BigComplex operator*(const BigComplex& a, const BigComplex& b)
{
    return BigComplex(a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re);
}

namespace {

/// The adjusted exponent of the larger part of a non-zero z.
int magnitudeExponent(const BigComplex& z)
{
    if (z.re.isZero() || z.im.isZero())
        return (z.re.isZero() ? z.im : z.re).adjustedExponent();
    return std::max(z.re.adjustedExponent(), z.im.adjustedExponent());
}

BigComplex scaledByPowerOfTen(const BigComplex& z, int power)
{
    return BigComplex(z.re.scaledByPowerOfTen(power), z.im.scaledByPowerOfTen(power));
}

} // namespace

/// Divides each part by a real divisor directly; otherwise multiplies by the
/// conjugate and divides by the squared modulus. The direct path keeps a
/// real quotient such as 1E+999999 / 10 from overflowing in b.re * b.re; a
/// divisor far from 1 is first scaled by a power of ten, which is exact and
/// leaves every digit of the quotient as it was, so that its squared modulus
/// cannot overflow or underflow while the quotient is in range.
BigComplex operator/(const BigComplex& a, const BigComplex& b)
{
    if (b.isReal())
        return BigComplex(a.re / b.re, a.im / b.re);
    const int farFromOne = BigDecimal::maximumExponent / 2 - 1000;
    const int exponent = magnitudeExponent(b);
    if (std::abs(exponent) > farFromOne)
        return scaledByPowerOfTen(a, -exponent) / scaledByPowerOfTen(b, -exponent);
    const BigDecimal d = b.re * b.re + b.im * b.im;
    if (d.isZero())
        throw DivisionByZeroException();
    return BigComplex((a.re * b.re + a.im * b.im) / d, (a.im * b.re - a.re * b.im) / d);
}

std::string BigComplex::toString(const BigComplexFormat& format) const
{
    if (im.isZero())
        return re.isZero() ? "0" : re.toString(format);
    std::string imaginary = abs(im).toString(format);
    imaginary += static_cast<char>(format.unitLetter());
    const char* sign = im.isNegative() ? "-" : (re.isZero() ? "" : "+");
    return (re.isZero() ? "" : re.toString(format)) + sign + imaginary;
}

std::wstring BigComplex::toWideString(const BigComplexFormat& format) const
{
    return widenAscii(toString(format));
}

} // namespace OrvaneEngine
