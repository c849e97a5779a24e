#include "ConsoleCalculator.h"

#include "BuiltinFunctions.h"
#include "Utf8.h"

#include <gtest/gtest.h>

#include <string>

using OrvaneCli::ConsoleCalculator;

TEST(ConsoleCalculator, HelpListsEveryFunctionWithEverySpelling)
{
    const std::string help = ConsoleCalculator().help();
    for (const OrvaneEngine::BuiltinFunction& function : OrvaneEngine::builtinFunctions()) {
        const std::string line
            = "  " + OrvaneCli::encodeUtf8(function.signature()) + "  " + function.meaning;
        EXPECT_NE(help.find(line), std::string::npos) << line;
        for (std::wstring_view spelling : function.spellings())
            EXPECT_NE(help.find(OrvaneCli::encodeUtf8(std::wstring(spelling))), std::string::npos);
    }
}

TEST(ConsoleCalculator, DefinitionsCarryFromLineToLineAndShowInHelp)
{
    ConsoleCalculator calculator;
    EXPECT_EQ(calculator.evaluateLine("sq(x)=x*x")->text, "sq(x) = x*x");
    EXPECT_EQ(calculator.evaluateLine("sq(12)")->text, "144");
    EXPECT_NE(calculator.help().find("  sq(x) = x*x\n"), std::string::npos);
}
