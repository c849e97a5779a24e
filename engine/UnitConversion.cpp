/*
 * Converts a value between two named units by looking up tables that are built once at program
 * start. Each name is turned into an id by scanning the unit list, and the pair of ids then
 * selects either a factor row, which serves both directions by multiplying or dividing, or a
 * temperature function, which serves one direction. The factors are computed from one size per
 * unit, so the rows of a category agree with each other. A pair found in neither table, such as a
 * length with a weight, ends in the same exception as an unknown name.
 */
#include "UnitConversion.h"

#include "EngineExceptions.h"

#include <algorithm>

namespace OrvaneEngine {

namespace {

// Ids start at 1 because 0 marks both the end of the unit list and a name that was not found. A
// new unit other than a temperature needs a row in unitTable, a row in unitSizes and one factorRow
// for each other unit of its category; a new temperature needs functions in both directions.
enum UnitId : int32_t {
    Mil = 1,
    Inch,
    Foot,
    Yard,
    Mile,
    Micron,
    Millimetre,
    Centimetre,
    Metre,
    Kilometre,
    Pound,
    Ounce,
    Gram,
    Kilogram,
    Microsecond,
    Millisecond,
    Second,
    Minute,
    Hour,
    Day,
    MilesPerHour,
    MetresPerSecond,
    FeetPerHour,
    KilometresPerHour,
    Knot,
    Celsius,
    Fahrenheit,
    Kelvin,
};

// clang-format off
const UnitInfo unitTable[] = {
    { L"mil",    Mil,               Length },
    { L"in",     Inch,              Length },
    { L"ft",     Foot,              Length },
    { L"yd",     Yard,              Length },
    { L"mi",     Mile,              Length },
    { L"micron", Micron,            Length },
    { L"mm",     Millimetre,        Length },
    { L"cm",     Centimetre,        Length },
    { L"m",      Metre,             Length },
    { L"km",     Kilometre,         Length },
    { L"lb",     Pound,             Weight },
    { L"oz",     Ounce,             Weight },
    { L"g",      Gram,              Weight },
    { L"kg",     Kilogram,          Weight },
    { L"micros", Microsecond,       Time },
    { L"ms",     Millisecond,       Time },
    { L"s",      Second,            Time },
    { L"min",    Minute,            Time },
    { L"h",      Hour,              Time },
    { L"d",      Day,               Time },
    { L"mi/h",   MilesPerHour,      Speed },
    { L"m/s",    MetresPerSecond,   Speed },
    { L"ft/h",   FeetPerHour,       Speed },
    { L"km/h",   KilometresPerHour, Speed },
    { L"knot",   Knot,              Speed },
    { L"k",      Kelvin,            Temperature },
    { L"c",      Celsius,           Temperature },
    { L"f",      Fahrenheit,        Temperature },
    { L"",       0,                 0 },
};

/// The size of a unit in metres, grams, seconds or metres per second, as the
/// exact quotient size / per. The pound and the ounce are the international
/// avoirdupois definitions.
struct UnitSize {
    int32_t id;
    // Both terms are decimal text, so a BigDecimal is built from the digits as written and not
    // from a double that has already been rounded.
    const char* size;
    // 3600 for the speeds stated per hour, otherwise 1. Keeping it apart avoids rounding the size
    // itself: 1000 / 3600 has no finite decimal form.
    const char* per;
};

// Holds only numbers and string literals, so it is ready before factorTable, whose rows read it
// while they are constructed at startup. Sizes compare only within one category, since each
// category has its own base unit.
const UnitSize unitSizes[] = {
    { Mil,               "0.0000254",    "1" },
    { Inch,              "0.0254",       "1" },
    { Foot,              "0.3048",       "1" },
    { Yard,              "0.9144",       "1" },
    { Mile,              "1609.344",     "1" },
    { Micron,            "0.000001",     "1" },
    { Millimetre,        "0.001",        "1" },
    { Centimetre,        "0.01",         "1" },
    { Metre,             "1",            "1" },
    { Kilometre,         "1000",         "1" },
    { Pound,             "453.59237",    "1" },
    { Ounce,             "28.349523125", "1" },
    { Gram,              "1",            "1" },
    { Kilogram,          "1000",         "1" },
    { Microsecond,       "0.000001",     "1" },
    { Millisecond,       "0.001",        "1" },
    { Second,            "1",            "1" },
    { Minute,            "60",           "1" },
    { Hour,              "3600",         "1" },
    { Day,               "86400",        "1" },
    { MilesPerHour,      "1609.344",     "3600" },
    { MetresPerSecond,   "1",            "1" },
    { FeetPerHour,       "0.3048",       "3600" },
    { KilometresPerHour, "1000",         "3600" },
    { Knot,              "1852",         "3600" },
};
// clang-format on

const UnitSize& sizeOf(int32_t id)
{
    // The id must have a row, because the search result is dereferenced without a test for the
    // end. Temperature units have no row, as an offset scale cannot be given as a size.
    return *std::find_if(std::begin(unitSizes), std::end(unitSizes),
        [id](const UnitSize& size) { return size.id == id; });
}

/// The row from the larger unit to the smaller: size(from) / size(to), with
/// the one rounding in the final division (the products are exact).
UnitFactor factorRow(int32_t from, int32_t to)
{
    const UnitSize& larger = sizeOf(from);
    const UnitSize& smaller = sizeOf(to);
    // Dividing two quotients is done by cross-multiplying, which leaves a single division. From
    // m/s to km/h the numerator is 1 * 3600 and the denominator 1 * 1000, giving 3.6; from mile to
    // foot it is 1609.344 / 0.3048 = 5280.
    const BigDecimal numerator = BigDecimal(larger.size) * BigDecimal(smaller.per);
    const BigDecimal denominator = BigDecimal(larger.per) * BigDecimal(smaller.size);
    return { from, to, numerator / denominator };
}

// clang-format off
const UnitFactor factorTable[] = {
    factorRow(Mil, Micron),
    factorRow(Inch, Mil), factorRow(Inch, Micron), factorRow(Inch, Millimetre),
    factorRow(Inch, Centimetre),
    factorRow(Foot, Mil), factorRow(Foot, Inch), factorRow(Foot, Micron),
    factorRow(Foot, Millimetre), factorRow(Foot, Centimetre),
    factorRow(Yard, Mil), factorRow(Yard, Inch), factorRow(Yard, Foot), factorRow(Yard, Micron),
    factorRow(Yard, Millimetre), factorRow(Yard, Centimetre),
    factorRow(Mile, Mil), factorRow(Mile, Inch), factorRow(Mile, Foot), factorRow(Mile, Yard),
    factorRow(Mile, Micron), factorRow(Mile, Millimetre), factorRow(Mile, Centimetre),
    factorRow(Mile, Metre), factorRow(Mile, Kilometre),
    factorRow(Millimetre, Mil), factorRow(Millimetre, Micron),
    factorRow(Centimetre, Mil), factorRow(Centimetre, Micron), factorRow(Centimetre, Millimetre),
    factorRow(Metre, Mil), factorRow(Metre, Inch), factorRow(Metre, Foot), factorRow(Metre, Yard),
    factorRow(Metre, Micron), factorRow(Metre, Millimetre), factorRow(Metre, Centimetre),
    factorRow(Kilometre, Mil), factorRow(Kilometre, Inch), factorRow(Kilometre, Foot),
    factorRow(Kilometre, Yard), factorRow(Kilometre, Micron), factorRow(Kilometre, Millimetre),
    factorRow(Kilometre, Centimetre), factorRow(Kilometre, Metre),

    factorRow(Pound, Ounce), factorRow(Pound, Gram), factorRow(Ounce, Gram),
    factorRow(Kilogram, Pound), factorRow(Kilogram, Ounce), factorRow(Kilogram, Gram),

    factorRow(Millisecond, Microsecond),
    factorRow(Second, Microsecond), factorRow(Second, Millisecond),
    factorRow(Minute, Microsecond), factorRow(Minute, Millisecond), factorRow(Minute, Second),
    factorRow(Hour, Microsecond), factorRow(Hour, Millisecond), factorRow(Hour, Second),
    factorRow(Hour, Minute),
    factorRow(Day, Microsecond), factorRow(Day, Millisecond), factorRow(Day, Second),
    factorRow(Day, Minute), factorRow(Day, Hour),

    factorRow(MilesPerHour, FeetPerHour), factorRow(MilesPerHour, KilometresPerHour),
    factorRow(MetresPerSecond, MilesPerHour), factorRow(MetresPerSecond, FeetPerHour),
    factorRow(MetresPerSecond, KilometresPerHour), factorRow(MetresPerSecond, Knot),
    factorRow(KilometresPerHour, FeetPerHour),
    factorRow(Knot, MilesPerHour), factorRow(Knot, FeetPerHour), factorRow(Knot, KilometresPerHour),
};
// clang-format on

// Each temperature conversion is a fixed sequence of rounded operations.
const BigDecimal fahrenheitScale("1.8");
const BigDecimal fahrenheitOffset(32u);
const BigDecimal celsiusZero("273.15");
// Added to a Fahrenheit value, this counts the degrees from absolute zero, so that only a scale of
// 5/9 remains to reach kelvin.
const BigDecimal fahrenheitZero("459.67");

BigDecimal fahrenheitToKelvin(const BigDecimal& v)
{
    // Multiplying by 5 before dividing by 9 avoids rounding 5/9 on its own. For 212 the sum is
    // 671.67, the product 3358.35 and the result 373.15.
    return ((v + fahrenheitZero) * BigDecimal(5u)) / BigDecimal(9u);
}

BigDecimal celsiusToFahrenheit(const BigDecimal& v)
{
    return fahrenheitScale * v + fahrenheitOffset;
}

BigDecimal celsiusToKelvin(const BigDecimal& v)
{
    return v + celsiusZero;
}

BigDecimal fahrenheitToCelsius(const BigDecimal& v)
{
    // Goes through kelvin: 212 becomes 373.15, then 100. A change to fahrenheitToKelvin therefore
    // changes this result too.
    return fahrenheitToKelvin(v) - celsiusZero;
}

BigDecimal kelvinToCelsius(const BigDecimal& v)
{
    return v - celsiusZero;
}

BigDecimal kelvinToFahrenheit(const BigDecimal& v)
{
    // Goes through Celsius: 0 becomes -273.15, then 1.8 * -273.15 + 32 = -459.67.
    return celsiusToFahrenheit(kelvinToCelsius(v));
}

// Each direction has its own row, because convert() reads this table only from `from` to `to` and
// cannot invert a function.
const UnitFunction functionTable[] = {
    { Celsius, Fahrenheit, celsiusToFahrenheit },
    { Celsius, Kelvin, celsiusToKelvin },
    { Fahrenheit, Celsius, fahrenheitToCelsius },
    { Fahrenheit, Kelvin, fahrenheitToKelvin },
    { Kelvin, Celsius, kelvinToCelsius },
    { Kelvin, Fahrenheit, kelvinToFahrenheit },
};

int32_t unitId(const std::wstring& name)
{
    // The comparison is exact, so letter case matters: "km" is found and "KM" is not. The loop
    // relies on the closing row with id 0 to stop.
    for (const UnitInfo* unit = unitTable; unit->id != 0; ++unit)
        if (unit->name == name)
            return unit->id;
    return 0;
}

} // namespace

BigDecimal UnitConversion::convert(
    const BigDecimal& v, const std::wstring& fromName, const std::wstring& toName)
{
    const int32_t from = unitId(fromName);
    const int32_t to = unitId(toName);
    // Tested before the searches so that an unknown name fails here, whatever the other name is.
    if (from == 0 || to == 0)
        throw UnknownUnitConversionException();
    // At most one row matches, since a pair is listed in one direction only. A unit paired with
    // itself has no row in either table, so converting metres to metres throws as well.
    for (const UnitFactor& row : factorTable) {
        if (row.from == from && row.to == to)
            return v * row.factor;
        // The row is stored from larger to smaller, so the way back divides. Feet to inches has
        // the factor 12, and 30 inches give 30 / 12 = 2.5 feet; multiplying by a stored 1/12 would
        // add a rounding.
        if (row.from == to && row.to == from)
            return v / row.factor;
    }
    for (const UnitFunction& row : functionTable)
        if (row.from == from && row.to == to)
            return row.function(v);
    throw UnknownUnitConversionException();
}

std::span<const UnitInfo> UnitConversion::units()
{
    // The span covers the whole array, the closing row with id 0 included, so a caller that loops
    // over it has to stop at or skip that row.
    return unitTable;
}

std::span<const UnitFactor> UnitConversion::factors()
{
    // The span refers to the static table itself, with no copy, and stays valid while the program
    // runs.
    return factorTable;
}

std::span<const UnitFunction> UnitConversion::functions()
{
    return functionTable;
}

} // namespace OrvaneEngine
