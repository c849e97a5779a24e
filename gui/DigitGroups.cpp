#include "DigitGroups.h"

#include <QRegularExpression>

#include <optional>

namespace {

struct Radix {
    int group;
    /// Whether A to F are digits.
    bool hexDigits;
};

constexpr Radix decimal { decimalGroup, false };

bool isDigitOf(QChar character, Radix radix)
{
    return (character >= '0' && character <= '9')
        || (radix.hexDigits && character >= 'A' && character <= 'F');
}

/// The base a prefix such as "0x" at `at` opens, if one does.
std::optional<Radix> radixOpenedAt(const QString& text, qsizetype at)
{
    if (text[at] != '0' || at + 1 >= text.size())
        return std::nullopt;
    switch (text[at + 1].unicode()) {
    case 'x':
        return Radix { hexadecimalGroup, true };
    case 'o':
        return Radix { octalGroup, false };
    case 'b':
        return Radix { binaryGroup, false };
    default:
        return std::nullopt;
    }
}

/// Notes the gaps of the run of digits that starts at `at` and returns
/// where it ends: groups are counted from the run's end for an integer
/// part, from its start for a fraction.
qsizetype groupRun(
    const QString& text, qsizetype at, Radix radix, bool fromEnd, DigitGroups& groups)
{
    qsizetype end = at;
    while (end < text.size() && isDigitOf(text[end], radix))
        ++end;
    for (qsizetype k = at; k + 1 < end; ++k) {
        const qsizetype counted = fromEnd ? end - 1 - k : k + 1 - at;
        if (counted % radix.group == 0)
            groups.gapsAfter.append(k);
    }
    return end;
}

/// Notes the gaps of a number's integer part from `at` and of its fraction,
/// if a point follows, and returns where they end.
qsizetype groupNumber(const QString& text, qsizetype at, Radix radix, DigitGroups& groups)
{
    at = groupRun(text, at, radix, true, groups);
    if (at < text.size() && text[at] == '.')
        at = groupRun(text, at + 1, radix, false, groups);
    return at;
}

/// Where an exponent such as "E+2567" at `at` ends.
qsizetype exponentEnd(const QString& text, qsizetype at)
{
    qsizetype end = at + 1;
    if (end < text.size() && (text[end] == '+' || text[end] == '-'))
        ++end;
    while (end < text.size() && isDigitOf(text[end], decimal))
        ++end;
    return end;
}

} // namespace

DigitGroups digitGroups(const QString& text)
{
    DigitGroups groups;
    qsizetype at = 0;
    while (at < text.size()) {
        const QChar character = text[at];
        if (const std::optional<Radix> radix = radixOpenedAt(text, at)) {
            at = groupNumber(text, at + 2, *radix, groups);
        } else if (isDigitOf(character, decimal)) {
            at = groupNumber(text, at, decimal, groups);
        } else if (character == 'E') {
            // Also after a fraction cut short with "…".
            at = exponentEnd(text, at);
        } else {
            // An exponent's sign was passed over with it.
            if ((character == '+' || character == '-') && at > 0)
                groups.imaginaryStart = at;
            ++at;
        }
    }
    return groups;
}

bool isNumber(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^[-+.0-9A-FEiobx\u2026]+$"));
    return number.match(text).hasMatch();
}

bool isInAnotherBase(const QString& value)
{
    const qsizetype start = value.startsWith('-') ? 1 : 0;
    return start < value.size() && radixOpenedAt(value, start).has_value();
}
