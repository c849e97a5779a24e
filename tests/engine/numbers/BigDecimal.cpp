/*
 * Checks decimal numbers of up to 136 significant digits by running tables of inputs against
 * expected texts, exception classes or flags. Number text becomes a value, an operation may act on
 * it, and the result is mostly judged by the text it writes back, so the arithmetic tests lean on
 * parsing and writing being right. Failures are compared by exception class, which separates
 * malformed text, overflow, underflow and invalid operations. The tests share just a few
 * constants, the texts of the two extreme values and the full output format, and build their own
 * numbers, so they can run in any order.
 */
#include "BigDecimal.h"

#include "EngineExceptions.h"
#include "EngineTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <typeindex>
#include <vector>

using namespace OrvaneEngine;
using namespace OrvaneEngineTest;

namespace {

// Default output stops at 50 digits, as the 1/3 row of the notation test shows. A test that cares
// about digits 51 to 136 has to pass this format, or a wrong tail would be rounded out of sight.
const BigDecimalFormat fullPrecision { .precision = BigDecimal::workingPrecision };

/// Builds a long number text: head, then count copies of digit, then tail.
std::string digits(std::string head, char digit, int count, std::string_view tail = {})
{
    // The count must not be negative: the cast would turn -1 into the largest size and the append
    // would throw instead of building a text.
    head.append(static_cast<std::size_t>(count), digit);
    head.append(tail);
    return head;
}

/// The largest finite value: 136 nines at the top adjusted exponent.
const std::string largestText = digits("9.", '9', 135, "E+999999");
/// The smallest subnormal: one unit at exponent -999999 - 135.
const char* const smallestSubnormalText = "1E-1000134";

// Lets a table row name its operation by a character, so that one loop can run different
// operators. Exceptions from the operator pass through to the caller, which the division by zero
// test relies on.
BigDecimal applyOperator(const BigDecimal& a, char op, const BigDecimal& b)
{
    switch (op) {
    case '+':
        return a + b;
    case '-':
        return a - b;
    case '*':
        return a * b;
    case '/':
        return a / b;
    case '%':
        return a % b;
    }
    // ADD_FAILURE records the failure but does not leave the function, so a value still has to be
    // returned. The default one is zero.
    ADD_FAILURE() << "unknown operator " << op;
    return {};
}

} // namespace

// ---- Reading text ----

TEST(BigDecimal, ParsesEveryNumberNotation)
{
    struct Row {
        const char* text;
        const char* expected;
    };
    // Expected texts are in normal form, not an echo of the input: a leading plus and trailing
    // zeros go, and the size of the number decides whether an exponent is written. So 1.5E3 comes
    // back as 1500, while -0.000001 comes back as -1E-6.
    const std::vector<Row> rows = {
        { "0", "0" },
        { "123", "123" },
        { "+7", "7" },
        { "-1.50", "-1.5" },
        { "1.5E0", "1.5" },
        { ".5", "0.5" },
        { "5.", "5" },
        { "100", "100" },
        { "1.5E3", "1500" },
        { "1.5e-3", "0.0015" },
        { "2E+10", "2E+10" },
        { "-0.000001", "-1E-6" },
        { "0.00E+5", "0" },
    };
    for (const Row& row : rows)
        EXPECT_EQ(BigDecimal(row.text).toString(), row.expected) << "parsing " << row.text;
}

TEST(BigDecimal, ZerosWithASignAreZerosAndNotNegative)
{
    // Decimal arithmetic has a negative zero, and these four expressions would all produce one by
    // its rules: reading a sign, multiplying by a negative number, and rounding -0.29 up or -0.9
    // toward zero. Parsing, multiplication and integral rounding must therefore each drop the
    // sign.
    const BigDecimal zeros[] = { BigDecimal("-0"), "-2"_dec * BigDecimal(),
        "-0.29"_dec.toIntegral(BigDecimal::Rounding::Ceiling),
        "-0.9"_dec.toIntegral(BigDecimal::Rounding::TowardZero) };
    for (const BigDecimal& zero : zeros) {
        EXPECT_TRUE(zero.isZero());
        EXPECT_FALSE(zero.isNegative());
        EXPECT_EQ(zero.toString(), "0");
    }
}

TEST(BigDecimal, CommaIsNoDecimalSeparator)
{
    // A comma is refused as a decimal mark, as a thousands mark and as trailing text, so 1,000 can
    // become neither 1 nor 1000.
    for (const char* text : { "1,5", "1,000", "1.5," }) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(
            throwsExactly(typeid(ConversionImpossibleException), [&] { BigDecimal { text }; }));
    }
}

