#pragma once

#include <string>

namespace OrvaneEngine {

// The character classes of the expression language, shared by the lexer and
// the front ends. They are the same whatever locale the process runs under:
// letters of every script count, from glibc's C.UTF-8 classes.

// The classes of characters outside ASCII, out of line: the inline tests
// below decide ASCII, almost every character read, without a call.
bool isLetterOutsideAscii(wchar_t c);
bool isBlankOutsideAscii(wchar_t c);

/// A letter of any script.
inline bool isLetter(wchar_t c)
{
    if (c < 0x80)
        return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z');
    return isLetterOutsideAscii(c);
}
/// One of the decimal digits 0 to 9, and no other script's.
inline bool isDigit(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}
/// A character that may continue a name: a letter, a digit or '_'.
inline bool isNameCharacter(wchar_t c)
{
    return c == L'_' || isLetter(c) || isDigit(c);
}
/// A space, a tab, a line end or any other blank of Unicode, the spaces that
/// group digits included.
inline bool isBlank(wchar_t c)
{
    if (c < 0x80)
        return c == L' ' || (c >= L'\t' && c <= L'\r');
    return isBlankOutsideAscii(c);
}
/// No-break, thin and narrow no-break spaces: what documents put between
/// digit groups, and what the character classes do not all count as blanks.
inline bool isGroupingSpace(wchar_t c)
{
    return c == L'\u00A0' || c == L'\u2009' || c == L'\u202F';
}

/// The point between a number's whole part and its fraction.
inline constexpr wchar_t decimalSeparator = L'.';

/// U+FEFF, which some editors write at the start of a file as a byte-order
/// mark, even in UTF-8. It shows as nothing and is no part of the script that
/// follows: the front ends drop it where a script comes in.
inline constexpr wchar_t byteOrderMark = L'\uFEFF';

/// The language's case fold: 'A' to 'Z' become 'a' to 'z'; every other
/// character, a capital of another script too, stays as it is.
inline wchar_t foldCase(wchar_t c)
{
    return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c;
}
/// Folds every character of the text in place.
void foldCase(std::wstring& text);

} // namespace OrvaneEngine
