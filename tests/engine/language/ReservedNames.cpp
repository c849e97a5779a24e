#include "OrvaneEngine.h"

#include <gtest/gtest.h>

using namespace OrvaneEngine;

// The language guide names the last result "res", with "ans" as another spelling.
TEST(ReservedNames, LastResultIsShownAsRes)
{
    EXPECT_EQ(lastResultName(), L"res");
}

TEST(ReservedNames, LastResultNameReadsTheLastResult)
{
    Parser parser;
    ASSERT_TRUE(parser.evaluate(L"6*7").succeeded());
    const Evaluation evaluation = parser.evaluate(std::wstring(lastResultName()) + L"+1");
    EXPECT_EQ(evaluation.result, L"43");
}
