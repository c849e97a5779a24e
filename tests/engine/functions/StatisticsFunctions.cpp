/*
 * Checks two things about each statistics result: its number and whether it carries the rounded
 * mark. The first test hands a table of labelled lambdas to a helper, which runs each one and
 * compares both against the row's expectations. The second examines the real and imaginary parts
 * of complex sums and products separately. Rounded inputs are made with markedRounded(), so a
 * value as short as 2 can carry the mark while its digits stay the same.
 */
#include "StatisticsFunctions.h"
#include "EngineTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace OrvaneEngine;
using namespace OrvaneEngineTest;

namespace {

using Values = std::vector<BigDecimal>;

// Rounded half-up to 136 digits by Python's decimal module.
const char* const fiveThirds
    = "1.66666666666666666666666666666666666666666666666666666666666666666666"
      "6666666666666666666666666666666666666666666666666666666666666666667";
const char* const rootOfFiveThirds
    = "1.290994448735805628393088466594133203610973901763863608862524588704494363978993011173095792"
      "286224505972100735620316549004396513479721217";
const char* const rootOfTwo
    = "1.414213562373095048801688724209698078569671875376948073176679737990732478462107038850387534"
      "327641572735013846230912297024924836055850737";
const char* const twelveSevenths
    = "1.714285714285714285714285714285714285714285714285714285714285714285714285714285714285714285"
      "714285714285714285714285714285714285714285714";

struct Row {
    const char* label;
    // Deferred so that the computation runs inside the helper's loop, under its own label, and not
    // while the table is being built.
    std::function<BigDecimal()> compute;
    /// The exact value of the result, all its digits.
    const char* value;
    // The mark expected on the result; it is independent of the digits, so a plain 3 may need to
    // be marked.
    bool rounded;
};

void expectRows(const std::vector<Row>& rows)
{
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        const BigDecimal result = row.compute();
        // Compares numbers, not text, and apart from the mark: the unmarked 3 parsed from a row
        // must equal a marked 3. A mismatch doesn't stop the later rows.
        EXPECT_EQ(result.compare(BigDecimal(row.value)), 0) << result.toString();
        EXPECT_EQ(result.isRounded(), row.rounded);
    }
}

} // namespace

