#pragma once

#include "BigComplex.h"

#include <span>

namespace OrvaneEngine {

// Statistics of lists of values. Each result comes from the exact value of
// the list, formed in GMP's integers and fractions, rounded once, half-up,
// to 136 digits (a root correctly rounded); one beyond the exponent range
// throws OverflowException or UnderflowException. A result counts as
// rounded where that rounding was inexact or a value it came from was
// rounded. The lists are never empty.

/// The sum, each part exactly.
BigComplex sumOf(std::span<const BigComplex> values);
/// The product, each part exactly.
BigComplex productOf(std::span<const BigComplex> values);

/// The sum divided by the number of values.
BigDecimal arithmeticMean(std::span<const BigDecimal> values);
/// The middle value of the sorted list, or the mean of the two middle ones;
/// marked rounded where a middle value was, or where a rounded value lies
/// within a unit of its last digit of one, so that which is in the middle
/// is not known.
BigDecimal median(std::span<const BigDecimal> values);

/// The squared deviations from the mean, summed and divided by one less
/// than the number of values (two or more): the variance of a sample.
BigDecimal sampleVariance(std::span<const BigDecimal> values);
/// The squared deviations from the mean, summed and divided by the number of values.
BigDecimal populationVariance(std::span<const BigDecimal> values);
/// The square roots of the variances.
BigDecimal sampleStandardDeviation(std::span<const BigDecimal> values);
BigDecimal populationStandardDeviation(std::span<const BigDecimal> values);

/// The n-th root of the product of n values, 0 if one is 0;
/// NegativeValueException for a negative value.
BigDecimal geometricMean(std::span<const BigDecimal> values);
/// n divided by the sum of the reciprocals of n values; NegativeValueException
/// for a negative value, HarmonicMeanOfZeroException for a 0.
BigDecimal harmonicMean(std::span<const BigDecimal> values);

} // namespace OrvaneEngine
