#include "CharacterClasses.h"

#include <locale.h>
#include <wctype.h>

namespace OrvaneEngine {

namespace {

/// The character classes of Unicode, whatever locale the process runs
/// under: glibc's C.UTF-8 classifies every character, plain C only ASCII.
locale_t unicodeClasses()
{
    static const locale_t classes = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t());
    return classes != locale_t() ? classes : LC_GLOBAL_LOCALE;
}

} // namespace

bool isLetter(wchar_t c)
{
    if (c < 0x80)
        return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z');
    return ::iswalpha_l(static_cast<wint_t>(c), unicodeClasses()) != 0;
}

bool isDigit(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

bool isNameCharacter(wchar_t c)
{
    return c == L'_' || isLetter(c) || isDigit(c);
}

bool isBlank(wchar_t c)
{
    if (c < 0x80)
        return c == L' ' || (c >= L'\t' && c <= L'\r');
    return ::iswspace_l(static_cast<wint_t>(c), unicodeClasses()) != 0 || isGroupingSpace(c);
}

bool isGroupingSpace(wchar_t c)
{
    return c == L'\u00A0' || c == L'\u2009' || c == L'\u202F';
}

wchar_t foldCase(wchar_t c)
{
    return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c;
}

void foldCase(std::wstring& text)
{
    for (wchar_t& c : text)
        c = foldCase(c);
}

} // namespace OrvaneEngine