TEST(BigDecimal, LiteralsLongerThan136DigitsRoundHalfUp)
{
    struct Row {
        std::string text; // 200 significant digits
        std::string expected;
    };
    // In the first row 135 ones, a 2, a 5 and 63 zeros make 200 digits. Digit 136 is the 2 and
    // what follows is exactly half a unit, so it becomes 3, and the first digit stands at 10^199.
    // In the third row the carry runs through all the nines and lengthens the number, which gives
    // 1E+200.
    const std::vector<Row> rows = {
        // An exact tie after digit 136 rounds up (half-even would keep the 2).
        { digits(digits("", '1', 135, "25"), '0', 63), digits("1.", '1', 134, "3E+199") },
        { digits("2", '4', 199), digits("2.", '4', 135, "E+199") },
        { digits("", '9', 200), "1E+200" },
        { digits("0.", '3', 199, "5"), digits("0.", '3', 136) },
    };
    for (const Row& row : rows)
        EXPECT_EQ(BigDecimal(row.text.c_str()).toString(fullPrecision), row.expected)
            << "parsing " << row.text;
}

TEST(BigDecimal, TextThatIsNotANumberIsAConversionError)
{
    // The list covers text with no digits, blanks on either side, an exponent without digits, a
    // second point or sign, and a hexadecimal prefix. Blanks are not trimmed, so a caller with
    // padded input has to strip it first.
    for (const char* text : { "abc", "", " 1", "1 ", "1e", "1.2.3", "--1", "0x10", "1E+", "e5" })
        EXPECT_TRUE(
            throwsExactly(typeid(ConversionImpossibleException), [&] { BigDecimal { text }; }))
            << "parsing \"" << text << "\"";
}

TEST(BigDecimal, ParsedExponentBeyondTheRangeOverflowsOrUnderflows)
{
    struct Row {
        const char* text;
        // A type_info object cannot be copied into a table row, so the row holds a type_index made
        // from it.
        std::type_index expected;
    };
    // The limit applies to the number, not to the exponent as written: 10E+999999 has a permitted
    // exponent but equals 1E+1000000, one power of ten too high. At the low end 1E-1000135 is one
    // place below the smallest subnormal, 1E-1000134.
    const std::vector<Row> rows = {
        { "1E+1000000", typeid(OverflowException) },
        { "-1E+1000000", typeid(OverflowException) },
        { "10E+999999", typeid(OverflowException) },
        { "1E-1000135", typeid(UnderflowException) },
        // Rounds to the smallest subnormal, but inexactly: still underflow.
        { "5E-1000135", typeid(UnderflowException) },
    };
    for (const Row& row : rows)
        EXPECT_TRUE(throwsExactly(row.expected, [&] { BigDecimal { row.text }; }))
            << "parsing " << row.text;
}

TEST(BigDecimal, RepresentsTheLargestAndTheSmallestNumbers)
{
    const BigDecimal largest(largestText.c_str());
    // Full precision is needed here, since rounding 136 nines to fewer digits would carry past the
    // top exponent.
    EXPECT_EQ(largest.toString(fullPrecision), largestText);
    EXPECT_EQ(BigDecimal("1E+999999").toString(), "1E+999999");

    EXPECT_EQ(BigDecimal("1E-999999").toString(), "1E-999999");
    // Below the smallest normal number, exact values are kept as subnormals.
    EXPECT_EQ(BigDecimal("1E-1000000").toString(), "1E-1000000");
    const BigDecimal smallest(smallestSubnormalText);
    EXPECT_FALSE(smallest.isZero());
    // Comparing with zero shows that the value kept its magnitude and was not flushed to zero on
    // the way in.
    EXPECT_EQ(smallest.compare(BigDecimal()), 1);
    EXPECT_EQ(smallest.toString(fullPrecision), smallestSubnormalText);
}

TEST(BigDecimal, RoundingForOutputCanLeaveTheExponentRange)
{
    const BigDecimal largest(largestText.c_str());
    // Rounding 136 nines to 50 digits carries into a new leading digit and gives 1E+1000000.
    // Writing a valid number can therefore throw, and callers who may hold such values must allow
    // for it.
    EXPECT_TRUE(throwsExactly(typeid(OverflowException), [&] { largest.toString(); }));
    // At 50 digits the smallest subnormal is below the tiniest exponent.
    const BigDecimal smallest(smallestSubnormalText);
    // With 50 digits the lowest exponent is -999999 - 49 = -1000048, so a single unit at -1000134
    // would be rounded away to nothing.
    EXPECT_TRUE(throwsExactly(typeid(UnderflowException), [&] { smallest.toString(); }));
}

