#pragma once

#include "Parser.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace OrvaneCli {

/// The part of a line before its comment, which '#' starts.
template <typename Char>
std::basic_string_view<Char> beforeComment(std::basic_string_view<Char> line)
{
    return line.substr(0, line.find(Char('#')));
}

/// What one input line gives: the text to print and whether it failed.
struct LineOutcome {
    std::string text;
    bool failed;
};

/// Evaluates lines one after another with one parser, so variables and the
/// last result carry from line to line.
class ConsoleCalculator {
public:
    /// Writes results in the given format (50 digits in general notation
    /// unless given), and takes and gives angles in degrees if asked to.
    explicit ConsoleCalculator(
        const OrvaneEngine::BigComplexFormat& shown = {}, bool anglesInDegrees = false)
        : parser(shown)
    {
        parser.context().setAnglesInDegrees(anglesInDegrees);
    }

    /// The result, or "Error: <reason> at column <n>", for a UTF-8 line;
    /// nothing for a blank one. A raised stop flag ends the line as
    /// "Error: stopped", and every variable and function stays as it was.
    std::optional<LineOutcome> evaluateLine(
        const std::string& utf8Line, const OrvaneEngine::StopFlag* stop = nullptr);
    /// The short guide to the language that `help` prints: the syntax, every
    /// built-in function and the functions defined so far, in UTF-8.
    std::string help() const;

private:
    /// What a line of "help" alone or "help name" prints, at a terminal and
    /// in a script alike; nothing for any other line.
    std::optional<LineOutcome> helpFor(const std::vector<std::wstring>& words) const;

    OrvaneEngine::Parser parser;
};

} // namespace OrvaneCli
