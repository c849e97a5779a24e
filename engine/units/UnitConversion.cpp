#include "UnitConversion.h"

#include "EngineExceptions.h"
#include "ExactIntegers.h"

#include <algorithm>
#include <iterator>
#include <string_view>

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

/// x as an integer, set into coefficient, and the power of ten that scales it.
long setCoefficient(mpz_ptr coefficient, const BigDecimal& x)
{
    const int exponent = lastDigitExponent(x);
    setScaled(coefficient, x, exponent);
    return exponent;
}

/// v from one unit with a size into another: v (from.size to.per) /
/// (to.size from.per). Every factor is a short exact decimal, so the
/// products are exact and the one division rounds the exact result once:
/// 1[yd->m] is exactly 0.9144, and 1[knot->m/s] is 1852/3600 correctly rounded.
BigDecimal convertBySize(const BigDecimal& v, const Unit& from, const Unit& to)
{
    Integer value;
    Integer numerator;
    Integer denominator;
    const long exponent = setCoefficient(value, v)
        + setCoefficient(numerator, BigDecimal(from.size) * BigDecimal(to.per))
        - setCoefficient(denominator, BigDecimal(to.size) * BigDecimal(from.per));
    mpz_mul(numerator, numerator, value);
    const BigDecimal result = quotientToDecimal(numerator, denominator, exponent);
    return result.markedRounded(result.isRounded() || v.isRounded());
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
    if (from != nullptr && to != nullptr && from != to && from->category == to->category
        && from->size != nullptr && to->size != nullptr)
        return convertBySize(v, *from, *to);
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
