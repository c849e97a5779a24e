/*
 * Holds the tables of UnitConversion and its convert function against an independent list of units
 * and sizes kept here. The sizes are exact quotients, from which sizeQuotient derives the factor a
 * pair of units must have; ids link the engine's rows to that list, while convert is called with
 * names. The first tests settle which rows exist and in what order, and the later ones walk those
 * rows through rowsOf, compare known conversions, and check which requests must throw.
 */
#include "EngineTestSupport.h"
#include "OrvaneEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <span>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

using namespace OrvaneEngine;
using namespace OrvaneEngineTest;

namespace {

// One unit as the tests expect it. The rows below stand in menu order and are compared index by
// index, so they must not be sorted by id: k, with id 28, comes before c and f, with 26 and 27.
struct UnitRow {
    const wchar_t* name;
    int id;
    int category;
    // The size in metres, grams, seconds or metres per second, as the exact
    // quotient numerator / denominator; temperatures have none.
    const char* numerator;
    // Kept apart from the numerator because the quotient may have no finite decimal form: km/h is
    // 1000 / 3600 = 0.2777... metres per second.
    const char* denominator;
};

// The pound and the ounce are the international 453.59237 g and 28.349523125 g.
const std::vector<UnitRow> expectedUnits = {
    { L"mil", 1, Length, "0.0000254", "1" },
    { L"in", 2, Length, "0.0254", "1" },
    { L"ft", 3, Length, "0.3048", "1" },
    { L"yd", 4, Length, "0.9144", "1" },
    { L"mi", 5, Length, "1609.344", "1" },
    { L"micron", 6, Length, "0.000001", "1" },
    { L"mm", 7, Length, "0.001", "1" },
    { L"cm", 8, Length, "0.01", "1" },
    { L"m", 9, Length, "1", "1" },
    { L"km", 10, Length, "1000", "1" },
    { L"lb", 11, Weight, "453.59237", "1" },
    { L"oz", 12, Weight, "28.349523125", "1" },
    { L"g", 13, Weight, "1", "1" },
    { L"kg", 14, Weight, "1000", "1" },
    { L"micros", 15, Time, "0.000001", "1" },
    { L"ms", 16, Time, "0.001", "1" },
    { L"s", 17, Time, "1", "1" },
    { L"min", 18, Time, "60", "1" },
    { L"h", 19, Time, "3600", "1" },
    { L"d", 20, Time, "86400", "1" },
    { L"mi/h", 21, Speed, "1609.344", "3600" },
    { L"m/s", 22, Speed, "1", "1" },
    { L"ft/h", 23, Speed, "0.3048", "3600" },
    { L"km/h", 24, Speed, "1000", "3600" },
    { L"knot", 25, Speed, "1852", "3600" },
    { L"k", 28, Temperature, nullptr, nullptr },
    { L"c", 26, Temperature, nullptr, nullptr },
    { L"f", 27, Temperature, nullptr, nullptr },
};

/// The expected unit with that id.
const UnitRow& unitWithId(int id)
{
    const auto found = std::find_if(expectedUnits.begin(), expectedUnits.end(),
        [&](const UnitRow& unit) { return unit.id == id; });
    // An id that appears in an engine table but not in the list above ends the test with that id
    // in the message, instead of reading past the last row.
    if (found == expectedUnits.end())
        throw std::out_of_range("no unit with id " + std::to_string(id));
    return *found;
}

/// size(from) / size(to), rounded once to the working precision: both
/// products are exact, so only the division rounds.
BigDecimal sizeQuotient(const UnitRow& from, const UnitRow& to)
{
    // Cross-multiplying avoids rounding each size on its own. For mi/h to ft/h it gives (1609.344
    // * 3600) / (3600 * 0.3048) = 5793638.4 / 1097.28 = 5280. Temperatures must not be passed,
    // since their strings are null.
    return (BigDecimal(from.numerator) * BigDecimal(to.denominator))
        / (BigDecimal(from.denominator) * BigDecimal(to.numerator));
}

/// The records before the terminating one (from = 0), if the table has one;
/// a terminating record must be the last.
template <class Record> std::span<const Record> rowsOf(std::span<const Record> table)
{
    // Zero can mark the end because unit ids start at 1. When no record has it, the search gives
    // the end of the table and all the rows are kept.
    const auto end = std::find_if(
        table.begin(), table.end(), [](const Record& record) { return record.from == 0; });
    // Rows behind a terminator would be cut off below and escape the tests, so they are reported
    // here.
    EXPECT_TRUE(end == table.end() || end + 1 == table.end()) << "records after the terminator";
    return table.first(static_cast<std::size_t>(end - table.begin()));
}

} // namespace

TEST(UnitConversion, CategoryCodes)
{
    // Numbering starts at 1 because category 0 belongs to the terminating record of the unit
    // table.
    EXPECT_EQ(Length, 1);
    EXPECT_EQ(Weight, 2);
    EXPECT_EQ(Time, 3);
    EXPECT_EQ(Speed, 4);
    EXPECT_EQ(Temperature, 5);
}

