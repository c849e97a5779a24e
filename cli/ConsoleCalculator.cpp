#include "ConsoleCalculator.h"

#include "BuiltinFunctions.h"
#include "CharacterClasses.h"
#include "Utf8.h"

#include <algorithm>

namespace OrvaneCli {

namespace {

const char guide[]
    = "Operators: + - * / ^ and brackets, e.g. (1+2)^3/4; postfix 5!, 30\u00b0 and 5%; prefix "
      "\u221a2\n"
      "Numbers: 12.5  6.02e23  2i  0xFF  0o17  0b1010\n"
      "Variables: x=2, then x+=1  x-=1  x*=3  x/=2  x^=2\n"
      "Constants: e  pi (\u03c0)  i (the imaginary unit)  res or ans (the last result)\n"
      "Your functions: f(x; y) = x^2 + y defines f; then f(3; 1)\n"
      "Units: 5[km->mi]  100[f->c]  1[h->s]\n"
      "Comments: 1+1 # from # to the end of the line\n"
      "exit or quit ends the session.\n"
      "Functions (arguments separated by ';'):\n";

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
    return std::all_of(
        line.begin(), std::find(line.begin(), line.end(), L'#'), OrvaneEngine::isBlank);
}

} // namespace

std::optional<LineOutcome> ConsoleCalculator::evaluateLine(
    const std::string& utf8Line, const OrvaneEngine::StopFlag* stop)
{
    const std::wstring line = decodeUtf8(utf8Line);
    if (isBlankLine(line))
        return std::nullopt;
    const OrvaneEngine::Evaluation evaluation = parser.evaluate(line, stop);
    if (evaluation.succeeded())
        return LineOutcome { encodeUtf8(evaluation.result), false };
    return LineOutcome { "Error: " + encodeUtf8(evaluation.failureText()), true };
}

std::string ConsoleCalculator::help() const
{
    std::string text = guide;
    for (const OrvaneEngine::BuiltinFunction& function : OrvaneEngine::builtinFunctions())
        text += functionLine(function);
    for (const auto& [key, function] : parser.context().functions())
        text += "  " + encodeUtf8(function.definition()) + "\n";
    return text;
}

} // namespace OrvaneCli
