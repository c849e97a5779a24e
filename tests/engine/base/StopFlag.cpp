#include "StopFlag.h"

#include "EngineExceptions.h"
#include "EngineTestSupport.h"
#include "Parser.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <typeindex>
#include <vector>

using namespace OrvaneEngine;
using OrvaneEngineTest::throwsExactly;

namespace {

/// Functions whose last one makes 5,120 calls of the remainder of
/// 10^999999, a million-digit integer: over a minute of work, far more than
/// any stop may take.
const std::vector<std::wstring> slowFunctions = {
    L"g0(x) = mod(1E+999999 + 0*x; 7)",
    L"g1(x) = g0(x) + g0(x + 1)",
    L"g2(x) = g1(x) + g1(x + 1)",
    L"g3(x) = g2(x) + g2(x + 1)",
    L"g4(x) = g3(x) + g3(x + 1)",
    L"g5(x) = g4(x) + g4(x + 1)",
    L"g6(x) = g5(x) + g5(x + 1)",
    L"g7(x) = g6(x) + g6(x + 1)",
    L"g8(x) = g7(x) + g7(x + 1)",
    L"g9(x) = g8(x) + g8(x + 1)",
    L"s(x) = g9(x) + g9(x) + g9(x) + g9(x) + g9(x) + g9(x) + g9(x) + g9(x) + g9(x) + g9(x)",
};

void define(Parser& parser, const std::vector<std::wstring>& lines)
{
    for (const std::wstring& line : lines)
        ASSERT_TRUE(parser.evaluate(line).succeeded());
}

} // namespace

TEST(StopFlag, ARaisedFlagThrowsOnlyInsideItsScope)
{
    StopFlag flag;
    EXPECT_TRUE(throwsExactly(typeid(OrvaneEngineTest::NothingThrown), [] { throwIfStopped(); }));
    flag.raise();
    {
        const StopScope scope(&flag);
        EXPECT_TRUE(throwsExactly(typeid(StoppedException), [] { throwIfStopped(); }));
        {
            const StopScope inner(nullptr);
            EXPECT_TRUE(
                throwsExactly(typeid(OrvaneEngineTest::NothingThrown), [] { throwIfStopped(); }));
        }
        EXPECT_TRUE(throwsExactly(typeid(StoppedException), [] { throwIfStopped(); }));
    }
    EXPECT_TRUE(throwsExactly(typeid(OrvaneEngineTest::NothingThrown), [] { throwIfStopped(); }));
    flag.lower();
    const StopScope scope(&flag);
    EXPECT_TRUE(throwsExactly(typeid(OrvaneEngineTest::NothingThrown), [] { throwIfStopped(); }));
}

// A flag raised from another thread while a long line runs ends the line
// as a failure: no assignment of the line happens, the variables and the
// last result keep their values, and the next line runs as usual. Should stopping fail,
// the line would run on for many seconds and the test time out.
TEST(StopFlag, AnotherThreadStopsALongLineAndTheContextKeepsItsRule)
{
    Parser parser;
    define(parser, slowFunctions);
    ASSERT_TRUE(parser.evaluate(L"b = 7*6").succeeded());
    StopFlag flag;
    std::thread stopper([&flag] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        flag.raise();
    });
    const Evaluation stopped = parser.evaluate(L"a = b = s(1)", &flag);
    stopper.join();
    ASSERT_FALSE(stopped.succeeded());
    EXPECT_EQ(std::type_index(typeid(StoppedException)),
        OrvaneEngineTest::thrownClass([&] { std::rethrow_exception(stopped.error); }));
    EXPECT_EQ(stopped.reason, L"stopped");
    EXPECT_EQ(parser.context().getResult().toString(), "42");
    EXPECT_EQ(parser.context().getVariable(L"b").toString(), "42");
    EXPECT_TRUE(throwsExactly(
        typeid(UnknownVariableException), [&] { parser.context().getVariable(L"a"); }));
    flag.lower();
    EXPECT_TRUE(parser.evaluate(L"b + 1", &flag).succeeded());
    EXPECT_EQ(parser.context().getResult().toString(), "43");
    EXPECT_EQ(parser.evaluate(L"g0(7)", &flag).result, L"6");
}

// The rounding loop, the factorial and the binomial look at the flag too,
// so that a single slow call stops as well as a long line does.
TEST(StopFlag, ARaisedFlagStopsEveryKindOfStep)
{
    StopFlag flag;
    flag.raise();
    for (const wchar_t* line :
        { L"1+1", L"sin(1)", L"fact(100000)", L"ncr(3321928; 1660964)", L"gamma(1E-5000)" }) {
        Parser parser;
        const Evaluation evaluation = parser.evaluate(line, &flag);
        EXPECT_EQ(evaluation.reason, L"stopped") << line;
    }
}
