#include "DecimalRounding.h"

#include "EngineExceptions.h"
#include "EngineTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <typeindex>
#include <vector>

using namespace OrvaneEngine;
using namespace OrvaneEngineTest;

// The expected roundings are Python decimal's quantize with ROUND_HALF_UP,
// which takes ties away from zero, and its to_integral_value with
// ROUND_DOWN for trunc; frac is x - trunc(x) worked by hand.

namespace {

struct RoundingRow {
    const char* value;
    const char* places;
    const char* expected;
};

void expectRoundings(const std::vector<RoundingRow>& rows)
{
    for (const RoundingRow& row : rows)
        EXPECT_TRUE(equalValues(
            roundToPlaces(BigDecimal(row.value), BigDecimal(row.places)), BigDecimal(row.expected)))
            << "round(" << row.value << "; " << row.places << ")";
}

struct ValueRow {
    const char* value;
    const char* expected;
};

/// Checks each value and that it is negative just where the expected one is:
/// a zero from a negative x must not read as negative.
void expectSignedValues(
    const char* name, BigDecimal (*function)(const BigDecimal&), const std::vector<ValueRow>& rows)
{
    for (const ValueRow& row : rows) {
        const BigDecimal value = function(BigDecimal(row.value));
        const BigDecimal expected(row.expected);
        EXPECT_TRUE(equalValues(value, expected)) << name << ' ' << row.value;
        EXPECT_EQ(value.isNegative(), expected.isNegative()) << name << ' ' << row.value;
    }
}

} // namespace

TEST(DecimalRounding, TruncDropsTheFractionTowardZero)
{
    expectSignedValues("trunc", trunc,
        {
            { "2.5", "2" },
            { "2.7", "2" },
            { "-2.5", "-2" },
            { "-2.7", "-2" },
            { "0.999", "0" },
            { "-0.5", "0" },
            { "7", "7" },
            { "-3", "-3" },
            { "1E+3", "1000" },
        });
}

TEST(DecimalRounding, FracKeepsTheSignOfX)
{
    expectSignedValues("frac", frac,
        {
            { "2.25", "0.25" },
            { "-2.25", "-0.25" },
            { "-0.5", "-0.5" },
            { "0.125", "0.125" },
            { "7", "0" },
            { "-7", "0" },
            { "1E+3", "0" },
        });
}

TEST(DecimalRounding, RoundTakesTiesAwayFromZeroOnBothSides)
{
    expectRoundings({
        { "2.5", "0", "3" },
        { "-2.5", "0", "-3" },
        { "0.5", "0", "1" },
        { "-0.5", "0", "-1" },
        { "2.4", "0", "2" },
        { "-1.5", "0", "-2" },
        { "-2.4", "0", "-2" },
        { "-0.4", "0", "0" },
        { "123456.999", "0", "123457" },
        { "1E+3", "0", "1000" },
        { "-0.125", "2", "-0.13" },
        { "-1.005", "2", "-1.01" },
        { "-2.675", "2", "-2.68" },
        { "-0.05", "1", "-0.1" },
        { "-0.45", "1", "-0.5" },
        { "-25", "-1", "-30" },
        { "-1234.5", "-2", "-1200" },
    });
}

// Digits lie between 10^-1000134 and 10^999999, and round counts the places
// as 1100000 in either direction beyond that: further changes nothing more.
TEST(DecimalRounding, RoundClampsItsPlacesBeyondTheReachOfAnyDigit)
{
    expectRoundings({
        { "1E-1000134", "1000134", "1E-1000134" },
        { "1E-1000134", "1100000", "1E-1000134" },
        { "1E-1000134", "1100001", "1E-1000134" },
        { "-5E-1000134", "1000133", "-1E-1000133" },
        { "-1E-1000134", "1E+100", "-1E-1000134" },
        { "-2.5", "1E+100", "-2.5" },
        { "4E+999999", "-1000000", "0" },
        { "-4.99E+999999", "-1000000", "0" },
        { "5E+999999", "-1000001", "0" },
        { "-9E+999999", "-1100000", "0" },
        { "-9E+999999", "-1100001", "0" },
        { "9E+999999", "-1E+100", "0" },
    });
}

TEST(DecimalRounding, RoundRefusesFractionalPlacesAndATieBeyondTheRange)
{
    struct Row {
        const char* value;
        const char* places;
        std::type_index expected;
    };
    const std::vector<Row> rows = {
        { "2.5", "0.5", typeid(InvalidArgumentException) },
        { "2.5", "-1E-100", typeid(InvalidArgumentException) },
        // Half of 10^1000000 rounds up to it, beyond the largest decimal.
        { "5E+999999", "-1000000", typeid(OverflowException) },
        { "-5E+999999", "-1000000", typeid(OverflowException) },
    };
    for (const Row& row : rows)
        EXPECT_TRUE(throwsExactly(
            row.expected, [&] { roundToPlaces(BigDecimal(row.value), BigDecimal(row.places)); }))
            << "round(" << row.value << "; " << row.places << ")";
}
