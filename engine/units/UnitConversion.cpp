#include "UnitConversion.h"

#include "EngineExceptions.h"

#include <algorithm>
#include <iterator>
#include <string_view>
#include <vector>

namespace OrvaneEngine {

namespace {

// The sizes are exact: the inch is 0.0254 m, the pound and the ounce are the
// international avoirdupois 453.59237 g and 28.349523125 g, and a speed per
// hour is its distance over 3600 s.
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
    { L"c",     Temperature, "degrees Celsius" },
    { L"f",     Temperature, "degrees Fahrenheit" },
};
// clang-format on

/// A value in the larger unit times `factor` is the value in the smaller one.
struct UnitFactor {
    const Unit* larger;
    const Unit* smaller;
    BigDecimal factor;
};

/// The ratio of the sizes of a and b, oriented to be at least 1. Both products
/// are exact, so the division is the one rounding. The orientation decides
/// whether a conversion multiplies or divides, and with it the last digit.
UnitFactor factorBetween(const Unit& a, const Unit& b)
{
    const BigDecimal aScaled = BigDecimal(a.size) * BigDecimal(b.per);
    const BigDecimal bScaled = BigDecimal(b.size) * BigDecimal(a.per);
    if (aScaled.compare(bScaled) >= 0)
        return { &a, &b, aScaled / bScaled };
    return { &b, &a, bScaled / aScaled };
}

/// One factor per pair of distinct units of a category that both have a size.
std::vector<UnitFactor> deriveFactors()
{
    std::vector<UnitFactor> factors;
    for (const Unit* a = std::begin(unitTable); a != std::end(unitTable); ++a)
        for (const Unit* b = a + 1; b != std::end(unitTable); ++b)
            if (a->category == b->category && a->size != nullptr && b->size != nullptr)
                factors.push_back(factorBetween(*a, *b));
    return factors;
}

/// Derived on first use, so that a conversion costs one multiplication or division.
const std::vector<UnitFactor>& factorTable()
{
    static const std::vector<UnitFactor> factors = deriveFactors();
    return factors;
}

const Unit* findUnit(const std::wstring& name)
{
    const Unit* found = std::find_if(std::begin(unitTable), std::end(unitTable),
        [&](const Unit& unit) { return unit.name == name; });
    return found == std::end(unitTable) ? nullptr : found;
}

// Each temperature conversion is a fixed sequence of rounded operations.
const BigDecimal fahrenheitScale("1.8");
const BigDecimal fahrenheitOffset(32u);
const BigDecimal celsiusZero("273.15");
const BigDecimal fahrenheitZero("459.67");

/// A difference of Fahrenheit degrees as a difference of Celsius degrees or kelvins.
BigDecimal fahrenheitDegreesInKelvins(const BigDecimal& difference)
{
    return (difference * BigDecimal(5u)) / BigDecimal(9u);
}

BigDecimal fahrenheitToKelvin(const BigDecimal& v)
{
    return fahrenheitDegreesInKelvins(v + fahrenheitZero);
}

BigDecimal celsiusToFahrenheit(const BigDecimal& v)
{
    return fahrenheitScale * v + fahrenheitOffset;
}

BigDecimal celsiusToKelvin(const BigDecimal& v)
{
    return v + celsiusZero;
}

/// Takes 32 off first: through kelvin, a value near freezing would be found
/// as the small difference of two values near 273.15 and lose its digits.
BigDecimal fahrenheitToCelsius(const BigDecimal& v)
{
    return fahrenheitDegreesInKelvins(v - fahrenheitOffset);
}

BigDecimal kelvinToCelsius(const BigDecimal& v)
{
    return v - celsiusZero;
}

BigDecimal kelvinToFahrenheit(const BigDecimal& v)
{
    return celsiusToFahrenheit(kelvinToCelsius(v));
}

/// A conversion between two temperature scales, by their unit names.
struct UnitFunction {
    std::wstring_view from;
    std::wstring_view to;
    BigDecimal (*function)(const BigDecimal&);
};

const UnitFunction functionTable[] = {
    { L"c", L"f", celsiusToFahrenheit },
    { L"c", L"k", celsiusToKelvin },
    { L"f", L"c", fahrenheitToCelsius },
    { L"f", L"k", fahrenheitToKelvin },
    { L"k", L"c", kelvinToCelsius },
    { L"k", L"f", kelvinToFahrenheit },
};

} // namespace

BigDecimal UnitConversion::convert(
    const BigDecimal& v, const std::wstring& fromName, const std::wstring& toName)
{
    const Unit* from = findUnit(fromName);
    const Unit* to = findUnit(toName);
    for (const UnitFactor& row : factorTable()) {
        if (row.larger == from && row.smaller == to)
            return v * row.factor;
        if (row.larger == to && row.smaller == from)
            return v / row.factor;
    }
    for (const UnitFunction& row : functionTable)
        if (row.from == fromName && row.to == toName)
            return row.function(v);
    throw UnknownUnitConversionException();
}

std::span<const Unit> UnitConversion::units()
{
    return unitTable;
}

} // namespace OrvaneEngine
