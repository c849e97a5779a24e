// The user's functions: a body read once, when it is defined, into the
// program that each call runs. Expected values are worked out by hand:
// 10^140 is 280 more than a multiple of 360 (1000 is, and ten times 280 is
// 2800 = 7*360 + 280), so sin(10^140 degrees) is sin(280°) = -sin(80°),
// whose digits come from published tables of the sine.

#include "EngineTestSupport.h"
#include "OrvaneEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace OrvaneEngine;

namespace {

struct SessionRow {
    std::wstring line;
    std::wstring expected; ///< the result, or "Error: " and the failure's text
};

/// What the line gives: its result, or "Error: " and the failure's text.
std::wstring outcome(Parser& parser, const std::wstring& line)
{
    const Evaluation evaluation = parser.evaluate(line);
    return evaluation.succeeded() ? evaluation.result : L"Error: " + evaluation.failureText();
}

/// Evaluates the rows in order in one parser, each against what it should give.
void expectSession(const std::vector<SessionRow>& rows)
{
    Parser parser;
    for (const SessionRow& row : rows) {
        SCOPED_TRACE(testing::PrintToString(row.line));
        EXPECT_EQ(outcome(parser, row.line), row.expected);
    }
}

const std::wstring sineOf280Degrees = L"-0.98480775301220805936674302458952301367064325171984";

/// The text of a body of that many brackets around x.
std::wstring bracketed(int count)
{
    return std::wstring(static_cast<std::size_t>(count), L'(') + L"x"
        + std::wstring(static_cast<std::size_t>(count), L')');
}

} // namespace

TEST(UserFunction, ABodyCallsFunctionsDefinedAfterIt)
{
    expectSession({
        { L"outer(x) = inner(x) + 1", L"outer(x) = inner(x) + 1" },
        { L"outer(2)", L"Error: unknown function 'inner' in function 'outer' at column 1" },
        { L"inner(x) = x*10", L"inner(x) = x*10" },
        { L"outer(2)", L"21" },
        { L"inner(x) = x*100", L"inner(x) = x*100" },
        { L"outer(2)", L"201" },
    });
}

TEST(UserFunction, ARedefinitionReplacesTheFunction)
{
    expectSession({
        { L"f(x) = x + 1", L"f(x) = x + 1" },
        { L"f(1)", L"2" },
        { L"F(x; y) = x - y", L"F(x; y) = x - y" },
        { L"f(5; 2)", L"3" },
        { L"f(2)", L"Error: wrong number of arguments for 'f' at column 1" },
    });
}

TEST(UserFunction, VariablesAreReadAtEachCallAndParametersHideThem)
{
    expectSession({
        { L"scale(x) = x*k", L"scale(x) = x*k" },
        { L"k = 3", L"3" },
        { L"scale(2)", L"6" },
        { L"k = 5", L"5" },
        { L"scale(2)", L"10" },
        { L"x = 100", L"100" },
        { L"scale(1)", L"5" },
    });
}

TEST(UserFunction, AFailureInABodyNamesItAndIsReportedAtTheCall)
{
    expectSession({
        { L"r(x) = 1 + 1/x", L"r(x) = 1 + 1/x" },
        { L"2 * r(0)", L"Error: division by zero in function 'r' at column 5" },
        { L"s(x) = LN(x) * 2", L"s(x) = LN(x) * 2" },
        { L"s(0)", L"Error: invalid argument of ln in function 's' at column 1" },
        { L"t(x) = r(x) + Missing", L"t(x) = r(x) + Missing" },
        { L"1+t(0)", L"Error: division by zero in function 'r' at column 3" },
        { L"t(1)", L"Error: unknown variable 'Missing' in function 't' at column 1" },
        { L"u(x) = x[km->m]", L"u(x) = x[km->m]" },
        { L"u(i)", L"Error: unit conversion of a complex value in function 'u' at column 1" },
    });
}

TEST(UserFunction, AMalformedBodyIsRefusedAtItsColumnInTheLine)
{
    expectSession({
        { L"n(x) = 2 * (x", L"Error: no closing bracket at column 14" },
        { L"n(x) = 1 + pow(x)", L"Error: pow takes 2 arguments at column 12" },
        { L"n(x) = 2 + N(x)", L"Error: function 'N' calls itself without end at column 12" },
        { L"n(1)", L"Error: unknown function 'n' at column 1" },
    });
}

TEST(UserFunction, ALiteralThatCannotBeReadFailsOnlyWhenCalled)
{
    expectSession({
        { L"big(x) = x + 1e999999999", L"big(x) = x + 1e999999999" },
        { L"big(1)", L"Error: result too large in function 'big' at column 1" },
    });
}

TEST(UserFunction, ACallIsOneLevelOfNestingAndItsBodyAddsItsBrackets)
{
    const int inside = Parser::maximumNesting - 1;
    expectSession({
        { L"b(x) = " + bracketed(inside), L"b(x) = " + bracketed(inside) },
        { L"b(1)", L"1" },
        { L"(b(1))", L"Error: expression nested too deeply in function 'b' at column 2" },
    });
}

TEST(UserFunction, DegreesWrittenInABodyGiveTheExactForm)
{
    expectSession({
        { L"f(x) = sin(x°)", L"f(x) = sin(x°)" },
        { L"f(30)", L"0.5" },
        { L"f(1E+140)", sineOf280Degrees },
        // The body's last step is x°, which the call passes on.
        { L"d(x) = x°", L"d(x) = x°" },
        { L"sin(d(1E+140))", sineOf280Degrees },
        { L"sin(-d(1E+140))", sineOf280Degrees.substr(1) },
        // Reading a parameter is a step of its own: 1.7E+138 radians are too many to reduce.
        { L"same(x) = x", L"same(x) = x" },
        { L"sin(same(1E+140°))", L"Error: argument too large at column 1" },
        { L"later(x) = x° * 1", L"later(x) = x° * 1" },
        { L"sin(later(1E+140))", L"Error: argument too large at column 1" },
    });
}

TEST(UserFunction, ABaseShownInABodyIsShownOnlyWhenTheCallIsTheLastStep)
{
    expectSession({
        { L"g(x) = hex(x)", L"g(x) = hex(x)" },
        { L"g(255)", L"0xFF" },
        { L"g(255) + 1", L"256" },
        { L"(g(255))", L"0xFF" },
        { L"1", L"1" },
        { L"w(x) = hex(x; 16)", L"w(x) = hex(x; 16)" },
        { L"w(-2)", L"0xFFFE" },
        { L"same(x) = x", L"same(x) = x" },
        { L"same(g(255))", L"255" },
        { L"plus(x) = hex(x) + 0", L"plus(x) = hex(x) + 0" },
        { L"plus(255)", L"255" },
    });
}

TEST(UserFunction, ACallRunsTheProgramWithoutReadingTheBodyAgain)
{
    Parser parser;
    ASSERT_TRUE(parser.evaluate(L"f(x) = x^2 + 2*x + 1").defined);
    UserFunction function = *parser.context().findFunction(L"f");
    function.body = L"0";
    function.bodyTokens.clear();
    parser.context().setFunction(function);
    EXPECT_EQ(outcome(parser, L"f(1.5)"), L"6.25");
}
