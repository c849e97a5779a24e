#pragma once

#include <QList>
#include <QString>

/// Long numbers are set as printed tables set them: their digits in groups
/// with a thin gap between groups, the integer part grouped from the point
/// leftwards and the fraction from the point rightwards, so that a reader
/// can count digits and find their place again. An exponent's digits are
/// few and stay ungrouped. The gap is spacing only: the text itself, and so
/// every copy of it, keeps its digits together.
struct DigitGroups {
    /// Where gaps fall: the index of the last digit of each group that
    /// another group of the same run of digits follows.
    QList<qsizetype> gapsAfter;
    /// Where the imaginary part starts, at its sign; -1 when there is none.
    qsizetype imaginaryStart = -1;
};

/// Decimal digits go in fives, as in printed tables.
inline constexpr int decimalGroup = 5;
/// A hexadecimal digit is four bits, so four of each make a group: a group
/// of binary digits is one hexadecimal digit, and a group of hexadecimal
/// digits sixteen bits.
inline constexpr int hexadecimalGroup = 4;
inline constexpr int binaryGroup = 4;
/// Octal digits go in threes: a group is nine bits, few enough digits to
/// take in at a glance.
inline constexpr int octalGroup = 3;

/// The last digit of a group is set this much wider, the gap following it,
/// in percent of its own width as QFont::PercentageSpacing counts: a third
/// of a digit is about a thin space, the gap printed tables leave, and
/// narrow enough for the groups to read as one number.
inline constexpr qreal groupEndSpacing = 135;

/// The groups of the value that ends the text, written in the given base as
/// the evaluation said: of every number in a decimal value, such as
/// "4.0238…E+2567" or "-1.2E-12-9.8E+34i"; of the one number after the prefix
/// of a value in another base, such as "0x0.1999…". The text may start with
/// a label without digits, as "= " does.
DigitGroups digitGroups(const QString& text, int radix);