TEST(BigDecimal, ParsesAndWritesInfinityAndNaN)
{
    struct Row {
        const char* text;
        const char* expected;
    };
    // Short and mixed-case spellings are accepted on input, but output uses one spelling for each
    // special value.
    const std::vector<Row> rows = {
        { "Infinity", "Infinity" },
        { "-Infinity", "-Infinity" },
        { "inf", "Infinity" },
        { "-Inf", "-Infinity" },
        { "NaN", "NaN" },
    };
    for (const Row& row : rows) {
        const BigDecimal value(row.text);
        EXPECT_EQ(value.toString(), row.expected) << "parsing " << row.text;
        // Infinity and NaN are not finite numbers, and the zero test must not take them for a
        // zero.
        EXPECT_FALSE(value.isZero()) << row.text;
    }
}

TEST(BigDecimal, SignallingNaNTextFailsWhenReduced)
{
    // This text is recognised as a number notation, so the failure is an arithmetic error and not
    // the conversion error that malformed text gives.
    EXPECT_TRUE(throwsExactly(typeid(ArithmeticException), [] { BigDecimal("sNaN"); }));
}

TEST(BigDecimal, WideTextRoundTrips)
{
    EXPECT_EQ(BigDecimal(std::wstring(L"-12.5E-1")).toWideString(), L"-1.25");
    EXPECT_EQ(BigDecimal(12345670u).toWideString(), L"1.234567E+7");
}

// ---- Writing text ----

// Plain digits are read without the library's reader; they must give the
// very number it gives: its coefficient, exponent and rounding, including
// the zeros it strips and the texts it takes itself (a 137th digit, an
// exponent, a value below the normal numbers).
TEST(BigDecimal, PlainDigitsReadAsTheLibraryReadsThem)
{
    // This is the longest coefficient that is kept without rounding. Appending a 7 below makes a
    // 137th digit that has to round, while an appended 0 can be stripped.
    const std::string longest(136, '7');
    // The long texts sit on both sides of the limits. With 999998 zeros after the point the 1 is
    // 1E-999999, the smallest normal number; one zero more makes it subnormal, and 1000140 zeros
    // before a 5 put it below every subnormal. A 1 with 999999 zeros is still in range and with
    // 1000000 it overflows. The malformed texts at the end must fail alike on both paths.
    const std::vector<std::string> texts = {
        "0", "000", "0.000", ".5", "5.", "1.50", "0010.0100", "1000000000", "0.0000001",
        "123456789012345678901234567890.5", "999999999.999999999", longest,
        std::string(longest).append(".0"), std::string("0.").append(longest),
        std::string(longest).append("7"), std::string(longest).append("0"),
        std::string("1").append(200, '0'), std::string("0.").append(999998, '0').append("1"),
        std::string("0.").append(999999, '0').append("1"),
        std::string("0.").append(1000050, '0').append("25"),
        std::string("0.").append(1000140, '0').append("5"), std::string("1").append(999999, '0'),
        std::string("1").append(1000000, '0'), std::string("5").append(1000001, '0').append(".0"),
        std::string("0.").append(500000, '0').append("1").append(500000, '0'),
        std::string("0.").append(500000, '0').append("1").append(134, '0').append("1"),
        "1.5E+3", "1..5", ".", "", "12a",
    };
    for (const std::string& text : texts) {
        // Copying character by character is a valid widening because the texts are plain ASCII.
        const std::wstring wide(text.begin(), text.end());
        // Reduces one construction to a tuple of exception class, sign, digits, exponent and
        // rounded flag, so a single comparison covers success and failure. Comparing the parts
        // catches differences that equal values or output text could hide.
        const auto read = [](auto&& construct) {
            // The value stays empty when the construction throws. Default parts then stand in, and
            // the two sides are told apart by the exception class alone.
            std::optional<BigDecimal> value;
            const std::type_index thrown = thrownClass([&] { value.emplace(construct()); });
            const BigDecimal::Parts parts = value ? value->parts() : BigDecimal::Parts {};
            return std::tuple(thrown, parts.negative, parts.digits, parts.exponent,
                value && value->isRounded());
        };
        // The wide view and the narrow text hold the same characters but go through different
        // constructors. The failure message is cut to 40 characters because some of the texts are
        // a million long.
        EXPECT_EQ(read([&] { return BigDecimal(std::wstring_view(wide)); }),
            read([&] { return BigDecimal(text.c_str()); }))
            << text.substr(0, 40);
    }
}

