/*
 * Checks decodeUtf8 on short byte strings, comparing the whole decoded text.
 */
#include "Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using OrvaneCli::decodeUtf8;

TEST(Utf8, DecodesValidSequencesAndReplacesEveryMalformedOne)
{
    struct Row {
        std::string bytes;
        std::wstring expected;
    };
    // The count of replacements matters: C0 AF gives two, E0 80 AF only one. Literals are split
    // before a and b, which the hex escape would otherwise take in as digits.
    const std::vector<Row> rows = {
        { "a+1", L"a+1" },
        { "\xce\xb1", L"\u03b1" },
        { "\xe2\x82\xac", L"\u20ac" },
        { "\xf0\x9f\x98\x80", L"\U0001F600" },
        { "\xff", L"\uFFFD" },
        { "\xc0\xaf", L"\uFFFD\uFFFD" },
        { "\xe0\x80\xaf", L"\uFFFD" },
        { "\xed\xa0\x80", L"\uFFFD" },
        { "\xf4\x90\x80\x80", L"\uFFFD" },
        { "\xce", L"\uFFFD" },
        { "\xce"
          "a",
            L"\uFFFDa" },
        { "\x80"
          "b",
            L"\uFFFDb" },
    };
    for (const Row& row : rows)
        EXPECT_EQ(decodeUtf8(row.bytes), row.expected)
            << "decoding a row of " << row.bytes.size() << " bytes";
}
