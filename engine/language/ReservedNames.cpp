/*
 * Finds names the language keeps for itself by scanning one fixed table from the front. Row order
 * therefore matters: the first LastResult row, res, is the name shown for the last result. Names
 * are compared exactly, so a caller must pass the lower-case form, as PI matches no row.
 */
#include "ReservedNames.h"

#include "Constants.h"

#include <algorithm>

namespace OrvaneEngine {

namespace {

// clang-format off
const ReservedName reservedNameTable[] = {
    { L"e",      ReservedKind::Constant,      e },
    { L"pi",     ReservedKind::Constant,      pi },
    { L"\u03C0", ReservedKind::Constant,      pi },
    { L"euler",  ReservedKind::Constant,      euler },
    { L"\u03B3", ReservedKind::Constant,      euler },
    { L"catalan", ReservedKind::Constant,     catalan },
    { L"res",    ReservedKind::LastResult,    nullptr },
    { L"result", ReservedKind::LastResult,    nullptr },
    { L"ans",    ReservedKind::LastResult,    nullptr },
    { L"i",      ReservedKind::ImaginaryUnit, nullptr },
    { L"j",      ReservedKind::ImaginaryUnit, nullptr },
    { L"exit",   ReservedKind::Command,       nullptr },
    { L"quit",   ReservedKind::Command,       nullptr },
    { L"help",   ReservedKind::Command,       nullptr },
};
// clang-format on

} // namespace

std::span<const ReservedName> reservedNames()
{
    return reservedNameTable;
}

// The pointer leads into the static table, so it stays valid and is not the caller's to free.
const ReservedName* findReservedName(std::wstring_view name)
{
    const auto found = std::find_if(std::begin(reservedNameTable), std::end(reservedNameTable),
        [name](const ReservedName& row) { return name == row.name; });
    return found == std::end(reservedNameTable) ? nullptr : found;
}

// The search result is used without a test for the end, so the table must keep at least one
// LastResult row.
std::wstring_view lastResultName()
{
    return std::find_if(std::begin(reservedNameTable), std::end(reservedNameTable),
        [](const ReservedName& row) { return row.kind == ReservedKind::LastResult; })
        ->name;
}

} // namespace OrvaneEngine
