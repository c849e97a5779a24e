/*
 * Compares greatest common divisors, least common multiples, counting functions, bitwise operators
 * and shifts with fixed expected decimals, and checks which exception type refuses a bad argument
 * or an oversized result. Tests of values build a table whose rows hold a label, a lambda and the
 * expected text, and hand it to expectValues; tests of refusals give expectFailures rows with an
 * exception type instead. Because the call sits in a lambda, it runs only when its row is checked,
 * and a mismatch is reported under that row's label. The tests share nothing but constant operands
 * and helpers, so their order does not matter.
 */
#include "IntegerFunctions.h"

#include "EngineExceptions.h"
#include "EngineTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <typeindex>
#include <vector>

using namespace OrvaneEngine;
using namespace OrvaneEngineTest;

// The expected values are Python's: math.gcd, math.lcm, math.comb,
// math.perm and its operators &, |, ^, ~, << and >> on int, whose negative
// numbers behave as two's complement with endless leading ones. A result of
// more than 136 digits is Python's exact one rounded by decimal at 136
// digits with ROUND_HALF_UP.

namespace {

// Builds the operand list for the functions that take any number of arguments. Operands are given
// as text because a literal such as 7E+200 would pass through a double and lose its exact digits.
std::vector<BigDecimal> numbers(std::initializer_list<const char*> texts)
{
    std::vector<BigDecimal> values;
    for (const char* text : texts)
        values.emplace_back(text);
    return values;
}

/// Checks each row's value against the expected one at all 136 digits.
void expectValues(const std::vector<DecimalCallRow>& rows)
{
    // Decimals are compared rather than their printed text, since toString without a format shows
    // fewer digits than the value holds. EXPECT_TRUE lets the remaining rows run after a mismatch,
    // but an exception from compute is not caught here and ends the whole test.
    for (const DecimalCallRow& row : rows) {
        const BigDecimal value = row.compute();
        EXPECT_TRUE(equalValues(value, BigDecimal(row.expected))) << row.call;
    }
}

// 90 and 77 digits; their least common multiple has 166.
const char* const ninetyDigits = "12345678901234567890123456789012345678901234567890123456789012345"
                                 "6789012345678901234567890";
// The digit sums are 405 for the longer number and 357 for this one, so both are divisible by 3.
// Their greatest common divisor is 3, and the least common multiple is a third of the product:
// 1.219...E+166 / 3 = 4.064...E+165. Changing a digit of either changes the expected value below.
const char* const seventySevenDigits
    = "98765432109876543210987654321098765432109876543210987654321098765432109876543";

} // namespace

// Signs are dropped, and zero is neutral because every integer divides it: gcd(0; -5) is 5. With
// nothing but zeros the result is 0, not an error.
TEST(IntegerFunctions, GreatestCommonDivisorIsNeverNegative)
{
    expectValues({
        { "gcd(12; 18)",
            [] {
                return greatestCommonDivisor(numbers({ "12", "18" }));
            },
            "6" },
        { "gcd(-12; 18)",
            [] {
                return greatestCommonDivisor(numbers({ "-12", "18" }));
            },
            "6" },
        { "gcd(-12; -18)",
            [] {
                return greatestCommonDivisor(numbers({ "-12", "-18" }));
            },
            "6" },
        { "gcd(12; 18; 8)",
            [] {
                // More than two operands reduce pairwise: gcd(12; 18) is 6, and gcd(6; 8) is 2.
                return greatestCommonDivisor(numbers({ "12", "18", "8" }));
            },
            "2" },
        { "gcd(0; -5)",
            [] {
                return greatestCommonDivisor(numbers({ "0", "-5" }));
            },
            "5" },
        { "gcd(0; 0)",
            [] {
                return greatestCommonDivisor(numbers({ "0", "0" }));
            },
            "0" },
        { "gcd(7E+200; 21E+190)",
            [] {
                // Dividing both by 1E+190 leaves 7E+10 and 21, whose common divisor is 7, hence
                // 7E+190. The operands have 201 and 192 digits when written out, so the row needs
                // integers longer than the 136 digits of a decimal.
                return greatestCommonDivisor(numbers({ "7E+200", "21E+190" }));
            },
            "7E+190" },
    });
}

