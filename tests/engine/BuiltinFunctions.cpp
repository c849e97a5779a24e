/*
 * Checks the engine's table of functions, first as data and then through the parser. The data
 * tests walk the rows that builtinFunctions() gives and look names up with findBuiltinFunction,
 * comparing order, spellings, signatures and meanings. The last test evaluates whole lines with a
 * Parser, and so covers the path from a spelling in the text to the reason and column reported.
 */
#include "EngineTestSupport.h"
#include "OrvaneEngine.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

using namespace OrvaneEngine;
using namespace OrvaneEngineTest;

TEST(BuiltinFunctions, TheOriginalTwentyFiveComeFirstInTheirOrder)
{
    // Row numbers are compared, so a function may be added after these, but one inserted before
    // L"pow" moves it from row 3 to row 4 and fails every row from there on.
    const std::vector<std::wstring> original = { L"abs", L"sqr", L"sqrt", L"pow", L"fact", L"sin",
        L"cos", L"tan", L"cot", L"asin", L"acos", L"atan", L"acot", L"sinh", L"cosh", L"tanh",
        L"coth", L"asinh", L"acosh", L"atanh", L"acoth", L"ln", L"log2", L"log10", L"exp" };
    // Stops the test on a short table, because the loop below indexes it without a check.
    ASSERT_GE(builtinFunctions().size(), original.size());
    for (std::size_t row = 0; row < original.size(); ++row)
        EXPECT_EQ(builtinFunctions()[row].name(), original[row]) << "row " << row;
}

TEST(BuiltinFunctions, EverySpellingFindsItsOwnRowAndNoOther)
{
    // Shared by all rows, so a spelling repeated within one row fails just like one found in two.
    std::set<std::wstring_view> seen;
    for (const BuiltinFunction& function : builtinFunctions()) {
        ASSERT_FALSE(function.spellings().empty());
        for (std::wstring_view spelling : function.spellings()) {
            SCOPED_TRACE(::testing::PrintToString(std::wstring(spelling)));
            EXPECT_TRUE(seen.insert(spelling).second) << "spelled in two rows";
            // Addresses are compared: the lookup must point into this very table, not at an equal
            // copy.
            EXPECT_EQ(findBuiltinFunction(spelling), &function);
        }
    }
}

TEST(BuiltinFunctions, UnknownNamesResolveToNothing)
{
    // The lookup is exact: it folds no case, trims no blank, and takes neither a prefix (L"sq" of
    // L"sqr") nor an extension (L"sqrtx" of L"sqrt").
    for (const wchar_t* name : { L"", L"foo", L"SIN", L"Sin", L"sin ", L"lg", L"arcsinh2", L"sqrtx",
             L"tangent", L"e", L"pi", L"res", L"ans", L"norm", L"sq", L"hexa" })
        EXPECT_EQ(findBuiltinFunction(name), nullptr) << ::testing::PrintToString(name);
}

TEST(BuiltinFunctions, SignaturesShowHowManyArgumentsACallTakes)
{
    struct Row {
        const wchar_t* spelling;
        const wchar_t* signature;
    };
    for (const Row& row : std::vector<Row> { { L"pow", L"pow(x; y)" }, { L"arctg", L"arctg(x)" },
             { L"round", L"round(x[; y])" }, { L"gcd", L"gcd(x; y; ...)" } }) {
        const BuiltinFunction* function = findBuiltinFunction(row.spelling);
        ASSERT_NE(function, nullptr);
        // The signature is written with the spelling passed in, so L"arctg" gives L"arctg(x)"
        // although errors name that function atan.
        EXPECT_EQ(function->signature(row.spelling), row.signature);
    }
}

TEST(BuiltinFunctions, EveryMeaningSpeaksOfTheArgumentsItsSignatureNames)
{
    for (const BuiltinFunction& function : builtinFunctions()) {
        SCOPED_TRACE(::testing::PrintToString(std::wstring(function.name())));
        const std::string meaning = function.meaning;
        EXPECT_TRUE(std::regex_search(meaning, std::regex("\\bx\\b"))) << meaning;
        // Works both ways: y must appear when a second argument is possible and must not when it
        // isn't. The word boundaries keep the y inside a longer word from counting.
        EXPECT_EQ(std::regex_search(meaning, std::regex("\\by\\b")), function.arity.most > 1)
            << meaning;
    }
}

TEST(BuiltinFunctions, AnArgumentOutsideTheDomainIsAnInvalidArgumentOfTheFunctionCalled)
{
    struct Row {
        const wchar_t* line;
        const wchar_t* reason;
    };
    const std::vector<Row> rows = {
        { L"floor(1+i)", L"invalid argument of floor" },
        { L"sgn(i)", L"invalid argument of sign" },
        { L"gcd(4; 2.5)", L"invalid argument of gcd" },
        { L"hex(0.5)", L"invalid argument of hex" },
        { L"ncr(-1; 2)", L"invalid argument of ncr" },
        { L"gamma(-2)", L"invalid argument of gamma" },
        { L"lngamma(0)", L"invalid argument of lngamma" },
        { L"root(-8; 2)", L"invalid argument of root" },
        { L"root(8; 0)", L"invalid argument of root" },
        { L"root(8; i)", L"invalid argument of root" },
        { L"log(1; 5)", L"invalid argument of log" },
        { L"log(10; 0)", L"invalid argument of log" },
        { L"round(2.5; 0.5)", L"invalid argument of round" },
        // The original functions keep their own reasons, under every spelling.
        { L"arctg(i)", L"invalid argument of atan" },
        { L"fact(-1)", L"invalid argument of factorial" },
    };
    // One parser serves all rows, so a failed line must leave it able to evaluate the next.
    Parser parser;
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::PrintToString(std::wstring(row.line)));
        const Evaluation evaluation = parser.evaluate(row.line);
        EXPECT_EQ(evaluation.reason, row.reason);
        // The failure is placed at the call, not at the bad argument: gcd(4; 2.5) reports column
        // 1, though 2.5 starts at column 8.
        EXPECT_EQ(evaluation.column, 1u);
    }
}
