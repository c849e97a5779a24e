#include "ConsoleCalculator.h"

#include "BuiltinFunctions.h"
#include "CharacterClasses.h"
#include "GuideTopics.h"
#include "Utf8.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace OrvaneCli {

namespace {

/// The topics of the language, how this program turns degree mode on, and
/// the head of the list of functions.
std::string languageGuide()
{
    std::string text;
    for (const OrvaneEngine::GuideTopic& topic : OrvaneEngine::guideTopics())
        text += std::string(topic.title) + ": " + topic.text + "\n";
    return text
        + "Degree mode: start orvane-cli with --degrees\n"
          "exit or quit ends the session.\n"
          "Functions (arguments separated by ';'):\n";
}

/// "  sin(x)  the sine of x, in radians" and its other spellings.
std::string functionLine(const OrvaneEngine::BuiltinFunction& function)
{
    std::string line = "  " + encodeUtf8(function.signature()) + "  " + function.meaning;
    const auto spellings = function.spellings();
    if (spellings.size() > 1) {
        line += " (also";
        for (std::size_t k = 1; k < spellings.size(); ++k)
            line += (k > 1 ? ", " : " ") + encodeUtf8(std::wstring(spellings[k]));
        line += ")";
    }
    return line + "\n";
}

/// Nothing but blanks before the end or a comment.
bool isBlankLine(const std::wstring& line)
{
    return std::ranges::all_of(beforeComment<wchar_t>(line), OrvaneEngine::isBlank);
}

/// The blank-separated words of a line before any comment, folded as the
/// language folds names.
std::vector<std::wstring> foldedWords(const std::wstring& line)
{
    std::vector<std::wstring> words;
    const std::size_t end = beforeComment<wchar_t>(line).size();
    for (std::size_t k = 0; k < end;) {
        if (OrvaneEngine::isBlank(line[k])) {
            ++k;
            continue;
        }
        std::size_t wordEnd = k;
        while (wordEnd < end && !OrvaneEngine::isBlank(line[wordEnd]))
            ++wordEnd;
        words.push_back(line.substr(k, wordEnd - k));
        OrvaneEngine::foldCase(words.back());
        k = wordEnd;
    }
    return words;
}

/// Whether the first word may be "help": a cheap look before the line is
/// split into words, which nearly every line would not need.
bool mayAskForHelp(const std::wstring& line)
{
    const auto first = std::find_if_not(line.begin(), line.end(), OrvaneEngine::isBlank);
    const std::wstring_view word = L"help";
    if (static_cast<std::size_t>(line.end() - first) < word.size())
        return false;
    return std::equal(word.begin(), word.end(), first,
        [](wchar_t expected, wchar_t c) { return OrvaneEngine::foldCase(c) == expected; });
}

} // namespace

std::optional<LineOutcome> ConsoleCalculator::evaluateLine(
    const std::string& utf8Line, const OrvaneEngine::StopFlag* stop)
{
    const std::wstring line = decodeUtf8(utf8Line);
    if (isBlankLine(line))
        return std::nullopt;
    if (mayAskForHelp(line))
        if (std::optional<LineOutcome> guide = helpFor(foldedWords(line)))
            return guide;
    const OrvaneEngine::Evaluation evaluation = parser.evaluate(line, stop);
    if (evaluation.succeeded())
        return LineOutcome { encodeUtf8(evaluation.result), false };
    return LineOutcome { "Error: " + encodeUtf8(evaluation.failureText()), true };
}

/// "help" alone, or "help name": the guide, or the entry of that function.
std::optional<LineOutcome> ConsoleCalculator::helpFor(const std::vector<std::wstring>& words) const
{
    if (words.empty() || words.size() > 2 || words[0] != L"help")
        return std::nullopt;
    if (words.size() == 1) {
        std::string text = help();
        text.pop_back();
        return LineOutcome { text, false };
    }
    if (const OrvaneEngine::BuiltinFunction* function
        = OrvaneEngine::findBuiltinFunction(words[1])) {
        std::string text = functionLine(*function);
        text.pop_back();
        return LineOutcome { text, false };
    }
    if (const OrvaneEngine::UserFunction* function = parser.context().findFunction(words[1]))
        return LineOutcome { "  " + encodeUtf8(function->definition()), false };
    return LineOutcome { "Error: no function '" + encodeUtf8(words[1]) + "' to explain", true };
}

std::string ConsoleCalculator::help() const
{
    std::string text = languageGuide();
    for (const OrvaneEngine::BuiltinFunction& function : OrvaneEngine::builtinFunctions())
        text += functionLine(function);
    for (const auto& [key, function] : parser.context().functions())
        text += "  " + encodeUtf8(function.definition()) + "\n";
    return text;
}

} // namespace OrvaneCli
