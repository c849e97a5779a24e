#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace OrvaneEngine {

/// The short plain-English reason, in lower case, that every front end shows
/// for a failed evaluation, chosen by the exact class of the exception. Where
/// the reason names the user's text (an unknown variable, function or symbol,
/// a reserved name), `written` is that text; it is quoted in the reason. An
/// invalid argument of a built-in function that has no class of its own is
/// named after the function that `written` spells.
std::wstring errorReason(const std::exception& error, std::wstring_view written = {});

} // namespace OrvaneEngine
