#pragma once

namespace OrvaneEngine {

/// How deeply brackets, function calls and chained assignments may nest
/// together; deeper input throws NestingTooDeepException instead of
/// exhausting the stack (each level takes a few kilobytes of it).
inline constexpr int maximumNesting = 1000;

/// How many calls of the user's functions one line may make. Without
/// conditionals no call can end a chain early, so functions that each call
/// the one before twice would take 2^n calls; this keeps every line quick
/// to answer.
inline constexpr unsigned long maximumCalls = 100000;

} // namespace OrvaneEngine
