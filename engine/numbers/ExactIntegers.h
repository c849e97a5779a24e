#pragma once

// GMP's integers as the engine's exact functions use them: decimals made
// into integers on a scale, and integers made back into decimals that are
// rounded once. Internal to the engine.

#include "BigDecimal.h"

#include <gmp.h>

namespace OrvaneEngine {

/// An mpz_t that frees itself.
class Integer {
public:
    Integer() { mpz_init(value); }
    ~Integer() { mpz_clear(value); }
    Integer(const Integer&) = delete;
    Integer& operator=(const Integer&) = delete;
    /// Moves leave zero behind, so that lists of integers can grow and be sorted.
    Integer(Integer&& other) noexcept
        : Integer()
    {
        mpz_swap(value, other.value);
    }
    Integer& operator=(Integer&& other) noexcept
    {
        mpz_swap(value, other.value);
        return *this;
    }

    operator mpz_ptr() { return value; }
    operator mpz_srcptr() const { return value; }
    /// -1, 0 or 1: GMP's mpz_sgn is a macro that takes no conversion.
    int sign() const { return mpz_sgn(value); }

private:
    mpz_t value;
};

/// An mpq_t that frees itself.
class Rational {
public:
    Rational() { mpq_init(value); }
    ~Rational() { mpq_clear(value); }
    Rational(const Rational&) = delete;
    Rational& operator=(const Rational&) = delete;

    operator mpq_ptr() { return value; }
    operator mpq_srcptr() const { return value; }

private:
    mpq_t value;
};

/// Sets result to x / 10^exponent, for an x that is a multiple of 10^exponent.
void setScaled(mpz_ptr result, const BigDecimal& x, int exponent);

/// The exponent of the last digit of x, which a common scale may not go below.
int lastDigitExponent(const BigDecimal& x);
/// Sets a and b to the integers x / 10^s and y / 10^s for the largest s that
/// leaves both whole; gives s.
int setOnCommonScale(mpz_ptr a, mpz_ptr b, const BigDecimal& x, const BigDecimal& y);

/// n times 10^exponent, rounded once to 136 digits; OverflowException or
/// UnderflowException where it lies beyond the decimals' range.
BigDecimal toDecimal(mpz_srcptr n, long exponent = 0);

/// p/q times 10^exponent, for q > 0, rounded once to 136 digits.
BigDecimal quotientToDecimal(mpz_srcptr p, mpz_srcptr q, long exponent);

/// The degree-th root of p/q times 10^exponent, for p >= 0 and q > 0,
/// correctly rounded to 136 digits.
BigDecimal rootToDecimal(mpz_srcptr p, mpz_srcptr q, long exponent, unsigned long degree);

} // namespace OrvaneEngine
