#pragma once

#include "BigDecimal.h"

#include <string>

namespace OrvaneEngine {

/// Complex numbers are written with the decimal options, each part on its
/// own, and the imaginary unit as i.
using BigComplexFormat = BigDecimalFormat;

/// A complex number whose parts are 136-digit decimals; every value of the
/// expression language is one.
struct BigComplex {
    BigDecimal re;
    BigDecimal im;

    BigComplex() = default;
    BigComplex(const BigDecimal& real, const BigDecimal& imaginary = BigDecimal())
        : re(real)
        , im(imaginary)
    {
    }

    /// True when the imaginary part is exactly zero.
    bool isReal() const { return im.isZero(); }
    /// True when both parts are exactly zero.
    bool isZero() const { return re.isZero() && im.isZero(); }
    /// True when |z| is exactly 1, as for 0.6+0.8i: every logarithm of z
    /// then has a real part of exactly 0, which no binary image of z shows.
    bool hasUnitModulus() const;

    BigComplex operator-() const;
    BigComplex& operator+=(const BigComplex& other);
    BigComplex& operator-=(const BigComplex& other);
    BigComplex& operator*=(const BigComplex& other);
    BigComplex& operator/=(const BigComplex& other);

    /// Writes "a+bi" with both parts written in the format; a zero part is
    /// left out, and zero is written as a real zero is ("0", or "0.00" fixed).
    std::string toString(const BigComplexFormat& format = {}) const;
    std::wstring toWideString(const BigComplexFormat& format = {}) const;
};

// Each part of a result is its exact value rounded once, half-up, to 136
// digits: a sum or difference part by part, a product or quotient from the
// exact sums of products (BigDecimal::sumOfProducts and complexQuotient), so
// no part loses digits to cancellation. A part beyond the exponent range
// throws OverflowException or UnderflowException.

BigComplex operator+(const BigComplex& a, const BigComplex& b);
BigComplex operator-(const BigComplex& a, const BigComplex& b);
BigComplex operator*(const BigComplex& a, const BigComplex& b);
/// Throws DivisionByZeroException when b is exactly zero.
BigComplex operator/(const BigComplex& a, const BigComplex& b);

inline const BigComplex imaginaryOne(BigDecimal(), BigDecimal(1u));

} // namespace OrvaneEngine
