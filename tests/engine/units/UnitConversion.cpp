/*
 * Checks the table of units and the conversions between them. Some tests walk
 * UnitConversion::units() for its order, grouping and names, or combine its entries through
 * pairsOfUnits; others give convert fixed names and worked values. Units convert within their
 * category but not to themselves, and a refused pair ends in UnknownUnitConversionException
 * whether its names are unknown, equal or of different categories. A result too large for a
 * decimal is reported apart from that, by OverflowException.
 */
#include "EngineTestSupport.h"
#include "OrvaneEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using namespace OrvaneEngine;
using namespace OrvaneEngineTest;

namespace {

// toString without options gives up to 50 significant digits, which the To50Digits rows rely on;
// with 136 an error in the last places shows as well.
std::string text136(const BigDecimal& value)
{
    return value.toString({ .precision = 136 });
}

/// Every ordered pair of distinct units, split by whether they share a category.
std::vector<std::pair<const Unit*, const Unit*>> pairsOfUnits(bool sameCategory)
{
    // Both orders of a pair are listed, so conversions are tried each way. Units are told apart by
    // address and kept as pointers, which needs units() to hand out the same lasting storage at
    // every call.
    std::vector<std::pair<const Unit*, const Unit*>> pairs;
    for (const Unit& from : UnitConversion::units())
        for (const Unit& to : UnitConversion::units())
            if (&from != &to && (from.category == to.category) == sameCategory)
                pairs.emplace_back(&from, &to);
    return pairs;
}

/// Writes a conversion as it is typed, for failure messages.
std::string conversionText(std::wstring_view from, std::wstring_view to)
{
    // PrintToString turns the wide text into the narrow string that SCOPED_TRACE and the failure
    // messages take.
    return ::testing::PrintToString(
        std::wstring(L"[") + std::wstring(from) + L"->" + std::wstring(to) + L"]");
}

} // namespace

// A unit added to the menu needs its published definition in
// cli/unit_conversions.py as well, which checks every conversion's digits.
TEST(UnitConversion, MenuListsTheUnitsInTheOrderUsersKnow)
{
    const std::vector<std::wstring> expected = { L"mil", L"in", L"ft", L"yd", L"mi", L"micron",
        L"mm", L"cm", L"m", L"km", L"lb", L"oz", L"g", L"kg", L"micros", L"ms", L"s", L"min", L"h",
        L"d", L"mi/h", L"m/s", L"ft/h", L"km/h", L"knot", L"k", L"c", L"f" };
    std::vector<std::wstring> names;
    for (const Unit& unit : UnitConversion::units())
        names.emplace_back(unit.name);
    EXPECT_EQ(names, expected);
}

TEST(UnitConversion, MenuKeepsTheUnitsOfACategoryTogether)
{
    // A category is added only when it differs from the one before, so a category split in two
    // would appear twice: Length, Weight, Length gives three entries and fails the comparison.
    std::vector<int32_t> categoriesInOrder;
    for (const Unit& unit : UnitConversion::units())
        if (categoriesInOrder.empty() || categoriesInOrder.back() != unit.category)
            categoriesInOrder.push_back(unit.category);
    EXPECT_EQ(
        categoriesInOrder, (std::vector<int32_t> { Length, Weight, Time, Speed, Temperature }));
}

// An expression reaches convert only with a name the lexer reads as one unit
// name (letters and '/') and that survives capitals being read as small letters.
TEST(UnitConversion, EveryNameIsUniqueAndReadsAsAUnitName)
{
    // Capitals do not pass: once typed capitals are read as small letters, a name holding one
    // could not be matched. Names made of small letters and '/' also stay distinct under that
    // reading.
    const auto readable = [](wchar_t c) { return (c >= L'a' && c <= L'z') || c == L'/'; };
    std::set<std::wstring_view> seen;
    for (const Unit& unit : UnitConversion::units()) {
        SCOPED_TRACE(::testing::PrintToString(std::wstring(unit.name)));
        // insert reports false in second when the name is already in the set, which is how a
        // duplicate is found.
        EXPECT_TRUE(seen.insert(unit.name).second) << "named twice";
        EXPECT_FALSE(unit.name.empty());
        EXPECT_TRUE(std::all_of(unit.name.begin(), unit.name.end(), readable));
    }
}

