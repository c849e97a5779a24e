#include "DigitGroups.h"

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

Radix radixOf(int base)
{
    switch (base) {
    case 16:
        return { hexadecimalGroup, true };
    case 8:
        return { octalGroup, false };
    case 2:
        return { binaryGroup, false };
    default:
        return decimal;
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

/// A value in another base is one number, its digits after the two
/// characters of its prefix, whose 0 is the text's first: "-0x1F", "= 0b101".
DigitGroups basedGroups(const QString& text, Radix radix)
{
    DigitGroups groups;
    if (const qsizetype prefix = text.indexOf(u'0'); prefix >= 0)
        groupNumber(text, prefix + 2, radix, groups);
    return groups;
}

/// Every number of a decimal value: its real part and any imaginary part.
DigitGroups decimalGroups(const QString& text)
{
    DigitGroups groups;
    qsizetype at = 0;
    while (at < text.size()) {
        const QChar character = text[at];
        if (isDigitOf(character, decimal)) {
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

} // namespace

DigitGroups digitGroups(const QString& text, int radix)
{
    return radix == 10 ? decimalGroups(text) : basedGroups(text, radixOf(radix));
}
