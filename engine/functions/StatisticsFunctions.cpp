#include "StatisticsFunctions.h"

#include "EngineExceptions.h"
#include "ExactIntegers.h"
#include "ExactSums.h"
#include "StopFlag.h"

#include <algorithm>
#include <vector>

namespace OrvaneEngine {

namespace {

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

/// The gap beyond which terms stay apart in the exact sums that stand for a
/// product's part or a sum of values: any gap keeps the sums exact, and a
/// wide one keeps them few and short.
constexpr long termGap = 300;

std::vector<ScaledTerm> termsOf(std::span<const BigDecimal> values)
{
    std::vector<ScaledTerm> terms;
    terms.reserve(values.size());
    for (const BigDecimal& value : values) {
        throwIfStopped();
        terms.push_back(termOf(value));
    }
    return terms;
}

/// Sets sum to a stand-in for the sum of the terms that rounds as that sum
/// does once divided by divisor (and its root taken); gives its exponent.
long setSumForQuotient(mpz_ptr sum, std::span<const ScaledTerm> terms, mpz_srcptr divisor)
{
    return setStickySum(sum, terms, guardDigitsFor(divisor));
}

/// The exact sum of the terms, rounded once.
BigDecimal roundedSumOf(std::span<const ScaledTerm> terms)
{
    Integer sum;
    const long exponent = setStickySum(sum, terms, guardDigitsFor(1L));
    return toDecimal(sum, exponent);
}

BigDecimal roundedSum(std::span<const BigDecimal> values)
{
    if (std::optional<BigDecimal> sum = BigDecimal::exactSum(values))
        return *sum;
    return roundedSumOf(termsOf(values)).inheritingRounding(values);
}

std::vector<BigDecimal> partsOf(std::span<const BigComplex> values, BigDecimal BigComplex::*part)
{
    std::vector<BigDecimal> parts;
    parts.reserve(values.size());
    for (const BigComplex& value : values)
        parts.push_back(value.*part);
    return parts;
}

/// A complex product kept exactly, each part a sum of terms whose
/// magnitudes lie far apart: 1 + 1E-999999i to the tenth has a real part
/// with terms at 1 and near 1E-1999998, which on one scale would be an
/// integer of millions of digits.
struct GaussianProduct {
    std::vector<ScaledTerm> re;
    std::vector<ScaledTerm> im;
};

/// The terms times factor, negated where asked, appended to result.
void appendProducts(std::vector<ScaledTerm>& result, std::span<const ScaledTerm> terms,
    const ScaledTerm& factor, bool negated)
{
    for (const ScaledTerm& term : terms)
        result.push_back(product(term, factor, negated));
}

void multiply(GaussianProduct& product, const BigComplex& value)
{
    const ScaledTerm a = termOf(value.re);
    const ScaledTerm b = termOf(value.im);
    // (x + y i)(a + b i) = (x a - y b) + (x b + y a) i
    std::vector<ScaledTerm> re;
    appendProducts(re, product.re, a, false);
    appendProducts(re, product.im, b, true);
    std::vector<ScaledTerm> im;
    appendProducts(im, product.re, b, false);
    appendProducts(im, product.im, a, false);
    product.re = clusterSums(re, termGap);
    product.im = clusterSums(im, termGap);
}

/// The terms of n sum(a^2) - (sum a)^2, n times the sum of the squared
/// deviations from the mean: n a^2 for each value a, and -A B for each pair
/// of the values' cluster sums A and B, which make up (sum a)^2 exactly.
std::vector<ScaledTerm> squaredDeviationTerms(std::span<const BigDecimal> values)
{
    const std::vector<ScaledTerm> valueTerms = termsOf(values);
    std::vector<ScaledTerm> terms;
    for (const ScaledTerm& value : valueTerms) {
        ScaledTerm square = product(value, value);
        mpz_mul_ui(square.coefficient, square.coefficient, values.size());
        terms.push_back(std::move(square));
    }
    const std::vector<ScaledTerm> sums = clusterSums(valueTerms, termGap);
    for (const ScaledTerm& a : sums)
        for (const ScaledTerm& b : sums) {
            throwIfStopped();
            terms.push_back(product(a, b, true));
        }
    return terms;
}

/// The variance over divisor, n - 1 or n, as a fraction whose numerator
/// stands in for n times the sum of squared deviations, on a scale of
/// 10^exponent, and whose denominator is n divisor.
struct Variance {
    Integer numerator;
    Integer denominator;
    long exponent = 0;
};

void setVariance(Variance& variance, std::span<const BigDecimal> values, std::size_t divisor)
{
    mpz_set_ui(variance.denominator, values.size());
    mpz_mul_ui(variance.denominator, variance.denominator, divisor);
    variance.exponent = setSumForQuotient(
        variance.numerator, squaredDeviationTerms(values), variance.denominator);
}

BigDecimal roundedVariance(std::span<const BigDecimal> values, std::size_t divisor)
{
    Variance variance;
    setVariance(variance, values, divisor);
    return quotientToDecimal(variance.numerator, variance.denominator, variance.exponent)
        .inheritingRounding(values);
}

BigDecimal roundedStandardDeviation(std::span<const BigDecimal> values, std::size_t divisor)
{
    Variance variance;
    setVariance(variance, values, divisor);
    return rootToDecimal(variance.numerator, variance.denominator, variance.exponent, 2)
        .inheritingRounding(values);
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
    product.re.push_back(termOf(BigDecimal(1u)));
    bool rounded = false;
    for (const BigComplex& value : values) {
        throwIfStopped();
        multiply(product, value);
        rounded = rounded || value.re.isRounded() || value.im.isRounded();
    }
    // Each part comes from every part of every value, as in a product of two.
    const BigDecimal re = roundedSumOf(product.re);
    const BigDecimal im = roundedSumOf(product.im);
    return BigComplex(
        re.markedRounded(re.isRounded() || rounded), im.markedRounded(im.isRounded() || rounded));
}

BigDecimal arithmeticMean(std::span<const BigDecimal> values)
{
    // The one rounding is the division's, of the exact sum.
    if (std::optional<BigDecimal> sum = BigDecimal::exactSum(values))
        return (*sum / BigDecimal(static_cast<unsigned int>(values.size())))
            .inheritingRounding(values);
    Integer count;
    mpz_set_ui(count, values.size());
    Integer sum;
    const long exponent = setSumForQuotient(sum, termsOf(values), count);
    return quotientToDecimal(sum, count, exponent).inheritingRounding(values);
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
            return BigDecimal().inheritingRounding(values);
        const int last = lastDigitExponent(value);
        setScaled(coefficient, value, last);
        mpz_mul(product, product, coefficient);
        exponent += last;
    }
    Integer one;
    mpz_set_ui(one, 1);
    return rootToDecimal(product, one, exponent, values.size()).inheritingRounding(values);
}

BigDecimal harmonicMean(std::span<const BigDecimal> values)
{
    refuseNegativeValues(values);
    if (std::ranges::any_of(values, &BigDecimal::isZero))
        throw HarmonicMeanOfZeroException();
    // With the values c 10^e and L the least common multiple of their
    // coefficients, sum(1/a) = sum((L/c) 10^-e) / L, a sum of integer terms,
    // and the mean is n L over that sum.
    std::vector<ScaledTerm> reciprocals = termsOf(values);
    Integer multiple;
    mpz_set_ui(multiple, 1);
    for (const ScaledTerm& term : reciprocals)
        mpz_lcm(multiple, multiple, term.coefficient);
    for (ScaledTerm& term : reciprocals) {
        throwIfStopped();
        mpz_divexact(term.coefficient, multiple, term.coefficient);
        term.exponent = -term.exponent;
    }
    Integer numerator;
    mpz_mul_ui(numerator, multiple, values.size());
    // The mean falls as the sum grows: a value at which its rounding changes
    // is numerator / g for g a multiple of half a unit in the mean's last
    // place, and with the sum's stand-in V = C 10^e, V g - numerator is a
    // multiple of 10^min(e + u - 1, 0). Guard digits past those of the
    // numerator keep every such value but V itself further from V than the
    // stand-in and the sum, as for a quotient (see setStickySum).
    Integer sum;
    const long exponent = setStickySum(sum, reciprocals, guardDigitsFor(numerator));
    return quotientToDecimal(numerator, sum, -exponent).inheritingRounding(values);
}

} // namespace OrvaneEngine
