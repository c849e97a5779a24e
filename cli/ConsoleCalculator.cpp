#include "ConsoleCalculator.h"

#include "ErrorReasons.h"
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
    try {
        parser.setExpression(line);
        const std::string result = parser.parse().getResult().toString();
        return LineOutcome { result, false };
    } catch (const std::exception& error) {
        return LineOutcome { std::string("Error: ") + OrvaneEngine::errorReason(error), true };
    }
}

} // namespace OrvaneCli