TEST(UnitConversion, KnownConversions)
{
    // Exactly compares values, so trailing zeros or the form of the exponent do not matter.
    // To50Digits compares the default text, for results such as 1/1.609344 that have no finite
    // decimal form.
    enum Match { Exactly, To50Digits };
    struct Row {
        const char* value;
        const wchar_t* from;
        const wchar_t* to;
        const char* expected;
        Match match;
    };
    // A hair above 32 degrees Fahrenheit is a small Celsius value, (v - 32) / 1.8.
    const std::string hairAboveFreezing = "32." + std::string(89, '0') + "1";
    // The row with hairAboveFreezing keeps a pointer into that string, which therefore has to
    // outlive the table. Its value is 32 + 1E-90, so the result is 1E-90 / 1.8 = 5.55...E-91: the
    // difference survives only if the subtraction of 32 keeps more than ninety digits.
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
        // The yard is defined as 0.9144 m: no second rounding may leave a trace.
        { "1", L"yd", L"m", "0.9144", Exactly },
        { "7", L"yd", L"m", "6.4008", Exactly },
        { "7.0", L"yd", L"m", "6.4008", Exactly },
        { "0.9144", L"m", L"yd", "1", Exactly },
        { "6.4008", L"m", L"yd", "7", Exactly },
        { "3.6", L"km/h", L"m/s", "1", Exactly },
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
        { hairAboveFreezing.c_str(), L"f", L"c",
            "5.5555555555555555555555555555555555555555555555556E-91", To50Digits },
        { "0", L"k", L"c", "-273.15", Exactly },
        { "373.15", L"k", L"c", "100", Exactly },
        { "0", L"k", L"f", "-459.67", Exactly },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.value + conversionText(row.from, row.to));
        BigDecimal actual;
        // A throw here ends the whole test, since actual would hold no result to compare; the
        // trace above names the row that did it.
        ASSERT_NO_THROW(actual = UnitConversion::convert(BigDecimal(row.value), row.from, row.to));
        if (row.match == Exactly)
            EXPECT_TRUE(equalValues(actual, BigDecimal(row.expected)));
        else
            EXPECT_EQ(actual.toString(), row.expected);
    }
}

TEST(UnitConversion, ExactSizesGiveExactResultsAtAllDigits)
{
    // One mile per hour is 1609.344 m in 3600 s, exactly 0.44704 m/s, so a ratio rounded on the
    // way would show up among the 136 digits. A mile is 63360 inches of 1000 mil each, hence
    // 63360000.
    EXPECT_EQ(text136(UnitConversion::convert(1u, L"ft", L"m")), "0.3048");
    EXPECT_EQ(text136(UnitConversion::convert(1u, L"mi/h", L"m/s")), "0.44704");
    EXPECT_TRUE(equalValues(UnitConversion::convert(1u, L"mi", L"mil"), 63360000u));
}

TEST(UnitConversion, ConvertingThereAndBackGivesTheValueAgain)
{
    // Each way rounds once, half a unit in the last of 136 digits at most,
    // and the way back scales that by the ratio; for this value a unit
    // there is 1E-130.
    const BigDecimal value("123456.789");
    // Ten units in the last place of the value. For units related by a plain ratio, the first
    // rounding is off by at most 5E-136 of the value, about 6E-131 here, and the second adds at
    // most 5E-131, so the sum of some 1.1E-130 stays well inside.
    const BigDecimal tolerance("1E-129");
    for (const auto& [from, to] : pairsOfUnits(true)) {
        SCOPED_TRACE(conversionText(from->name, to->name));
        const std::wstring fromName(from->name);
        const std::wstring toName(to->name);
        const BigDecimal there = UnitConversion::convert(value, fromName, toName);
        const BigDecimal back = UnitConversion::convert(there, toName, fromName);
        // The difference is taken as an absolute value because the two roundings may go either
        // way.
        EXPECT_LE(abs(back - value).compare(tolerance), 0) << text136(back);
    }
}

TEST(UnitConversion, UnitsOfDifferentCategoriesDoNotConvert)
{
    // The pairs come in both orders, so a refusal that worked in one direction only would be
    // noticed.
    for (const auto& [from, to] : pairsOfUnits(false)) {
        const std::wstring fromName(from->name);
        const std::wstring toName(to->name);
        EXPECT_TRUE(throwsExactly(typeid(UnknownUnitConversionException), [&] {
            UnitConversion::convert(1u, fromName, toName);
        })) << conversionText(from->name, to->name);
    }
}

TEST(UnitConversion, AUnitDoesNotConvertToItself)
{
    // pairsOfUnits leaves out a unit paired with itself, so that case is tried here for the whole
    // table.
    for (const Unit& unit : UnitConversion::units()) {
        const std::wstring name(unit.name);
        EXPECT_TRUE(throwsExactly(typeid(UnknownUnitConversionException), [&] {
            UnitConversion::convert(1u, name, name);
        })) << conversionText(name, name);
    }
}

TEST(UnitConversion, UnknownNamesAndPairsAreRefused)
{
    // Names are matched as they stand: KM is refused although km exists, and the trailing space in
    // "mm " is not trimmed. m/h has the form of a unit name but is not in the table, unlike mi/h.
    // An unknown or empty name is tried on each side, so both arguments have to be looked up.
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
    // One 9 before the point and 135 after it fill all 136 digits; one more would not fit and
    // would round up, past the range, before convert was reached.
    const BigDecimal largest(("9." + std::string(135, '9') + "E+999999").c_str());
    // Each of these units holds at least a million microns, so the product leaves the range: from
    // metres, 9.99...E+999999 would become 9.99...E+1000005.
    for (const wchar_t* from : { L"m", L"km", L"mi" })
        EXPECT_TRUE(throwsExactly(typeid(OverflowException), [&] {
            UnitConversion::convert(largest, from, L"micron");
        })) << ::testing::PrintToString(from);
}