// A sum the decimals form without dropping a digit is the exact sum;
// where any step would round, or leave the range, there is none, and the
// caller's exact path decides.
TEST(BigDecimal, ExactSumIsGivenOnlyWhereNoStepRounds)
{
    struct Row {
        std::vector<const char*> values;
        const char* expected; ///< nullptr: no exact sum
    };
    const std::string nines(136, '9');
    // This is 10^135 + 1, whose first and last digits are exactly 136 places apart: the widest sum
    // that still fits.
    const std::string oneAtEachEnd = std::string("1").append(134, '0').append("1");
    // Adding 0.1 to 1E+135 would need 137 digits, so there is no sum. 136 nines plus 1 also gives
    // none, although the result is a plain power of ten. In the last row 10E-1000000 - 9E-1000000
    // leaves 1E-1000000, which has a single digit but lies below the normal range.
    const std::vector<Row> rows = {
        { { "0.1", "0.2" }, "0.3" },
        { { "1.50", "2.50", "-4" }, "0" },
        { { "-12.345678", "99.000001", "0.5" }, "87.154323" },
        { { "1E+135", "1" }, oneAtEachEnd.c_str() },
        { { "1E+135", "0.1" }, nullptr },
        { { "1E-999999", "2" }, nullptr },
        { { nines.c_str(), "1" }, nullptr },
        { { "9E+999999", "9E+999999" }, nullptr },
        { { "1E-999999", "-9E-1000000" }, nullptr },
    };
    for (const Row& row : rows) {
        std::vector<BigDecimal> values;
        for (const char* value : row.values)
            values.emplace_back(value);
        const std::optional<BigDecimal> sum = BigDecimal::exactSum(values);
        if (row.expected == nullptr) {
            EXPECT_FALSE(sum) << row.values.front();
            continue;
        }
        // ASSERT ends the test here, because the next lines dereference the optional and that is
        // undefined when it is empty.
        ASSERT_TRUE(sum) << row.values.front();
        EXPECT_EQ(sum->toString({ .precision = 136 }), row.expected);
        EXPECT_FALSE(sum->isRounded());
    }
    // Adding 1 and 2 drops no digit, yet the sum must carry the mark of its first operand. Exact
    // here describes the addition, not the history of the values.
    const std::vector<BigDecimal> rounded = { BigDecimal(1u).markedRounded(), BigDecimal(2u) };
    EXPECT_TRUE(BigDecimal::exactSum(rounded)->isRounded());
}