// A zero operand makes the result 0. The sign is dropped as for the divisor, and rounding may
// touch only the finished multiple, not a product on the way to it.
TEST(IntegerFunctions, LeastCommonMultipleIsNeverNegativeAndRoundsPast136Digits)
{
    expectValues({
        { "lcm(4; 6; 10)",
            [] {
                return leastCommonMultiple(numbers({ "4", "6", "10" }));
            },
            "60" },
        { "lcm(-4; 6)",
            [] {
                return leastCommonMultiple(numbers({ "-4", "6" }));
            },
            "12" },
        { "lcm(0; 5)",
            [] {
                return leastCommonMultiple(numbers({ "0", "5" }));
            },
            "0" },
        { "lcm(7E+200; 3)",
            [] {
                // 7E+200 leaves remainder 1 on division by 3, so the two share no factor and the
                // result is the full product, 21E+200.
                return leastCommonMultiple(numbers({ "7E+200", "3" }));
            },
            "2.1E+201" },
        { "lcm of 90 and 77 digits",
            [] {
                return leastCommonMultiple(numbers({ ninetyDigits, seventySevenDigits }));
            },
            "4.06442103790072650753950109112889295315038357971878778641225372148526286643292135345"
            "2292131280808175633796413813951201006452276063150943E+165" },
    });
}

// Choosing or arranging more items than there are gives 0, not an error, while choosing none gives
// 1. Results longer than 136 digits must be rounded once at the end, since rounding each partial
// product could shift the last digits. ncr(1E+100; 2) is 1E+100 * (1E+100 - 1) / 2 = 5E+199 -
// 5E+99: a 4, 99 nines and a 5 before the zeros, so it still fits exactly. Its first argument also
// rules out any method that counts up to n.
TEST(IntegerFunctions, BinomialAndPermutationsCountExactlyThenRoundOnce)
{
    expectValues({
        { "ncr(10; 3)", [] { return binomial("10"_dec, "3"_dec); }, "120" },
        { "ncr(5; 7)", [] { return binomial("5"_dec, "7"_dec); }, "0" },
        { "ncr(0; 0)", [] { return binomial("0"_dec, "0"_dec); }, "1" },
        { "ncr(100; 50)", [] { return binomial("100"_dec, "50"_dec); },
            "100891344545564193334812497256" },
        { "ncr(1000; 500), 300 digits", [] { return binomial("1000"_dec, "500"_dec); },
            "2.70288240945436569515614693625975275496152008446548287007392875106625428705522193898"
            "6124839245023701653626060850215461048022097500506799E+299" },
        { "ncr(1E+100; 2)", [] { return binomial("1E+100"_dec, "2"_dec); },
            "4.99999999999999999999999999999999999999999999999999999999999999999999999999999999999"
            "99999999999999995E+199" },
        { "npr(10; 3)", [] { return permutations("10"_dec, "3"_dec); }, "720" },
        { "npr(5; 5)", [] { return permutations("5"_dec, "5"_dec); }, "120" },
        { "npr(5; 0)", [] { return permutations("5"_dec, "0"_dec); }, "1" },
        { "npr(3; 5)", [] { return permutations("3"_dec, "5"_dec); }, "0" },
        { "npr(200; 100), 217 digits", [] { return permutations("200"_dec, "100"_dec); },
            "8.45055018692462949583815709385540456544136672201246196556041473238572862159729613787"
            "6420884621412468214583850753160522570648517967532382E+216" },
    });
}