// Whether a statistic was rounded cannot be seen in its digits, yet the
// integer functions refuse a rounded value from 1E+136 on: an exact result
// must stay unmarked, an inexact one and one from a rounded value marked.
TEST(StatisticsFunctions, AResultIsMarkedRoundedOnlyWhereItLostDigitsOrCameFromARoundedValue)
{
    // The lambdas capture this by reference, which holds because they all run before expectRows
    // returns.
    const BigDecimal roundedTwo = BigDecimal(2u).markedRounded();
    expectRows({
        { "mean 2",
            [] {
                return arithmeticMean(Values { 1u, 2u, 3u });
            },
            "2", false },
        { "mean 5/3",
            [] {
                return arithmeticMean(Values { 1u, 2u, 2u });
            },
            fiveThirds, true },
        { "mean of a rounded 2",
            [&] {
                return arithmeticMean(Values { roundedTwo, 4u });
            },
            "3", true },
        { "sum of 136 digits",
            [] {
                // 1E+135 already has 136 digits, so adding 1 changes the last of them and nothing
                // is lost.
                return sumOf(std::vector<BigComplex> { "1E+135"_dec, BigDecimal(1u) }).re;
            },
            "10000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
            "00000000000000000000000000000000000000000000000001",
            false },
        { "sum of 137 digits",
            [] {
                // One digit more than fits: the added 1 falls off the end, leaving 1E+136 with
                // only the mark to tell of it.
                return sumOf(std::vector<BigComplex> { "1E+136"_dec, BigDecimal(1u) }).re;
            },
            "1E+136", true },
        { "pvar 5/4",
            [] {
                // The mean is 2.5 and the squared deviations add up to 5; 5/4 ends, whereas the
                // sample variance below divides by 3 and does not.
                return populationVariance(Values { 1u, 2u, 3u, 4u });
            },
            "1.25", false },
        { "var 5/3",
            [] {
                return sampleVariance(Values { 1u, 2u, 3u, 4u });
            },
            fiveThirds, true },
        { "pstdev 2",
            [] {
                // The squared deviations from the mean 5 add up to 32, and 32/8 = 4 has an exact
                // root, so taking a root must not mark by itself.
                return populationStandardDeviation(Values { 2u, 4u, 4u, 4u, 5u, 5u, 7u, 9u });
            },
            "2", false },
        { "stdev sqrt(5/3)",
            [] {
                return sampleStandardDeviation(Values { 1u, 2u, 3u, 4u });
            },
            rootOfFiveThirds, true },
        { "geomean 4",
            [] {
                return geometricMean(Values { 2u, 8u });
            },
            "4", false },
        { "geomean sqrt(2)",
            [] {
                return geometricMean(Values { 1u, 2u });
            },
            rootOfTwo, true },
        { "harmean 1",
            [] {
                return harmonicMean(Values { 1u, 1u });
            },
            "1", false },
        { "harmean 12/7",
            [] {
                // 3 / (1 + 1/2 + 1/4) = 12/7, which never ends in decimal.
                return harmonicMean(Values { 1u, 2u, 4u });
            },
            twelveSevenths, true },
        // A rounded value away from the middle keeps its side of it.
        { "median beside a rounded value",
            [&] {
                return median(Values { 5u, roundedTwo, 9u });
            },
            "5", false },
        { "median of a rounded middle value",
            [&] {
                return median(Values { 1u, roundedTwo, 9u });
            },
            "2", true },
        { "median with a rounded middle value of two",
            [&] {
                // The middle pair is 2 and 4, and the mark of the 2 passes to their mean.
                return median(Values { 1u, roundedTwo, 4u, 9u });
            },
            "3", true },
        // One within a unit of its last digit may stand for a value beyond the middle.
        { "median beside an equal rounded value",
            [&] {
                return median(Values { 2u, roundedTwo, 9u });
            },
            "2", true },
        { "median two units of the last digit above a rounded value",
            [] {
                // Just below 2, the last of 136 digits is worth 1E-135. Two such units away, the
                // rounded value cannot stand for one above 2, so the exact 2 stays the middle.
                const BigDecimal belowTwo = (BigDecimal(2u) - "2E-135"_dec).markedRounded();
                return median(Values { 2u, belowTwo, 9u });
            },
            "2", false },
        { "median a unit of the last digit above a rounded value",
            [] {
                // At one unit the order against 2 is no longer certain, so the mean of 2 and 9 is
                // marked although both are exact.
                const BigDecimal belowTwo = (BigDecimal(2u) - "1E-135"_dec).markedRounded();
                return median(Values { 2u, belowTwo, 9u, 10u });
            },
            "5.5", true },
        { "median of opposite signs beside a rounded value",
            [] {
                // The outer values lie 1E+1000000 apart, a larger exponent than either has; the
                // spread must not disturb the exact middle 0.
                return median(Values { "-1E+999999"_dec, "9E+999999"_dec.markedRounded(), 0u });
            },
            "0", false },
        { "median 7/2",
            [] {
                return median(Values { 4u, 3u });
            },
            "3.5", false },
    });
}

// A part of a sum comes from that part of the values only; a part of a
// product from both parts of every value, as the operators have it.
TEST(StatisticsFunctions, ComplexPartsAreMarkedAsTheOperatorsMarkThem)
{
    const BigComplex roundedOne(BigDecimal(1u).markedRounded());
    // The values are a marked 1 and an exact i, so the mark enters through a real part only.
    const std::vector<BigComplex> values { roundedOne, BigComplex(BigDecimal(), 1u) };
    const BigComplex sum = sumOf(values);
    EXPECT_TRUE(sum.re.isRounded());
    EXPECT_FALSE(sum.im.isRounded());
    const BigComplex product = productOf(values);
    EXPECT_TRUE(product.re.isZero());
    EXPECT_EQ(product.im.compare(BigDecimal(1u)), 0);
    // The imaginary part is 1*1 + 0*0, whose first factor is the marked 1.
    EXPECT_TRUE(product.im.isRounded());
    // (1+i)(1+i) = 2i, with the real part cancelling as 1 - 1; exact factors must leave both parts
    // unmarked.
    const BigComplex exact
        = productOf(std::vector<BigComplex> { BigComplex(1u, 1u), BigComplex(1u, 1u) });
    EXPECT_TRUE(exact.re.isZero());
    EXPECT_EQ(exact.im.compare(BigDecimal(2u)), 0);
    EXPECT_FALSE(exact.re.isRounded());
    EXPECT_FALSE(exact.im.isRounded());
}