TEST(BigDecimal, WritesTextInEachNotation)
{
    const BigDecimalFormat general {};
    const BigDecimalFormat scientific { .notation = BigDecimalFormat::Scientific };
    const BigDecimalFormat engineering { .notation = BigDecimalFormat::Engineering };
    const BigDecimalFormat standardForm { .notation = BigDecimalFormat::StandardForm };
    const BigDecimalFormat engineeringForm { .notation = BigDecimalFormat::EngineeringForm };
    // No decimals are set, so the rows using this format also fix the default at two places.
    const BigDecimalFormat fixedTwo { .notation = BigDecimalFormat::Fixed };
    const BigDecimalFormat fixedNone { .notation = BigDecimalFormat::Fixed, .decimals = 0 };
    // The row with this notation value expects 100000, the text of the general format, where the
    // scientific one would give 1E+5.
    const BigDecimalFormat otherNotation { .notation = 7 };
    const BigDecimalFormat threeDigits { .precision = 3 };

    struct Row {
        BigDecimal value;
        BigDecimalFormat format;
        const char* expected;
    };
    // General output turns to an exponent when trailing zeros would have to be filled in from a
    // million up, or when the first digit lies at 10^-6 or lower: 1000000 becomes 1E+6, but
    // 1234567 needs no filling and stays plain. Engineering exponents are multiples of three, so
    // 1.5E+20 becomes 150E+18. Fixed output drops the sign when rounding leaves zero and keeps
    // 1E+2000 in exponent form. At three digits 99950 carries over to 100000.
    const std::vector<Row> rows = {
        { BigDecimal(1u) / BigDecimal(3u), general,
            "0.33333333333333333333333333333333333333333333333333" },
        { BigDecimal(2u) / BigDecimal(3u), general,
            "0.66666666666666666666666666666666666666666666666667" },
        { BigDecimal(100000u), general, "100000" },
        { BigDecimal(1000000u), general, "1E+6" },
        { BigDecimal(1234567u), general, "1234567" },
        { BigDecimal(12345670u), general, "1.234567E+7" },
        { "0.00001"_dec, general, "0.00001" },
        { "0.000001"_dec, general, "1E-6" },
        { "0.0000012"_dec, general, "1.2E-6" },
        { "-0"_dec, general, "0" },
        { "1.2E+3"_dec, general, "1200" },
        { "123.45"_dec, general, "123.45" },
        { "0.00001234"_dec, general, "0.00001234" },
        { "1.234E-6"_dec, general, "1.234E-6" },
        { "-4.5E+5"_dec, general, "-450000" },
        { "-4.5E+6"_dec, general, "-4.5E+6" },

        { BigDecimal(100000u), scientific, "1E+5" },
        { BigDecimal(1234567u), scientific, "1234567" },
        { "0.001"_dec, scientific, "0.001" },
        { "1.2E+3"_dec, scientific, "1.2E+3" },

        { "1.5E+20"_dec, engineering, "150E+18" },
        { "1E-7"_dec, engineering, "100E-9" },
        { "1E-6"_dec, engineering, "1E-6" },
        { BigDecimal(1234567u), engineering, "1234567" },

        { "6.02214076E+23"_dec, standardForm, "6.02214076E+23" },
        { BigDecimal(5u), standardForm, "5" },
        { BigDecimal(12u), standardForm, "1.2E+1" },
        { "-0.0015"_dec, standardForm, "-1.5E-3" },
        { BigDecimal(), standardForm, "0" },
        { "6.02214076E+23"_dec, engineeringForm, "602.214076E+21" },
        { BigDecimal(12u), engineeringForm, "12" },
        { "0.015"_dec, engineeringForm, "15E-3" },
        { "1E-7"_dec, engineeringForm, "100E-9" },

        { BigDecimal(1u) / BigDecimal(3u), fixedTwo, "0.33" },
        { "2.005"_dec, fixedTwo, "2.01" },
        { "-2.005"_dec, fixedTwo, "-2.01" },
        { "-0.001"_dec, fixedTwo, "0.00" },
        { "1E+3"_dec, fixedTwo, "1000.00" },
        { BigDecimal(), fixedTwo, "0.00" },
        { "2.5"_dec, fixedNone, "3" },
        { "1E+2000"_dec, fixedTwo, "1E+2000" },

        { BigDecimal(100000u), otherNotation, "100000" },

        { "2.665"_dec, threeDigits, "2.67" },
        { "-2.665"_dec, threeDigits, "-2.67" },
        { "99950"_dec, threeDigits, "100000" },
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.value.toString(row.format), row.expected)
            << "notation " << row.format.notation << ", precision " << row.format.precision;
}

// ---- Arithmetic ----

TEST(BigDecimal, OperationsRoundHalfUpTo136Digits)
{
    struct Row {
        BigDecimal a;
        char op;
        BigDecimal b;
        std::string expected; // at 136 digits
    };
    // The last digit of 1 held at 136 digits stands at 10^-135, so 5E-136 is exactly half a unit
    // and 4.9E-136 is less. The product with 3 gives 136 nines and not 1, because the quotient was
    // already cut before multiplying. For the remainder, -7 / 3 truncates to -2, and -7 + 6 leaves
    // -1.
    const std::vector<Row> rows = {
        { "0.1"_dec, '+', "0.2"_dec, "0.3" },
        // The tie at digit 137 rounds up, away from the even neighbour.
        { "1"_dec, '+', "5E-136"_dec, digits("1.", '0', 134, "1") },
        { "1"_dec, '+', "4.9E-136"_dec, "1" },
        { "2"_dec, '/', "3"_dec, digits("0.", '6', 135, "7") },
        { BigDecimal(1u) / BigDecimal(3u), '*', "3"_dec, digits("0.", '9', 136) },
        { "10"_dec, '-', "12.5"_dec, "-2.5" },
        { "1.5"_dec, '*', "4"_dec, "6" },
        { "-7"_dec, '/', "2"_dec, "-3.5" },
        // Truncating remainder: the result has the sign of the dividend.
        { "7"_dec, '%', "3"_dec, "1" },
        { "-7"_dec, '%', "3"_dec, "-1" },
        { "7"_dec, '%', "-3"_dec, "1" },
        { "5.5"_dec, '%', "2"_dec, "1.5" },
    };
    for (const Row& row : rows)
        EXPECT_EQ(applyOperator(row.a, row.op, row.b).toString(fullPrecision), row.expected)
            << row.a.toString() << ' ' << row.op << ' ' << row.b.toString();
}

