/*
 * Checks the conversion of decimals to and from text in other bases. toRadixText writes a value
 * with its sign or, given a width, as two's complement; bitWidth and checkFitsInBits decide which
 * widths and values are accepted; fromRadixDigits reads digits and marks results that had to be
 * rounded. The tables are walked with EXPECT checks that name their row, so one wrong row does not
 * hide the others.
 */
#include "RadixText.h"

#include "EngineExceptions.h"
#include "EngineTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <typeindex>
#include <vector>

using namespace OrvaneEngine;
using namespace OrvaneEngineTest;

// The expected digits are Python's: hex, oct and bin of int (in upper case),
// of x % 2**width for two's complement, and floor(Fraction(x) * b**n) for n
// digits of a fraction; the values read back are int(digits, base) and
// Fractions, rounded by decimal at 136 digits with ROUND_HALF_UP.

namespace {

struct TextRow {
    const char* value;
    int radix;
    std::wstring expected;
};

void expectTexts(const std::vector<TextRow>& rows)
{
    for (const TextRow& row : rows)
        EXPECT_EQ(toRadixText(BigDecimal(row.value), row.radix), row.expected)
            << row.value << " in base " << row.radix;
}

} // namespace

TEST(RadixText, IntegersAreWrittenWholeWithTheirSign)
{
    // Without a width a negative value keeps its minus sign, placed before the prefix: -255
    // becomes -0xFF, not a two's complement pattern.
    expectTexts({
        { "0", 2, L"0b0" },
        { "6", 2, L"0b110" },
        { "8", 8, L"0o10" },
        { "-255", 16, L"-0xFF" },
        { "1E+30", 16, L"0xC9F2C9CD04674EDEA40000000" },
        // 2^136 - 1
        { "87112285931760246646623899502532662132735", 16,
            L"0xFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF" },
    });
}

TEST(RadixText, FractionsEndWhereTheirExpansionEndsOrAfterTheDigitsThatTheDecimalsCarry)
{
    // An expansion ends when the denominator divides a power of the base: 0.09375 is 3/32, or 1/16
    // + 8/256, hence 0x0.18. One that goes on is cut, not rounded, and closed with an ellipsis:
    // the octal digits of 0.2 stop at 14 although a 6 would follow.
    expectTexts({
        { "-0.75", 2, L"-0b0.11" },
        { "255.5", 16, L"0xFF.8" },
        { "0.09375", 16, L"0x0.18" },
        // 0.2 goes on for ever: 150 octal digits, as many as 136 decimal ones carry.
        { "0.2", 8,
            L"0o0."
            L"1463146314631463146314631463146314631463146314631463146314631463146314631463146314631"
            L"46314631463146314631463146314631463146314631463146314631463146314\u2026" },
    });
}

TEST(RadixText, AWidthWritesTwosComplementInAllItsDigits)
{
    struct Row {
        const char* value;
        int radix;
        unsigned width;
        std::wstring expected;
    };
    // A negative value is written as 2^width plus the value: -291 in 12 bits is 4096 - 291 = 3805,
    // or 0xEDD. The digit count is the width over the bits per digit, rounded up, so eight bits
    // take three octal digits and the top one holds just two bits: 0o377.
    const std::vector<Row> rows = {
        { "-1", 16, 32, L"0xFFFFFFFF" },
        { "5", 2, 8, L"0b00000101" },
        { "-128", 16, 8, L"0x80" },
        { "-1", 8, 8, L"0o377" },
        { "0", 2, 3, L"0b000" },
        { "-291", 16, 12, L"0xEDD" },
        { "-1", 16, widestBitWidth, L"0x" + std::wstring(widestBitWidth / 4, L'F') },
    };
    for (const Row& row : rows)
        EXPECT_EQ(toRadixText(BigDecimal(row.value), row.radix, row.width), row.expected)
            << row.value << " in base " << row.radix << ", " << row.width << " bits";
}

