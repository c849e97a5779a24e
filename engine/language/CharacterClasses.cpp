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

bool isLetterOutsideAscii(wchar_t c)
{
    return ::iswalpha_l(static_cast<wint_t>(c), unicodeClasses()) != 0;
}

bool isBlankOutsideAscii(wchar_t c)
{
    return ::iswspace_l(static_cast<wint_t>(c), unicodeClasses()) != 0 || isGroupingSpace(c);
}

void foldCase(std::wstring& text)
{
    for (wchar_t& c : text)
        c = foldCase(c);
}

} // namespace OrvaneEngine
