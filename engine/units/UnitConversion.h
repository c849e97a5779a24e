#pragma once

#include "BigDecimal.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace OrvaneEngine {

enum UnitCategory : int32_t { Length = 1, Weight = 2, Time = 3, Speed = 4, Temperature = 5 };

/// One unit, as written between the brackets of `[from->to]`. Its size in
/// metres, grams, seconds or metres per second is the exact quotient
/// size / per, so that speeds such as km/h need no rounded constant; a
/// temperature has no size, since its scales do not share a zero.
struct Unit {
    std::wstring_view name;
    UnitCategory category;
    /// The unit's name in full, in the plural, for menus and tooltips.
    const char* fullName;
    const char* size = nullptr;
    const char* per = "1";
};

/// Converts real values between units of length, weight, time, speed and temperature.
class UnitConversion {
public:
    /// Converts v from one unit to another of its category, both named exactly
    /// as in units(); throws UnknownUnitConversionException for an unknown
    /// name, the same unit twice or units of different categories.
    ///
    /// Between units with a size the result is v times the exact ratio of
    /// the sizes, correctly rounded to 136 digits (half-up), and exact where
    /// that product is. Temperatures go through a fixed sequence of rounded
    /// operations whose offsets can cancel digits near a zero.
    static BigDecimal convert(
        const BigDecimal& v, const std::wstring& fromName, const std::wstring& toName);

    /// The units in menu order, each category's units next to one another.
    static std::span<const Unit> units();
};

} // namespace OrvaneEngine