TEST(RadixText, WidthsAreWholeNumbersOfBitsUpToTheWidest)
{
    // A width is judged by its value, not by how it is written, so 64.0 counts as whole.
    EXPECT_EQ(bitWidth("1"_dec), 1u);
    EXPECT_EQ(bitWidth("64.0"_dec), 64u);
    EXPECT_EQ(bitWidth(BigDecimal(widestBitWidth)), widestBitWidth);
    // Zero and widestBitWidth + 1 lie one step outside the accepted range. 1E+100 exceeds every
    // built-in integer type, so it has to be refused as a decimal, before any narrowing.
    for (const BigDecimal& width :
        { "0"_dec, "-8"_dec, "8.5"_dec, BigDecimal(widestBitWidth + 1), "1E+100"_dec })
        EXPECT_TRUE(throwsExactly(typeid(InvalidArgumentException), [&] { bitWidth(width); }))
            << width.toString();
}

TEST(RadixText, AValueFitsTheSignedRangeWhenNegativeAndTheUnsignedOneOtherwise)
{
    struct Row {
        const char* value;
        unsigned width;
        std::type_index expected;
    };
    // For w bits the range is -2^(w-1) to 2^w - 1: eight bits take -128 to 255, a single bit -1 to
    // 1. A fraction raises a different exception from a whole number out of range.
    const std::vector<Row> rows = {
        { "255", 8, typeid(NothingThrown) },
        { "256", 8, typeid(ValueDoesNotFitException) },
        { "-128", 8, typeid(NothingThrown) },
        { "-129", 8, typeid(ValueDoesNotFitException) },
        { "1", 1, typeid(NothingThrown) },
        { "-1", 1, typeid(NothingThrown) },
        { "2", 1, typeid(ValueDoesNotFitException) },
        { "0.5", 8, typeid(InvalidArgumentException) },
    };
    for (const Row& row : rows)
        EXPECT_TRUE(
            throwsExactly(row.expected, [&] { checkFitsInBits(BigDecimal(row.value), row.width); }))
            << row.value << " in " << row.width << " bits";
}

TEST(RadixText, DigitsAreReadExactlyWhere136DecimalDigitsHoldThem)
{
    struct Row {
        std::wstring digits;
        int radix;
        const char* expected;
        bool rounded;
    };
    // Letters count as digits in either case, and one side of the point may be empty. In base 2,
    // 0.00011 is 3/32 and ends in decimal too; in base 3, 0.1 is a third and has to be rounded.
    // 2^200 - 1 has 61 digits and is held whole.
    const std::vector<Row> rows = {
        { L"777", 8, "511", false },
        { L"zz", 36, "1295", false },
        { L"ZZ", 36, "1295", false },
        { L"FF.8", 16, "255.5", false },
        { L".8", 16, "0.5", false },
        { L"8.", 16, "8", false },
        { L"0.00011", 2, "0.09375", false },
        { std::wstring(200, L'1'), 2,
            "1606938044258990275541962092341162602522202993782792835301375", false },
        // 2^500 - 1 has 151 digits.
        { std::wstring(500, L'1'), 2,
            "3.27339060789614187001318969682759915221664204604306478948329136809613379640467455488"
            "3270092325904157150886684127560071009217256545885393E+150",
            true },
        { L"0.1", 3,
            "0.33333333333333333333333333333333333333333333333333333333333333333333333333333333333"
            "33333333333333333333333333333333333333333333333333333",
            true },
    };
    for (const Row& row : rows) {
        const BigDecimal value = fromRadixDigits(row.digits, row.radix);
        EXPECT_TRUE(equalValues(value, BigDecimal(row.expected)))
            << "digits " << row.digits.size() << " in base " << row.radix;
        // The value alone would not show that digits were lost, because the rounded rows expect
        // text that is itself rounded.
        EXPECT_EQ(value.isRounded(), row.rounded)
            << "digits " << row.digits.size() << " in base " << row.radix;
    }
}

TEST(RadixText, DigitsWithoutADigitAreMalformed)
{
    // Neither text has a digit on either side of the point, unlike .8 and 8. in the rows above,
    // which are accepted.
    for (const wchar_t* digits : { L"", L"." })
        EXPECT_TRUE(
            throwsExactly(typeid(IncorrectNumberException), [&] { fromRadixDigits(digits, 16); }));
}
