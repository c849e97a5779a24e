#include "StatisticsFunctions.h"

#include "EngineExceptions.h"
#include "ExactIntegers.h"
#include "StopFlag.h"

#include <algorithm>
#include <vector>

namespace OrvaneEngine {

namespace {

bool anyRounded(std::span<const BigDecimal> values)
{
    return std::ranges::any_of(values, &BigDecimal::isRounded);
}

/// The result, counted as rounded also where a value it came from was.
BigDecimal inheritingRounding(const BigDecimal& result, std::span<const BigDecimal> values)
{
    return result.markedRounded(result.isRounded() || anyRounded(values));
}

/// Whether a rounded value, which stands for one within a unit of its last
/// digit, lies that close to a middle value: its exact value could then lie
/// on the middle's other side and so change which value is in the middle.
/// A rounded value further off keeps its place.
bool mayLieBeyond(const BigDecimal& value, const BigDecimal& middle)
{
    if (!value.isRounded())
        return false;
    // Of opposite signs, or beside a zero, they are further apart than that
    // unit unless equal; of one sign, their difference cannot overflow.
    if (value.isZero() || middle.isZero() || value.isNegative() != middle.isNegative())
        return value.compare(middle) == 0;
    constexpr int smallestUnit = -(BigDecimal::maximumExponent + BigDecimal::workingPrecision - 1);
    const int lastDigit
        = std::max(value.adjustedExponent() - (BigDecimal::workingPrecision - 1), smallestUnit);
    return abs(value - middle).compare(BigDecimal(1u).scaledByPowerOfTen(lastDigit)) <= 0;
}

/// The exponent of the largest power of ten that leaves every value whole.
int commonScale(std::span<const BigDecimal> values)
{
    int exponent = BigDecimal::maximumExponent;
    for (const BigDecimal& value : values)
        exponent = std::min(exponent, lastDigitExponent(value));
    return exponent;
}

/// Hands each value to visit as an integer on the values' common scale;
/// gives the scale's exponent.
template <typename Visit> int forEachScaled(std::span<const BigDecimal> values, Visit visit)
{
    const int exponent = commonScale(values);
    Integer scaled;
    for (const BigDecimal& value : values) {
        throwIfStopped();
        setScaled(scaled, value, exponent);
        visit(static_cast<mpz_srcptr>(scaled));
    }
    return exponent;
}

/// Sets sum to the sum of the values on their common scale; gives its exponent.
int setScaledSum(mpz_ptr sum, std::span<const BigDecimal> values)
{
    return forEachScaled(values, [&](mpz_srcptr value) { mpz_add(sum, sum, value); });
}

BigDecimal roundedSum(std::span<const BigDecimal> values)
{
    Integer sum;
    const int exponent = setScaledSum(sum, values);
    return inheritingRounding(toDecimal(sum, exponent), values);
}

std::vector<BigDecimal> partsOf(std::span<const BigComplex> values, BigDecimal BigComplex::*part)
{
    std::vector<BigDecimal> parts;
    parts.reserve(values.size());
    for (const BigComplex& value : values)
        parts.push_back(value.*part);
    return parts;
}

/// A complex product kept exactly: (re + im i) 10^exponent.
struct GaussianProduct {
    Integer re;
    Integer im;
    long exponent = 0;
};

/// Multiplies the product by a value, both parts on the value's own common scale.
void multiply(GaussianProduct& product, const BigComplex& value)
{
    Integer a;
    Integer b;
    const int exponent = setOnCommonScale(a, b, value.re, value.im);
    // (x + y i)(a + b i) = (x a - y b) + (x b + y a) i
    Integer re;
    Integer im;
    mpz_mul(re, product.re, a);
    mpz_submul(re, product.im, b);
    mpz_mul(im, product.re, b);
    mpz_addmul(im, product.im, a);
    mpz_swap(product.re, re);
    mpz_swap(product.im, im);
    product.exponent += exponent;
}

/// Sets deviations to n times the sum of the squared deviations of the n
/// values from their mean, n sum(a^2) - sum(a)^2 over the values as integers
/// a on their common scale; gives the exponent of its scale, twice theirs.
long setScaledSquaredDeviations(mpz_ptr deviations, std::span<const BigDecimal> values)
{
    Integer sum;
    Integer squares;
    const int exponent = forEachScaled(values, [&](mpz_srcptr value) {
        mpz_add(sum, sum, value);
        mpz_addmul(squares, value, value);
    });
    mpz_mul_ui(deviations, squares, values.size());
    mpz_submul(deviations, sum, sum);
    return 2L * exponent;
}

/// The variance over divisor, n - 1 or n, as an exact fraction of integers
/// on a scale of 10^exponent.
struct Variance {
    Integer numerator;
    Integer denominator;
    long exponent = 0;
};

void setVariance(Variance& variance, std::span<const BigDecimal> values, std::size_t divisor)
{
    variance.exponent = setScaledSquaredDeviations(variance.numerator, values);
    mpz_set_ui(variance.denominator, values.size());
    mpz_mul_ui(variance.denominator, variance.denominator, divisor);
}

BigDecimal roundedVariance(std::span<const BigDecimal> values, std::size_t divisor)
{
    Variance variance;
    setVariance(variance, values, divisor);
    return inheritingRounding(
        quotientToDecimal(variance.numerator, variance.denominator, variance.exponent), values);
}

BigDecimal roundedStandardDeviation(std::span<const BigDecimal> values, std::size_t divisor)
{
    Variance variance;
    setVariance(variance, values, divisor);
    return inheritingRounding(
        rootToDecimal(variance.numerator, variance.denominator, variance.exponent, 2), values);
}

/// The geometric and harmonic means are means of positive quantities.
void refuseNegativeValues(std::span<const BigDecimal> values)
{
    if (std::ranges::any_of(values, &BigDecimal::isNegative))
        throw NegativeValueException();
}

} // namespace

BigComplex sumOf(std::span<const BigComplex> values)
{
    return BigComplex(
        roundedSum(partsOf(values, &BigComplex::re)), roundedSum(partsOf(values, &BigComplex::im)));
}

BigComplex productOf(std::span<const BigComplex> values)
{
    GaussianProduct product;
    mpz_set_ui(product.re, 1);
    bool rounded = false;
    for (const BigComplex& value : values) {
        throwIfStopped();
        multiply(product, value);
        rounded = rounded || value.re.isRounded() || value.im.isRounded();
    }
    // Each part comes from every part of every value, as in a product of two.
    const BigDecimal re = toDecimal(product.re, product.exponent);
    const BigDecimal im = toDecimal(product.im, product.exponent);
    return BigComplex(
        re.markedRounded(re.isRounded() || rounded), im.markedRounded(im.isRounded() || rounded));
}

BigDecimal arithmeticMean(std::span<const BigDecimal> values)
{
    Integer sum;
    const int exponent = setScaledSum(sum, values);
    Integer count;
    mpz_set_ui(count, values.size());
    return inheritingRounding(quotientToDecimal(sum, count, exponent), values);
}

BigDecimal median(std::span<const BigDecimal> values)
{
    std::vector<BigDecimal> sorted(values.begin(), values.end());
    std::ranges::sort(
        sorted, [](const BigDecimal& a, const BigDecimal& b) { return a.compare(b) < 0; });
    const std::size_t count = sorted.size();
    const auto middle = std::span(sorted).subspan((count - 1) / 2, count % 2 == 1 ? 1 : 2);
    // The middle values carry their own marks, and the mean of two its rounding.
    const BigDecimal result = middle.size() == 1 ? middle[0] : arithmeticMean(middle);
    const bool mayTakeTheMiddle = std::ranges::any_of(values, [&](const BigDecimal& value) {
        return mayLieBeyond(value, middle.front()) || mayLieBeyond(value, middle.back());
    });
    return result.markedRounded(result.isRounded() || mayTakeTheMiddle);
}

BigDecimal sampleVariance(std::span<const BigDecimal> values)
{
    return roundedVariance(values, values.size() - 1);
}

BigDecimal populationVariance(std::span<const BigDecimal> values)
{
    return roundedVariance(values, values.size());
}

BigDecimal sampleStandardDeviation(std::span<const BigDecimal> values)
{
    return roundedStandardDeviation(values, values.size() - 1);
}

BigDecimal populationStandardDeviation(std::span<const BigDecimal> values)
{
    return roundedStandardDeviation(values, values.size());
}

BigDecimal geometricMean(std::span<const BigDecimal> values)
{
    refuseNegativeValues(values);
    Integer product;
    mpz_set_ui(product, 1);
    long exponent = 0;
    Integer coefficient;
    for (const BigDecimal& value : values) {
        throwIfStopped();
        if (value.isZero())
            return inheritingRounding(BigDecimal(), values);
        const int last = lastDigitExponent(value);
        setScaled(coefficient, value, last);
        mpz_mul(product, product, coefficient);
        exponent += last;
    }
    Integer one;
    mpz_set_ui(one, 1);
    return inheritingRounding(rootToDecimal(product, one, exponent, values.size()), values);
}

BigDecimal harmonicMean(std::span<const BigDecimal> values)
{
    refuseNegativeValues(values);
    if (std::ranges::any_of(values, &BigDecimal::isZero))
        throw HarmonicMeanOfZeroException();
    // With the values a 10^e, the mean is n 10^e / sum(1/a).
    Rational reciprocals;
    Rational reciprocal;
    const int exponent = forEachScaled(values, [&](mpz_srcptr value) {
        mpq_set_z(reciprocal, value);
        mpq_inv(reciprocal, reciprocal);
        mpq_add(reciprocals, reciprocals, reciprocal);
    });
    Integer numerator;
    mpz_mul_ui(numerator, mpq_denref(static_cast<mpq_srcptr>(reciprocals)), values.size());
    return inheritingRounding(
        quotientToDecimal(numerator, mpq_numref(static_cast<mpq_srcptr>(reciprocals)), exponent),
        values);
}

} // namespace OrvaneEngine