// A negative count is an invalid argument, even though too large a count quietly gives 0. The
// overflow rows are far too big to compute in full: ncr(1E+8; 5E+7) has about thirty million
// digits, and npr(1E+100; 1E+8) multiplies a hundred million factors near 1E+100. The lambdas drop
// the result because only the exception matters.
TEST(IntegerFunctions, CountsRefuseNegativeArgumentsAndResultsBeyondTheRange)
{
    expectFailures({
        { "ncr(-1; 2)", [] { binomial("-1"_dec, "2"_dec); }, typeid(InvalidArgumentException) },
        { "ncr(3; -1)", [] { binomial("3"_dec, "-1"_dec); }, typeid(InvalidArgumentException) },
        { "npr(-1; 1)", [] { permutations("-1"_dec, "1"_dec); }, typeid(InvalidArgumentException) },
        { "npr(3; -1)", [] { permutations("3"_dec, "-1"_dec); }, typeid(InvalidArgumentException) },
        { "ncr(1E+8; 5E+7)", [] { binomial("1E+8"_dec, "5E+7"_dec); }, typeid(OverflowException) },
        { "npr(1E+100; 1E+8)", [] { permutations("1E+100"_dec, "1E+8"_dec); },
            typeid(OverflowException) },
        { "lcm(9E+999999; 7)",
            [] {
                // No factor is shared, so the multiple is 63E+999999 = 6.3E+1000000, one power of
                // ten above the largest exponent.
                leastCommonMultiple(numbers({ "9E+999999", "7" }));
            },
            typeid(OverflowException) },
    });
}

// The complement of x is -x - 1, so not(5) is -6. For 1E+200 that is a number of 201 digits, which
// rounds back to -1E+200. In the same way -1 has every bit set and leaves the other operand of an
// AND unchanged, whatever its length.
TEST(IntegerFunctions, BitsOfNegativeIntegersAreTwosComplement)
{
    expectValues({
        { "and(12; 10)",
            [] {
                return bitwiseAnd(numbers({ "12", "10" }));
            },
            "8" },
        { "and(-1; 77)",
            [] {
                return bitwiseAnd(numbers({ "-1", "77" }));
            },
            "77" },
        { "and(-12; 10)",
            [] {
                // In two's complement -12 ends in 11110100 and 10 is 00001010. They share no set
                // bit, so AND gives 0, while OR and XOR both give ...11111110, which is -2.
                return bitwiseAnd(numbers({ "-12", "10" }));
            },
            "0" },
        { "and(12; 10; 6)",
            [] {
                return bitwiseAnd(numbers({ "12", "10", "6" }));
            },
            "0" },
        { "and(7E+200; -1)",
            [] {
                return bitwiseAnd(numbers({ "7E+200", "-1" }));
            },
            "7E+200" },
        { "or(12; 10)",
            [] {
                return bitwiseOr(numbers({ "12", "10" }));
            },
            "14" },
        { "or(-12; 10)",
            [] {
                return bitwiseOr(numbers({ "-12", "10" }));
            },
            "-2" },
        { "or(1E+150; 5E+149)",
            [] {
                // The operands have set bits in common, so the result stays below their sum of
                // 1.5E+150. It has 151 digits and is rounded to 136.
                return bitwiseOr(numbers({ "1E+150", "5E+149" }));
            },
            "1.42246823471276229157617938033774596727086848968150564058856563478140581005616140161"
            "7625021641262301621809798536600505853312085095095574E+150" },
        { "xor(12; 10)",
            [] {
                return bitwiseXor(numbers({ "12", "10" }));
            },
            "6" },
        { "xor(-12; 10)",
            [] {
                return bitwiseXor(numbers({ "-12", "10" }));
            },
            "-2" },
        { "xor(-12; -10)",
            [] {
                return bitwiseXor(numbers({ "-12", "-10" }));
            },
            "2" },
        { "xor(1E+150; 1E+150)",
            [] {
                return bitwiseXor(numbers({ "1E+150", "1E+150" }));
            },
            "0" },
        { "not(0)", [] { return bitwiseNot("0"_dec); }, "-1" },
        { "not(-1)", [] { return bitwiseNot("-1"_dec); }, "0" },
        { "not(5)", [] { return bitwiseNot("5"_dec); }, "-6" },
        { "not(1E+200)", [] { return bitwiseNot("1E+200"_dec); }, "-1E+200" },
    });
}

