#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace OrvaneEngine {

/// The short plain-English reason, in lower case, that every front end shows
/// for a failed evaluation, chosen by the exact class of the exception. Where
/// the reason names the user's text (an unknown variable, function or symbol,
/// a reserved name), `written` is that text; it is quoted in the reason. A
/// failed call of the built-in function that `written` spells, in any case
/// of A to Z, is worded from the function's row: an invalid argument without
/// a class of its own names the function, as does one whose reason has a
/// place for the name ("mean needs real values"), and a number of arguments
/// it does not take (UnknownFunctionException) says how many it takes.
std::wstring errorReason(const std::exception& error, std::wstring_view written = {});

} // namespace OrvaneEngine