TEST(UnitConversion, UnitTableListsTheUnitsInMenuOrder)
{
    const std::span<const UnitInfo> units = UnitConversion::units();
    // Guards the indexing below. The table may be longer here, since it also has a terminating
    // record; the next test fixes the exact size.
    ASSERT_GE(units.size(), expectedUnits.size());
    for (std::size_t index = 0; index < expectedUnits.size(); ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(units[index].name, expectedUnits[index].name);
        EXPECT_EQ(units[index].id, expectedUnits[index].id);
        EXPECT_EQ(units[index].category, expectedUnits[index].category);
    }
}

TEST(UnitConversion, UnitTableEndsWithTheTerminatingRecord)
{
    const std::span<const UnitInfo> units = UnitConversion::units();
    // Asserted before back() is used, so the record examined is the one right behind the last
    // expected unit.
    ASSERT_EQ(units.size(), expectedUnits.size() + 1);
    EXPECT_EQ(units.back().name, L"");
    EXPECT_EQ(units.back().id, 0);
    EXPECT_EQ(units.back().category, 0);
}

TEST(UnitConversion, FactorTableHasOneRowPerPairOfUnitsOfACategory)
{
    const std::span<const UnitFactor> factors = rowsOf(UnitConversion::factors());
    // One row for each unordered pair within a category: 10 lengths give 45, 4 weights 6, 6 times
    // 15 and 5 speeds 10, together 76. Temperatures have no factor rows.
    EXPECT_EQ(factors.size(), 76u);
    std::map<std::pair<int, int>, int> rowsPerPair;
    for (const UnitFactor& row : factors)
        ++rowsPerPair[std::minmax(row.from, row.to)];
    for (const UnitRow& a : expectedUnits) {
        for (const UnitRow& b : expectedUnits) {
            // Skips a unit paired with itself and the second ordering of each pair, then pairs
            // across categories and temperatures.
            if (a.id >= b.id || a.category != b.category || a.category == Temperature)
                continue;
            SCOPED_TRACE(::testing::PrintToString(std::wstring(a.name) + L" and " + b.name));
            // A missing pair is created with the count 0 and so fails. As there are 76 expected
            // pairs and 76 rows, one row for each leaves no room for a row between categories.
            EXPECT_EQ(rowsPerPair[std::minmax(a.id, b.id)], 1);
        }
    }
}

TEST(UnitConversion, EveryFactorIsTheQuotientOfTheSizesFromLargerToSmaller)
{
    for (const UnitFactor& row : rowsOf(UnitConversion::factors())) {
        SCOPED_TRACE(std::to_string(row.from) + " -> " + std::to_string(row.to));
        const UnitRow& from = unitWithId(row.from);
        const UnitRow& to = unitWithId(row.to);
        EXPECT_EQ(from.category, to.category);
        // Must stop the test, not just report: sizeQuotient would build a BigDecimal from the null
        // size of a temperature.
        ASSERT_NE(from.category, Temperature);
        // A factor above 1 means that the from unit is the larger one, the direction the next test
        // depends on.
        EXPECT_GT(row.factor.compare(1u), 0);
        EXPECT_TRUE(equalValues(row.factor, sizeQuotient(from, to)));
    }
}

TEST(UnitConversion, LargerToSmallerMultipliesAndTheOtherWayDivides)
{
    // Negative and fractional, so that both sign and fraction have to survive. With the factor
    // 1.609344, -2.5 mi must become -4.02336 km.
    const BigDecimal value("-2.5");
    for (const UnitFactor& row : rowsOf(UnitConversion::factors())) {
        const std::wstring from = unitWithId(row.from).name;
        const std::wstring to = unitWithId(row.to).name;
        SCOPED_TRACE(::testing::PrintToString(from + L" and " + to));
        EXPECT_TRUE(equalValues(UnitConversion::convert(value, from, to), value * row.factor));
        // The way back has to divide by the stored factor. Multiplying by a reciprocal would round
        // twice: with the factor 12, 1/12 is already inexact before the value comes in.
        EXPECT_TRUE(equalValues(UnitConversion::convert(value, to, from), value / row.factor));
    }
}

TEST(UnitConversion, TemperatureFunctionsInTableOrder)
{
    // Ordered by source id and then by target id. Unlike the factors, each direction has its own
    // row, because temperature scales differ by an offset as well as a ratio.
    const std::vector<std::pair<int, int>> expected = {
        { 26, 27 },
        { 26, 28 },
        { 27, 26 },
        { 27, 28 },
        { 28, 26 },
        { 28, 27 },
    };
    std::vector<std::pair<int, int>> actual;
    for (const UnitFunction& row : rowsOf(UnitConversion::functions()))
        actual.emplace_back(row.from, row.to);
    EXPECT_EQ(actual, expected);
}