TEST(BigDecimal, CompoundAssignmentsAndIncrementsUpdateInPlace)
{
    BigDecimal x(5u);
    // Comparing addresses proves that the operator returns the object itself; a returned copy
    // would hold the right value and still break chained updates.
    EXPECT_EQ(&(x += "2.5"_dec), &x);
    EXPECT_EQ(x.toString(), "7.5");
    EXPECT_EQ(&(x -= "10"_dec), &x);
    EXPECT_EQ(x.toString(), "-2.5");
    EXPECT_EQ(&(x *= "-4"_dec), &x);
    EXPECT_EQ(x.toString(), "10");
    EXPECT_EQ(&(++x), &x);
    EXPECT_EQ(x.toString(), "11");
    // Both steps reach x only if the inner decrement returns a reference. With a copy, x would
    // stop at 10 instead of 9.
    EXPECT_EQ(&(--(--x)), &x);
    EXPECT_EQ(x.toString(), "9");
}

TEST(BigDecimal, UnaryMinusFlipsAndAbsDropsTheSign)
{
    // The minus outside the quotes is the operator acting on a finished number, while the one
    // inside the quotes is read by the parser. The first two lines need both.
    EXPECT_EQ((-"2.5"_dec).toString(), "-2.5");
    EXPECT_EQ((-"-2.5"_dec).toString(), "2.5");
    EXPECT_EQ(abs("-3.25"_dec).toString(), "3.25");
    EXPECT_EQ(abs("3.25"_dec).toString(), "3.25");
}

TEST(BigDecimal, NegatingAZeroGivesPositiveZero)
{
    // Flipping the sign bit alone would make a negative zero here, so negation has to treat zero
    // separately.
    EXPECT_FALSE((-BigDecimal()).isNegative());
    EXPECT_FALSE((-"-0"_dec).isNegative());
    EXPECT_TRUE((-BigDecimal()).isZero());
}

TEST(BigDecimal, AValueKnowsWhetherItWasRounded)
{
    struct Row {
        const char* label;
        // The computation is stored and not its result, so it runs in the loop. The lambdas refer
        // to locals of this test and must not outlive it.
        std::function<BigDecimal()> compute;
        bool rounded;
    };
    const BigDecimal third = BigDecimal(1u) / BigDecimal(3u);
    // The closing 1 is digit 201, so rounding to 136 digits must lose it. With a zero in its place
    // the literal would be exact.
    const std::string longLiteral = "1" + std::string(199, '0') + "1";
    // The flag follows the history of a value, not just its last step: a third times 3 needs no
    // rounding but inherits the mark. It is set when digits are lost to the precision limit, not
    // when a function drops digits by definition, so the floor of 2.5 is unmarked. The exact sum
    // of products is 0.36 + 0.64 = 1; the inexact one, 1E+200 + 1, would need 201 digits.
    const std::vector<Row> rows = {
        { "1E+200", [] { return "1E+200"_dec; }, false },
        { "a literal of 201 digits", [&] { return BigDecimal(longLiteral.c_str()); }, true },
        { "1/4", [] { return BigDecimal(1u) / BigDecimal(4u); }, false },
        { "1/3", [&] { return third; }, true },
        { "(1/3)*3, exact itself", [&] { return third * BigDecimal(3u); }, true },
        { "-(1/3)", [&] { return -third; }, true },
        { "10^140", [] { return *"10"_dec.exactlyRaisedTo("140"_dec); }, false },
        { "1E+200 + 1", [] { return "1E+200"_dec + BigDecimal(1u); }, true },
        { "1E+200 * 7", [] { return "1E+200"_dec * BigDecimal(7u); }, false },
        { "floor(2.5)", [] { return "2.5"_dec.toIntegral(BigDecimal::Rounding::Floor); }, false },
        { "floor(1/3)", [&] { return third.toIntegral(BigDecimal::Rounding::Floor); }, true },
        { "2.25 to one place", [] { return "2.25"_dec.quantized(-1); }, false },
        { "exact sum of products",
            [] { return BigDecimal::sumOfProducts("0.6"_dec, "0.6"_dec, "0.8"_dec, "0.8"_dec); },
            false },
        { "inexact sum of products",
            [&] {
                return BigDecimal::sumOfProducts(
                    "1E+100"_dec, "1E+100"_dec, BigDecimal(1u), BigDecimal(1u));
            },
            true },
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.compute().isRounded(), row.rounded) << row.label;
}

