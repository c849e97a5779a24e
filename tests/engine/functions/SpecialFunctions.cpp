#include "SpecialFunctions.h"

#include "EngineExceptions.h"
#include "EngineTestSupport.h"

#include <gtest/gtest.h>

#include <typeindex>
#include <vector>

using namespace OrvaneEngine;
using namespace OrvaneEngineTest;

TEST(SpecialFunctions, FactorialIsExactWhileItFits)
{
    struct Row {
        const char* argument;
        const char* expected;
    };
    const std::vector<Row> rows = {
        { "0", "1" },
        { "-0", "1" },
        { "1", "1" },
        { "3.0", "6" },
        { "10", "3628800" },
        { "13", "6227020800" },
        { "25", "15511210043330985984000000" }, // 26 digits, the last six zeros
        { "30", "265252859812191058636308480000000" },
    };
    for (const Row& row : rows)
        EXPECT_TRUE(equalValues(factorial(BigDecimal(row.argument)), BigDecimal(row.expected)))
            << "factorial(" << row.argument << ")";
}

TEST(SpecialFunctions, FactorialReachesTheTopOfTheExponentRange)
{
    EXPECT_EQ(factorial("205022"_dec).toString(),
        "1.2212770916808699252775016332139305594679390344452E+999999");
    EXPECT_TRUE(throwsExactly(typeid(OverflowException), [] { factorial("205023"_dec); }));
}

TEST(SpecialFunctions, FactorialRefusesWhatIsNoNaturalNumberAndOverflowsBeyondTheRange)
{
    struct Row {
        const char* argument;
        std::type_index expected;
    };
    const std::vector<Row> rows = {
        { "-1", typeid(InvalidFactorialArgumentException) },
        { "2.5", typeid(InvalidFactorialArgumentException) },
        { "-2.5", typeid(InvalidFactorialArgumentException) },
        // Too large a result, however large the argument.
        { "5000000000", typeid(OverflowException) },
        { "1E+60", typeid(OverflowException) },
    };
    for (const Row& row : rows)
        EXPECT_TRUE(throwsExactly(row.expected, [&row] { factorial(BigDecimal(row.argument)); }))
            << "factorial(" << row.argument << ")";
}