TEST(UnitConversion, KnownConversions)
{
    // Exactly compares values. To50Digits is for results without a short decimal form and compares
    // the text of toString, which has 50 significant digits.
    enum Match { Exactly, To50Digits };
    struct Row {
        const char* value;
        const wchar_t* from;
        const wchar_t* to;
        const char* expected;
        Match match;
    };
    // The temperature rows include points that expose a lost offset: -40 is the same in c and f,
    // and 0 f is (0 - 32) * 5/9 + 273.15 = 255.3722... k.
    const std::vector<Row> rows = {
        { "1", L"mi", L"km", "1.609344", Exactly },
        { "1", L"km", L"mi", "0.62137119223733396961743418436331822158593812137119", To50Digits },
        { "1", L"ft", L"m", "0.3048", Exactly },
        { "1", L"m", L"ft", "3.2808398950131233595800524934383202099737532808399", To50Digits },
        { "1", L"ft", L"mm", "304.8", Exactly },
        { "2", L"km", L"m", "2000", Exactly },
        { "1", L"lb", L"oz", "16", Exactly },
        { "1", L"oz", L"lb", "0.0625", Exactly },
        { "1", L"lb", L"g", "453.59237", Exactly },
        { "1", L"oz", L"g", "28.349523125", Exactly },
        { "1", L"kg", L"lb", "2.2046226218487758072297380134502703385420702733602", To50Digits },
        { "1", L"kg", L"oz", "35.273961949580412915675808215204325416673124373763", To50Digits },
        { "1", L"g", L"lb", "0.0022046226218487758072297380134502703385420702733602", To50Digits },
        { "1", L"mi/h", L"ft/h", "5280", Exactly },
        { "1", L"m/s", L"ft/h", "11811.023622047244094488188976377952755905511811024", To50Digits },
        { "1", L"m/s", L"km/h", "3.6", Exactly },
        { "1", L"knot", L"km/h", "1.852", Exactly },
        { "1", L"m/s", L"knot", "1.9438444924406047516198704103671706263498920086393", To50Digits },
        { "90", L"min", L"h", "1.5", Exactly },
        { "1", L"d", L"min", "1440", Exactly },
        { "1", L"d", L"micros", "86400000000", Exactly },
        { "100", L"c", L"f", "212", Exactly },
        { "-40", L"c", L"f", "-40", Exactly },
        { "37", L"c", L"f", "98.6", Exactly },
        { "0", L"c", L"k", "273.15", Exactly },
        { "32", L"f", L"c", "0", Exactly },
        { "212", L"f", L"c", "100", Exactly },
        { "100", L"f", L"c", "37.777777777777777777777777777777777777777777777778", To50Digits },
        { "32", L"f", L"k", "273.15", Exactly },
        { "0", L"f", L"k", "255.37222222222222222222222222222222222222222222222", To50Digits },
        { "0", L"k", L"c", "-273.15", Exactly },
        { "373.15", L"k", L"c", "100", Exactly },
        { "0", L"k", L"f", "-459.67", Exactly },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.value
            + ::testing::PrintToString(std::wstring(L"[") + row.from + L"->" + row.to + L"]"));
        // Declared before the macro because the comparisons after it need the result.
        BigDecimal actual;
        ASSERT_NO_THROW(actual = UnitConversion::convert(BigDecimal(row.value), row.from, row.to));
        if (row.match == Exactly)
            EXPECT_TRUE(equalValues(actual, BigDecimal(row.expected)));
        else
            EXPECT_EQ(actual.toString(), row.expected);
    }
}

TEST(UnitConversion, UnknownNamesAndPairsAreRefused)
{
    // A unit is not convertible to itself, even when its name is known, and neither are units of
    // different categories. Names must match to the character: upper case, a plural s, a trailing
    // blank or an empty name is refused on either side.
    const std::vector<std::pair<const wchar_t*, const wchar_t*>> pairs = {
        { L"km", L"km" },
        { L"c", L"c" },
        { L"km", L"kg" },
        { L"lb", L"h" },
        { L"c", L"s" },
        { L"k", L"km" },
        { L"m/s", L"s" },
        { L"kms", L"mi" },
        { L"mi", L"kms" },
        { L"KM", L"mi" },
        { L"", L"m" },
        { L"m", L"" },
        { L"m/h", L"km/h" },
        { L"mm ", L"m" },
    };
    for (const auto& pair : pairs)
        EXPECT_TRUE(throwsExactly(typeid(UnknownUnitConversionException),
            [&] { UnitConversion::convert(1u, pair.first, pair.second); }))
            << ::testing::PrintToString(pair.first) << " -> "
            << ::testing::PrintToString(pair.second);
}

TEST(UnitConversion, LargestValueInMicronsOverflows)
{
    // A 9 and 135 more nines make 136 digits, with the exponent 999999.
    const BigDecimal largest(("9." + std::string(135, '9') + "E+999999").c_str());
    // Even the smallest of these factors, 1000000 for m to micron, lifts the result past that
    // exponent.
    for (const wchar_t* from : { L"m", L"km", L"mi" })
        EXPECT_TRUE(throwsExactly(typeid(OverflowException), [&] {
            UnitConversion::convert(largest, from, L"micron");
        })) << ::testing::PrintToString(from);
}