TEST(BigDecimal, OnlyARoundedValueFromTenToThe136OnHasLostIntegerDigits)
{
    const BigDecimal exactHuge = "1E+200"_dec;
    // The sum rounds back to 1E+200, so both values are the same number and differ only in the
    // mark.
    const BigDecimal roundedHuge = exactHuge + BigDecimal(1u);
    // Below 10^136 the units digit still fits among the 136 digits, so rounding can only have
    // touched the fraction. That is why the mark alone is not enough for a yes.
    const BigDecimal roundedBelow = "9E+134"_dec.markedRounded();
    EXPECT_FALSE(exactHuge.hasRoundedIntegerDigits());
    EXPECT_TRUE(roundedHuge.hasRoundedIntegerDigits());
    EXPECT_TRUE((-roundedHuge).hasRoundedIntegerDigits());
    EXPECT_FALSE(roundedBelow.hasRoundedIntegerDigits());
    EXPECT_TRUE("1E+136"_dec.markedRounded().hasRoundedIntegerDigits());
}

TEST(BigDecimal, DivisionByZeroThrowsBeforeDividing)
{
    // Infinity / 0 is a quiet infinity and Infinity % 0 an invalid operation
    // for the library; the zero divisor must be caught first.
    struct Row {
        const char* a;
        char op;
        // The divisor is a number and not a text so that a row can hold a computed zero, such as
        // the product of -2 and zero.
        BigDecimal b;
    };
    // Zero divided by zero also counts as division by zero here and not as an invalid operation,
    // and the sign of the zero makes no difference.
    const std::vector<Row> rows = {
        { "1", '/', BigDecimal() },
        { "0", '/', BigDecimal() },
        { "5", '%', BigDecimal() },
        { "1", '/', "-0"_dec },
        { "Infinity", '/', BigDecimal() },
        { "Infinity", '%', BigDecimal() },
        { "-3", '%', "-2"_dec * BigDecimal() },
    };
    for (const Row& row : rows)
        EXPECT_TRUE(throwsExactly(typeid(DivisionByZeroException),
            [&] { applyOperator(BigDecimal(row.a), row.op, row.b); }))
            << row.a << ' ' << row.op << ' ' << row.b.toString();
}

TEST(BigDecimal, ErrorStatusBecomesExactlyOneException)
{
    const BigDecimal largest(largestText.c_str());
    const BigDecimal smallest(smallestSubnormalText);
    struct Row {
        const char* description;
        std::function<void()> operation;
        std::type_index expected;
    };
    // The last digit of the largest number stands at 999999 - 135 = 999864, so adding one unit
    // there carries through all the nines and overflows. Half of the smallest subnormal rounds
    // back up to it, but inexactly, and so is an underflow. The quotient of 1E+200 by 7 has 200
    // integer digits, more than the 136 available, so no remainder can be formed.
    const std::vector<Row> rows = {
        { "1E+600000 * 1E+600000", [] { "1E+600000"_dec * "1E+600000"_dec; },
            typeid(OverflowException) },
        { "1E-600000 * 1E-600000", [] { "1E-600000"_dec * "1E-600000"_dec; },
            typeid(UnderflowException) },
        { "1E+999999 * 10", [] { "1E+999999"_dec * "10"_dec; }, typeid(OverflowException) },
        { "largest + one unit of its last digit", [&] { largest + "1E+999864"_dec; },
            typeid(OverflowException) },
        { "-largest - largest", [&] { -largest - largest; }, typeid(OverflowException) },
        { "smallest subnormal / 2", [&] { smallest / "2"_dec; }, typeid(UnderflowException) },
        { "smallest subnormal / 10", [&] { smallest / "10"_dec; }, typeid(UnderflowException) },
        { "1E+200 % 7 (quotient too long)", [] { "1E+200"_dec % "7"_dec; },
            typeid(DivisionImpossibleException) },
        { "Infinity - Infinity", [] { "Infinity"_dec - "Infinity"_dec; },
            typeid(ArithmeticException) },
        { "Infinity * 0", [] { "Infinity"_dec * BigDecimal(); }, typeid(ArithmeticException) },
        // Infinity * 0 within the exact products, which have a status of their own.
        { "sum of products Infinity 0 + 1 1",
            [] { BigDecimal::sumOfProducts("Infinity"_dec, BigDecimal(), "1"_dec, "1"_dec); },
            typeid(ArithmeticException) },
        { "complex quotient (Infinity + 0 i) / (1 + 0 i)",
            [] {
                BigDecimal::complexQuotient("Infinity"_dec, BigDecimal(), "1"_dec, BigDecimal());
            },
            typeid(ArithmeticException) },
    };
    for (const Row& row : rows)
        EXPECT_TRUE(throwsExactly(row.expected, row.operation)) << row.description;
}

