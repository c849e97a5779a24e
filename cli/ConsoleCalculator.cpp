#include "ConsoleCalculator.h"

#include "Utf8.h"

#include <algorithm>
#include <cwctype>

namespace OrvaneCli {

namespace {

bool isBlankLine(const std::wstring& line)
{
    return std::all_of(line.begin(), line.end(),
        [](wchar_t c) { return std::iswspace(static_cast<wint_t>(c)) != 0; });
}

} // namespace

std::optional<LineOutcome> ConsoleCalculator::evaluateLine(const std::string& utf8Line)
{
    const std::wstring line = decodeUtf8(utf8Line);
    if (isBlankLine(line))
        return std::nullopt;
    const OrvaneEngine::Evaluation evaluation = parser.evaluate(line);
    if (evaluation.succeeded())
        return LineOutcome { encodeUtf8(evaluation.result), false };
    return LineOutcome { "Error: " + encodeUtf8(evaluation.failureText()), true };
}

} // namespace OrvaneCli
