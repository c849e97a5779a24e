#pragma once

#include "BigDecimal.h"

#include <span>
#include <string_view>

namespace OrvaneEngine {

enum class ReservedKind {
    Constant, ///< a fixed value: e, pi
    LastResult, ///< the value of the last successful evaluation
    ImaginaryUnit, ///< i, the imaginary unit, and j, which engineers write for it: never a
                   ///< variable, so that a line written with j fails instead of meaning one
    Command, ///< words a front end may act on; never a variable
};

/// A name the language keeps for itself: it can never be assigned.
struct ReservedName {
    const wchar_t* name;
    ReservedKind kind;
    /// The value of a constant; null for the other kinds.
    const BigDecimal& (*value)();
};

/// Every reserved name, the constants first in the order the variables panel lists them.
std::span<const ReservedName> reservedNames();

/// The reserved name spelt exactly so, or null.
const ReservedName* findReservedName(std::wstring_view name);

/// The first of the last result's names, the one a front end shows it under.
std::wstring_view lastResultName();

} // namespace OrvaneEngine