TEST(BigDecimal, ResultsAtTheEdgesOfTheRangeAreNotErrors)
{
    // A result below the normal range is an error only when digits are lost. Both quotients are
    // exact, the second landing on 10^-1000134, the last place there is. The product is
    // 10E+999998, which is 1E+999999 and still in range.
    EXPECT_EQ(("1E-999999"_dec / "10"_dec).toString(), "1E-1000000");
    EXPECT_EQ(("1E-999999"_dec / "1E+135"_dec).toString(fullPrecision), smallestSubnormalText);
    EXPECT_EQ(("5E+999998"_dec * "2"_dec).toString(), "1E+999999");
}

TEST(BigDecimal, FailedCompoundAssignmentKeepsTheLibraryResult)
{
    BigDecimal x("1E+999999");
    EXPECT_TRUE(throwsExactly(typeid(OverflowException), [&] { x *= "10"_dec; }));
    // The result is stored before its status turns into an exception, so after catching one the
    // old value of x is gone. Code that needs it must keep a copy.
    EXPECT_EQ(x.toString(), "Infinity");
}

// ---- Integer conversions ----

TEST(BigDecimal, ToUnsignedIntConvertsIntegersInRange)
{
    struct Row {
        BigDecimal input;
        unsigned int expected;
    };
    // Whole numbers count however they are stored: 1E+2 has a positive exponent and 100.000 has
    // written decimals, and both give 100. The first two rows are the largest 32-bit value, 2^32 -
    // 1.
    const std::vector<Row> rows = {
        { "4294967295"_dec, 4294967295u },
        { BigDecimal(4294967295u), 4294967295u },
        { "1E+2"_dec, 100u },
        { "100.000"_dec, 100u },
        { "0"_dec, 0u },
        { "-0"_dec, 0u },
        { "42"_dec, 42u },
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.input.toUnsignedInt(), row.expected) << row.input.toString();
}

TEST(BigDecimal, ToUnsignedIntRejectsFractionsAndOutOfRangeValues)
{
    struct Row {
        const char* input;
        std::type_index expected;
    };
    // Nothing is wrapped or rounded to fit: 4294967296 does not become 0, and 2.5 becomes neither
    // 2 nor 3. The class changes with size because rescaling to an integer is limited to 50 digits
    // and fails before the range is looked at.
    const std::vector<Row> rows = {
        { "4294967296", typeid(ConversionImpossibleException) },
        { "-1", typeid(ConversionImpossibleException) },
        { "2.5", typeid(ConversionImpossibleException) },
        { "-2.5", typeid(ConversionImpossibleException) },
        { "1E+49", typeid(ConversionImpossibleException) }, // 50 digits: rescales, then too big
        { "1E+50", typeid(ArithmeticException) }, // 51 digits: rescale is invalid
        { "1E+60", typeid(ArithmeticException) },
    };
    for (const Row& row : rows)
        EXPECT_TRUE(throwsExactly(row.expected, [&] { BigDecimal(row.input).toUnsignedInt(); }))
            << "toUnsignedInt of " << row.input;
}

// ---- Comparison ----

TEST(BigDecimal, CompareGivesTheSignOfTheDifference)
{
    struct Row {
        BigDecimal a;
        BigDecimal b;
        int expected;
    };
    // Numbers are compared by value, so 1.0 equals 1 and the sign of a zero is ignored. The row
    // with 0.1 differs in the 20th decimal place, which a comparison through double would miss.
    const std::vector<Row> rows = {
        { "1.0"_dec, BigDecimal(1u), 0 },
        { BigDecimal(100u), "1E+2"_dec, 0 },
        { "2"_dec, "10"_dec, -1 },
        { "-1"_dec, "-2"_dec, 1 },
        { BigDecimal(), "-0"_dec, 0 },
        { "0.1"_dec, "0.10000000000000000001"_dec, -1 },
        { BigDecimal(largestText.c_str()), "Infinity"_dec, -1 },
        { BigDecimal(smallestSubnormalText), BigDecimal(), 1 },
    };
    // Full precision matters in the message too: default output throws for the largest and
    // smallest numbers, so a failing row would end in that exception instead of its report.
    for (const Row& row : rows)
        EXPECT_EQ(row.a.compare(row.b), row.expected)
            << row.a.toString(fullPrecision) << " vs " << row.b.toString(fullPrecision);
}
