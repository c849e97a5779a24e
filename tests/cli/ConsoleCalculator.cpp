/*
 * Checks that the help and the manual page cover the engine's table of built-in functions, and
 * that a definition outlives its line. Walking that table means a function added to it is checked
 * with no change here.
 */
#include "ConsoleCalculator.h"

#include "BuiltinFunctions.h"
#include "Utf8.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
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
    // One calculator serves all the checks: sq(12) gives 12*12 = 144 only because it still holds
    // the definition from the line before.
    ConsoleCalculator calculator;
    EXPECT_EQ(calculator.evaluateLine("sq(x)=x*x")->text, "sq(x) = x*x");
    EXPECT_EQ(calculator.evaluateLine("sq(12)")->text, "144");
    EXPECT_NE(calculator.help().find("  sq(x) = x*x\n"), std::string::npos);
}

TEST(ConsoleCalculator, TheManualPageNamesEverySpellingOfEveryFunction)
{
    std::ifstream page(ORVANE_CLI_MANUAL_PAGE);
    ASSERT_TRUE(page) << ORVANE_CLI_MANUAL_PAGE;
    const std::string text { std::istreambuf_iterator<char>(page), {} };
    for (const OrvaneEngine::BuiltinFunction& function : OrvaneEngine::builtinFunctions()) {
        for (std::wstring_view spelling : function.spellings()) {
            const std::string name = OrvaneCli::encodeUtf8(std::wstring(spelling));
            // The name must stand between separators, so the tan inside "atan(x)" does not count
            // as a mention of tan.
            EXPECT_TRUE(std::regex_search(text, std::regex("(^|[ (.])" + name + "([ ,)(\n]|$)")))
                << name;
        }
    }
}
