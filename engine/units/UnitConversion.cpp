#include "UnitConversion.h"

#include "EngineExceptions.h"
#include "ExactSums.h"

#include <algorithm>
#include <iterator>
#include <string_view>
#include <vector>

namespace OrvaneEngine {

namespace {

// The sizes are exact: the inch is 0.0254 m, the pound and the ounce are the
// international avoirdupois 453.59237 g and 28.349523125 g, a speed per
// hour is its distance over 3600 s, 0 degrees Celsius is 273.15 K and a
// degree Fahrenheit is 5/9 K, 0 K being -459.67 degrees Fahrenheit.
// clang-format off
const Unit unitTable[] = {
    { L"mil",   Length,      "mils",                "0.0000254" },
    { L"in",    Length,      "inches",              "0.0254" },
    { L"ft",    Length,      "feet",                "0.3048" },
    { L"yd",    Length,      "yards",               "0.9144" },
    { L"mi",    Length,      "miles",               "1609.344" },
    { L"micron",Length,      "microns",             "0.000001" },
    { L"mm",    Length,      "millimetres",         "0.001" },
    { L"cm",    Length,      "centimetres",         "0.01" },
    { L"m",     Length,      "metres",              "1" },
    { L"km",    Length,      "kilometres",          "1000" },
    { L"lb",    Weight,      "pounds",              "453.59237" },
    { L"oz",    Weight,      "ounces",              "28.349523125" },
    { L"g",     Weight,      "grams",               "1" },
    { L"kg",    Weight,      "kilograms",           "1000" },
    { L"micros",Time,        "microseconds",        "0.000001" },
    { L"ms",    Time,        "milliseconds",        "0.001" },
    { L"s",     Time,        "seconds",             "1" },
    { L"min",   Time,        "minutes",             "60" },
    { L"h",     Time,        "hours",               "3600" },
    { L"d",     Time,        "days",                "86400" },
    { L"mi/h",  Speed,       "miles per hour",      "1609.344",  "3600" },
    { L"m/s",   Speed,       "metres per second",   "1" },
    { L"ft/h",  Speed,       "feet per hour",       "0.3048",    "3600" },
    { L"km/h",  Speed,       "kilometres per hour", "1000",      "3600" },
    { L"knot",  Speed,       "knots",               "1852",      "3600" },
    { L"k",     Temperature, "kelvins" },
    { L"c",     Temperature, "degrees Celsius",     "1",         "1",    "273.15" },
    { L"f",     Temperature, "degrees Fahrenheit",  "5",         "9",    "459.67" },
};
// clang-format on

/// A unit's decimals as exact terms, read from the table once.
struct UnitTerms {
    ScaledTerm size;
    ScaledTerm per;
    ScaledTerm offset;
};

const UnitTerms& exactTermsOf(const Unit& unit)
{
    static const std::vector<UnitTerms> terms = [] {
        std::vector<UnitTerms> read;
        for (const Unit& row : unitTable)
            read.push_back({ termOf(BigDecimal(row.size)), termOf(BigDecimal(row.per)),
                termOf(BigDecimal(row.offset)) });
        return read;
    }();
    return terms[static_cast<std::size_t>(&unit - std::begin(unitTable))];
}

/// v from one unit into another of its category:
///   ((v + from.offset) from.size to.per - to.offset to.size from.per) / (to.size from.per).
/// The numerator is an exact sum of exact products, whose terms may lie a
/// million digits apart (1E-999999[c->k]), and the one division by an
/// integer rounds the exact result once (see setStickySum).
BigDecimal convertExactly(const BigDecimal& v, const Unit& from, const Unit& to)
{
    const UnitTerms& source = exactTermsOf(from);
    const UnitTerms& target = exactTermsOf(to);
    const ScaledTerm value = termOf(v);
    const ScaledTerm terms[] = {
        product(product(value, source.size), target.per),
        product(product(source.offset, source.size), target.per),
        product(product(target.offset, target.size), source.per, true),
    };
    const ScaledTerm divisor = product(target.size, source.per);
    Integer numerator;
    const long exponent = setStickySum(numerator, terms, guardDigitsFor(divisor.coefficient));
    const BigDecimal result
        = quotientToDecimal(numerator, divisor.coefficient, exponent - divisor.exponent);
    return result.markedRounded(result.isRounded() || v.isRounded());
}

const Unit* findUnit(const std::wstring& name)
{
    const Unit* found = std::find_if(std::begin(unitTable), std::end(unitTable),
        [&](const Unit& unit) { return unit.name == name; });
    return found == std::end(unitTable) ? nullptr : found;
}

} // namespace

BigDecimal UnitConversion::convert(
    const BigDecimal& v, const std::wstring& fromName, const std::wstring& toName)
{
    const Unit* from = findUnit(fromName);
    const Unit* to = findUnit(toName);
    if (from == nullptr || to == nullptr || from == to || from->category != to->category)
        throw UnknownUnitConversionException();
    return convertExactly(v, *from, *to);
}

std::span<const Unit> UnitConversion::units()
{
    return unitTable;
}

} // namespace OrvaneEngine
