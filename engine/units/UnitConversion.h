#pragma once

#include "BigDecimal.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace OrvaneEngine {

enum UnitCategory : int32_t { Length = 1, Weight = 2, Time = 3, Speed = 4, Temperature = 5 };

/// One unit, as written between the brackets of `[from->to]`. A value v in
/// it is (v + offset) size / per of the category's base unit (metres, grams,
/// seconds, metres per second, kelvins), each an exact decimal: speeds such
/// as km/h need no rounded constant, and a temperature scale's offset moves
/// its zero to absolute zero (459.67 degrees Fahrenheit, of 5/9 kelvin each).
struct Unit {
    std::wstring_view name;
    UnitCategory category;
    /// The unit's name in full, in the plural, for menus and tooltips.
    const char* fullName;
    const char* size = "1";
    const char* per = "1";
    const char* offset = "0";
};

/// Converts real values between units of length, weight, time, speed and temperature.
class UnitConversion {
public:
    /// Converts v from one unit to another of its category, both named exactly
    /// as in units(); throws UnknownUnitConversionException for an unknown
    /// name, the same unit twice or units of different categories.
    ///
    /// The result is the exact value of the units' definitions, correctly
    /// rounded to 136 digits (half-up), and exact where that value has no
    /// more digits: 1[yd->m] is 0.9144, 100[c->f] is 212, and 1[knot->m/s]
    /// and 100[f->c] are 1852/3600 and 340/9 rounded once.
    static BigDecimal convert(
        const BigDecimal& v, const std::wstring& fromName, const std::wstring& toName);

    /// The units in menu order, each category's units next to one another.
    static std::span<const Unit> units();
};

} // namespace OrvaneEngine
