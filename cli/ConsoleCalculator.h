#pragma once

#include "Parser.h"

#include <optional>
#include <string>

namespace OrvaneCli {

/// What one input line gives: the text to print and whether it failed.
struct LineOutcome {
    std::string text;
    bool failed;
};

/// Evaluates lines one after another with one parser, so variables and the
/// last result carry from line to line.
class ConsoleCalculator {
public:
    /// The result, or "Error: <reason> at column <n>", for a UTF-8 line;
    /// nothing for a blank one.
    std::optional<LineOutcome> evaluateLine(const std::string& utf8Line);

private:
    OrvaneEngine::Parser parser;
};

} // namespace OrvaneCli
