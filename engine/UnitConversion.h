#pragma once

#include "BigDecimal.h"

#include <cstdint>
#include <span>
#include <string>

namespace OrvaneEngine {

enum UnitCategory : int32_t { Length = 1, Weight = 2, Time = 3, Speed = 4, Temperature = 5 };

struct UnitInfo {
    std::wstring name;
    int32_t id;
    int32_t category;
};

/// A value in unit `from` times `factor` is the value in unit `to`.
struct UnitFactor {
    int32_t from;
    int32_t to;
    BigDecimal factor;
};

struct UnitFunction {
    int32_t from;
    int32_t to;
    BigDecimal (*function)(const BigDecimal&);
};

/// Converts real values between units of length, weight, time, speed and temperature.
class UnitConversion {
public:
    /// Converts v from one unit to another, both named exactly as in the unit
    /// table; throws UnknownUnitConversionException for an unknown name or a
    /// pair with no conversion.
    static BigDecimal convert(
        const BigDecimal& v, const std::wstring& fromName, const std::wstring& toName);

    /// The units in menu order, grouped by category, ending with a record whose id is 0.
    static std::span<const UnitInfo> units();
    /// One row per pair of distinct units of a category other than temperature,
    /// pointing from the larger unit to the smaller.
    static std::span<const UnitFactor> factors();
    static std::span<const UnitFunction> functions();
};

} // namespace OrvaneEngine
