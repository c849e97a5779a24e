#include "ExactIntegers.h"

#include "EngineExceptions.h"
#include "EngineTestSupport.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <typeindex>
#include <vector>

using namespace OrvaneEngine;
using namespace OrvaneEngineTest;

namespace {

/// The decimal library's own reading of digits times 10^exponent, rounded
/// half-up to 136 digits: what toDecimal must give without the text.
BigDecimal readAsText(const std::string& digits, long exponent)
{
    return BigDecimal((digits + "E" + std::to_string(exponent)).c_str());
}

std::string everyDigit(const BigDecimal& x)
{
    return x.toString(
        { .precision = BigDecimal::workingPrecision, .notation = BigDecimalFormat::Scientific });
}

::testing::AssertionResult convertsAsTextReads(const std::string& digits, long exponent)
{
    Integer n;
    mpz_set_str(n, digits.c_str(), 10);
    // Out of range, both refuse the same way.
    const std::type_index refusal = thrownClass([&] { toDecimal(n, exponent); });
    const std::type_index textRefusal = thrownClass([&] { readAsText(digits, exponent); });
    if (refusal != typeid(NothingThrown) || textRefusal != typeid(NothingThrown)) {
        if (refusal == textRefusal)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
            << digits << "E" << exponent << " threw " << className(refusal) << ", the text "
            << className(textRefusal);
    }
    const BigDecimal converted = toDecimal(n, exponent);
    const BigDecimal read = readAsText(digits, exponent);
    if (everyDigit(converted) == everyDigit(read) && converted.isRounded() == read.isRounded())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
        << digits << "E" << exponent << " gave " << everyDigit(converted)
        << (converted.isRounded() ? " (rounded)" : "") << ", the text reads " << everyDigit(read)
        << (read.isRounded() ? " (rounded)" : "");
}

std::string repeated(char digit, std::size_t count)
{
    return std::string(count, digit);
}

} // namespace

TEST(ExactIntegers, AnIntegerBecomesTheDecimalItsTextReadsAs)
{
    const std::string ones = "1" + repeated('0', 134) + "1";
    const std::vector<std::pair<std::string, long>> rows = {
        { "0", 0 },
        { "7", 0 },
        { "-7", 3 },
        { "120000", -2 },
        { ones, 0 },
        // Beyond 136 digits: below, on and above the half-way point.
        { ones + "4" + repeated('9', 300), 0 },
        { ones + "5", 0 },
        { ones + "5" + repeated('0', 400), -7 },
        { "-" + ones + "5" + repeated('0', 400), 12 },
        // A last non-zero digit far past the digits that are kept decides.
        { ones + "5" + repeated('0', 20) + "1" + repeated('0', 200), 0 },
        { ones + "4" + repeated('9', 20) + "8" + repeated('0', 200), 0 },
        // Exact in its first digits, inexact only by one far beyond them.
        { ones + repeated('0', 30) + "7", 0 },
        // All nines carry into a new digit.
        { repeated('9', 600), 5 },
        // At the ends of the decimals' range: the largest, a carry past
        // it, the smallest subnormal, and below that.
        { repeated('9', 137), 999999 - 137 },
        { repeated('9', 137), 999999 - 136 },
        { "123", -999999 - 135 - 2 },
        { "123", -999999 - 135 - 4 },
    };
    for (const auto& [digits, exponent] : rows)
        EXPECT_TRUE(convertsAsTextReads(digits, exponent));
}

TEST(ExactIntegers, RandomLongIntegersBecomeWhatTheirTextReadsAs)
{
    std::mt19937_64 random(20261216);
    std::uniform_int_distribution<int> digit(0, 9);
    std::uniform_int_distribution<int> length(1, 700);
    std::uniform_int_distribution<long> exponent(-2000, 2000);
    for (int trial = 0; trial < 3000; ++trial) {
        std::string digits(static_cast<std::size_t>(length(random)), '0');
        for (char& c : digits)
            c = static_cast<char>('0' + digit(random));
        // Ties and near ties, and exact-looking heads: a 5, 4 or 0 after
        // the 136th digit, then zeros, nines or zeros up to the last digit.
        if (digits.size() > 140 && trial % 2 == 0) {
            const char after[] = { '5', '4', '0' };
            const char then[] = { '0', '9', '0' };
            digits[136] = after[trial % 3];
            std::fill(digits.begin() + 137, digits.end() - 1, then[trial % 3]);
        }
        digits[0] = static_cast<char>('1' + trial % 9);
        if (trial % 4 == 1)
            digits = "-" + digits;
        ASSERT_TRUE(convertsAsTextReads(digits, exponent(random)));
    }
}

TEST(ExactIntegers, AnIntegerBeyondTheDecimalsRangeIsRefused)
{
    Integer n;
    mpz_set_str(n, repeated('9', 200).c_str(), 10);
    EXPECT_TRUE(throwsExactly(typeid(OverflowException), [&] { toDecimal(n, 999999); }));
    EXPECT_TRUE(throwsExactly(typeid(UnderflowException), [&] { toDecimal(n, -1002000); }));
}
