// The character classes and the case fold of names, under the plain C
// locale: they must not depend on the locale the process runs under.

#include "CharacterClasses.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

using namespace OrvaneEngine;

namespace {

class CharacterClasses : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(std::setlocale(LC_ALL, "C"), nullptr); }
};

} // namespace

TEST_F(CharacterClasses, NameCharactersAreLettersOfEveryScriptDigitsAndUnderscore)
{
    struct Row {
        wchar_t c;
        bool inName;
    };
    const std::vector<Row> rows = {
        { L'a', true }, { L'Z', true }, { L'0', true }, { L'9', true }, { L'_', true },
        { L'\u03c3', true }, // Greek small sigma
        { L'\u03a3', true }, // Greek capital sigma
        { L'\u0436', true }, // Cyrillic small zhe
        { L'\u00e9', true }, // e with acute
        { L'\u4e2d', true }, // a CJK ideograph
        { L'\u2013', false }, // en dash
        { L' ', false }, { L'+', false }, { L'.', false }, { L'\u00b0', false }, // degree sign
        { L'\u221a', false }, // square root sign
        { L'\u2212', false }, // minus sign
    };
    for (const Row& row : rows)
        EXPECT_EQ(isNameCharacter(row.c), row.inName) << "U+" << std::hex << int(row.c);
}

TEST_F(CharacterClasses, BlanksAreThoseOfUnicode)
{
    for (wchar_t c : { L' ', L'\t', L'\n', L'\r', L'\u00a0', L'\u2009', L'\u202f', L'\u3000' })
        EXPECT_TRUE(isBlank(c)) << "U+" << std::hex << int(c);
    for (wchar_t c : { L'a', L'_', L'0', L'\u03c3' })
        EXPECT_FALSE(isBlank(c)) << "U+" << std::hex << int(c);
}

TEST_F(CharacterClasses, FoldCaseMapsOnlyAsciiCapitals)
{
    struct Row {
        std::wstring text;
        std::wstring expected;
    };
    const std::vector<Row> rows = {
        { L"", L"" },
        { L"ABC", L"abc" },
        { L"MiXeD_123+Z", L"mixed_123+z" },
        { L"[KM->Mi]", L"[km->mi]" },
        { L"@[`{", L"@[`{" }, // the neighbours of 'A'..'Z' and 'a'..'z'
        { L"\u0391\u0392\u0393\u00c4\u0416", L"\u0391\u0392\u0393\u00c4\u0416" },
        { L"\u03a9X", L"\u03a9x" },
    };
    for (const Row& row : rows) {
        std::wstring text = row.text;
        foldCase(text);
        EXPECT_EQ(text, row.expected) << ::testing::PrintToString(row.text);
    }
}
