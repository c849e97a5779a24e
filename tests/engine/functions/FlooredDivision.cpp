#include "FlooredDivision.h"

#include "EngineExceptions.h"
#include "EngineTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using namespace OrvaneEngine;
using namespace OrvaneEngineTest;

// The expected values are Python's, from exact Fractions of the decimals:
// q = math.floor(a / b) and a - b q, the latter rounded by decimal at 136
// digits with ROUND_HALF_UP where it needs more.

TEST(FlooredDivision, TheQuotientRoundsDownAndTheRemainderTakesTheDivisorsSign)
{
    struct Row {
        const char* a;
        const char* b;
        const char* quotient;
        const char* remainder;
    };
    const std::vector<Row> rows = {
        { "7", "3", "2", "1" },
        { "-7", "3", "-3", "2" },
        { "7", "-3", "-3", "-2" },
        { "-7", "-3", "2", "-1" },
        { "7.5", "2", "3", "1.5" },
        { "-7.5", "2", "-4", "0.5" },
        { "7.5", "-2", "-4", "-0.5" },
        { "-7.5", "-2", "3", "-1.5" },
        { "5.25", "0.5", "10", "0.25" },
        { "-5.25", "-0.5", "10", "-0.25" },
        { "0.3", "0.1", "3", "0" },
        { "-0.3", "0.1", "-3", "0" },
        { "6", "3", "2", "0" },
        { "-6", "3", "-2", "0" },
        { "0", "-3", "0", "0" },
        { "1E+200", "7",
            "1.428571428571428571428571428571428571428571428571428571428571428571428571428571428571"
            "428571428571428571428571428571428571428571428571429E+199",
            "2" },
        { "1E-200", "1", "0", "1E-200" },
        // 1 - 1E-200 needs 200 digits: rounded, it is 1.
        { "-1E-200", "1", "-1", "1" },
    };
    for (const Row& row : rows) {
        const BigDecimal a(row.a);
        const BigDecimal b(row.b);
        EXPECT_TRUE(equalValues(flooredQuotient(a, b), BigDecimal(row.quotient)))
            << "idiv(" << row.a << "; " << row.b << ")";
        EXPECT_TRUE(equalValues(modulo(a, b), BigDecimal(row.remainder)))
            << "mod(" << row.a << "; " << row.b << ")";
    }
}

TEST(FlooredDivision, AZeroDivisorIsADivisionByZero)
{
    for (const char* divisor : { "0", "-0" }) {
        EXPECT_TRUE(throwsExactly(
            typeid(DivisionByZeroException), [&] { modulo("5"_dec, BigDecimal(divisor)); }))
            << "mod(5; " << divisor << ")";
        EXPECT_TRUE(throwsExactly(typeid(DivisionByZeroException),
            [&] { flooredQuotient("5"_dec, BigDecimal(divisor)); }))
            << "idiv(5; " << divisor << ")";
    }
}

// The integer functions refuse a rounded value from 1E+136 on, so a result
// from a rounded operand must say so, although the division itself is exact.
TEST(FlooredDivision, AResultFromARoundedOperandIsMarkedRounded)
{
    const BigDecimal third = BigDecimal(1u) / BigDecimal(3u);
    ASSERT_TRUE(third.isRounded());
    EXPECT_TRUE(modulo(third, "1"_dec).isRounded());
    EXPECT_TRUE(modulo("5"_dec, third).isRounded());
    EXPECT_TRUE(flooredQuotient(third, "0.1"_dec).isRounded());
    EXPECT_TRUE(flooredQuotient("7"_dec, third).isRounded());
    EXPECT_FALSE(modulo("7.5"_dec, "2"_dec).isRounded());
    EXPECT_FALSE(flooredQuotient("1E+200"_dec, "-0.5"_dec).isRounded());
}