// A right shift rounds toward minus infinity: -7 / 2 = -3.5 becomes -4, where truncation would
// give -3. That is why a negative number shifted far enough ends at -1 and not at 0. Zero shifted
// left stays 0 even for a count that makes any other integer overflow, so zero has to be
// recognised before the size of the count is judged.
TEST(IntegerFunctions, ShiftsMultiplyAndFloorDivideByPowersOfTwo)
{
    expectValues({
        { "shl(1; 10)", [] { return shiftLeft("1"_dec, "10"_dec); }, "1024" },
        { "shl(-3; 2)", [] { return shiftLeft("-3"_dec, "2"_dec); }, "-12" },
        { "shl(0; 1000000)", [] { return shiftLeft("0"_dec, "1000000"_dec); }, "0" },
        { "shl(1; 453), 137 digits", [] { return shiftLeft("1"_dec, "453"_dec); },
            "2.32588391774594204975783618524161450993165235419941779290076863737804572196287335464"
            "3811362284043409794440069140051769387310725211566899E+136" },
        // The largest power of two below 10^1000000.
        { "shl(1; 3321928)", [] { return shiftLeft("1"_dec, "3321928"_dec); },
            "9.36345349248576951623728463612652995195108804925466014578981059821717825796610799329"
            "8869317737564353257752697465835528204864576779550830E+999999" },
        { "shr(1024; 3)", [] { return shiftRight("1024"_dec, "3"_dec); }, "128" },
        { "shr(7; 1)", [] { return shiftRight("7"_dec, "1"_dec); }, "3" },
        { "shr(-7; 1)", [] { return shiftRight("-7"_dec, "1"_dec); }, "-4" },
        { "shr(-1; 100)", [] { return shiftRight("-1"_dec, "100"_dec); }, "-1" },
        { "shr(1E+200; 600)", [] { return shiftRight("1E+200"_dec, "600"_dec); },
            "24099198651028841177" },
        // Counts beyond every bit a decimal holds: only the sign is left.
        { "shr(1; 1E+7)", [] { return shiftRight("1"_dec, "1E+7"_dec); }, "0" },
        { "shr(-1; 10000000)", [] { return shiftRight("-1"_dec, "10000000"_dec); }, "-1" },
        { "shr(-9E+999999; 1E+100)", [] { return shiftRight("-9E+999999"_dec, "1E+100"_dec); },
            "-1" },
        { "shr(2^400; 1E+7)",
            [] {
                // This is 2^400 in its full 121 digits, so the operand is exact. Its only set bit
                // lies far below the shift count, and nothing remains.
                return shiftRight(
                    BigDecimal("258224987808690858965591917200301187432970579282922351283065"
                               "9356540647622016841194629645353280137831435903171972747493376"),
                    "1E+7"_dec);
            },
            "0" },
        { "shr(1; 1E+100)", [] { return shiftRight("1"_dec, "1E+100"_dec); }, "0" },
        { "shr(0; 1E+7)", [] { return shiftRight("0"_dec, "1E+7"_dec); }, "0" },
        { "shl(0; 1E+7)", [] { return shiftLeft("0"_dec, "1E+7"_dec); }, "0" },
        { "shl(0; 1E+100)", [] { return shiftLeft("0.0"_dec, "1E+100"_dec); }, "0" },
    });
}

// One more doubling than the largest accepted power of two gives 1.87E+1000000, and 9E+999999
// doubled is 1.8E+1000000; both exceed the range. A negative shifted too far left overflows as
// well. The count's sign must be tested before any shortcut for huge counts, or shr(1; -1E+7)
// would not be refused as an invalid argument.
TEST(IntegerFunctions, ShiftsRefuseNegativeCountsAndResultsBeyondTheRange)
{
    expectFailures({
        { "shl(1; -1)", [] { shiftLeft("1"_dec, "-1"_dec); }, typeid(InvalidArgumentException) },
        { "shr(5; -1)", [] { shiftRight("5"_dec, "-1"_dec); }, typeid(InvalidArgumentException) },
        { "shl(1; 3321929)", [] { shiftLeft("1"_dec, "3321929"_dec); }, typeid(OverflowException) },
        { "shl(9E+999999; 1)", [] { shiftLeft("9E+999999"_dec, "1"_dec); },
            typeid(OverflowException) },
        { "shl(1; 1E+7)", [] { shiftLeft("1"_dec, "1E+7"_dec); }, typeid(OverflowException) },
        { "shl(-1; 1E+100)", [] { shiftLeft("-1"_dec, "1E+100"_dec); }, typeid(OverflowException) },
        { "shr(1; -1E+7)", [] { shiftRight("1"_dec, "-1E+7"_dec); },
            typeid(InvalidArgumentException) },
    });
}
