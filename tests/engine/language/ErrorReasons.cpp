#include "ErrorReasons.h"

#include "EngineExceptions.h"
#include "Parser.h"

#include <gtest/gtest.h>

#include <new>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

using namespace OrvaneEngine;

namespace {

struct Row {
    const char* className;
    std::wstring reason;
};

#define ORVANE_REASON_OF(Name, Base, reason) { #Name, errorReason(Name(), L"x") },
const std::vector<Row> everyClass = { ORVANE_ENGINE_EXCEPTIONS(ORVANE_REASON_OF) };
#undef ORVANE_REASON_OF

/// A class the engine does not know, derived from one it does.
class StrangeDivisionException : public DivisionByZeroException { };

struct TypedLine {
    std::wstring earlier; ///< a line evaluated first, such as a definition
    std::wstring line;
    std::wstring shown; ///< what a front end shows after "Error: "
};

/// Evaluates each row's lines in a fresh parser and compares the failure's text.
void expectFailureTexts(const std::vector<TypedLine>& rows)
{
    for (const TypedLine& row : rows) {
        SCOPED_TRACE(::testing::PrintToString(row.line));
        Parser parser;
        if (!row.earlier.empty()) {
            ASSERT_TRUE(parser.evaluate(row.earlier).succeeded());
        }
        const Evaluation evaluation = parser.evaluate(row.line);
        ASSERT_FALSE(evaluation.succeeded());
        EXPECT_EQ(evaluation.failureText(), row.shown);
    }
}

} // namespace

TEST(ErrorReasons, EveryClassHasAReasonOfItsOwn)
{
    std::set<std::wstring> seen;
    for (const Row& row : everyClass) {
        SCOPED_TRACE(row.className);
        EXPECT_FALSE(row.reason.empty());
        EXPECT_NE(row.reason, L"unexpected error");
        EXPECT_TRUE(seen.insert(row.reason).second) << "shares its reason";
    }
    EXPECT_EQ(errorReason(std::bad_alloc()), L"out of memory");
}

// What a user reads for a typed line that fails: the reason, naming what was
// written where it helps, and the column it concerns.
TEST(ErrorReasons, ATypedLineShowsWhyItFailedAndWhere)
{
    expectFailureTexts({
        { L"", L"1/0", L"division by zero at column 2" },
        { L"", L"sin(1E+137)", L"argument too large at column 1" },
        { L"", L"exp(-2400000)", L"result too small at column 1" },
        { L"", L"tan(pi/2)", L"invalid argument of tan at column 1" },
        { L"", L"cot(0)", L"invalid argument of cot at column 1" },
        { L"", L"tanh(i*pi/2)", L"invalid argument of tanh at column 1" },
        { L"", L"coth(0)", L"invalid argument of coth at column 1" },
        { L"", L"foo", L"unknown variable 'foo' at column 1" },
        { L"", L"\u03c3(1)", L"unknown function '\u03c3' at column 1" },
        { L"", L"e=3", L"reserved name 'e' cannot be assigned at column 1" },
        { L"", L"i=2", L"reserved name 'i' cannot be assigned at column 1" },
        { L"", L"I*=2", L"reserved name 'I' cannot be assigned at column 1" },
        { L"", L"i(x) = x", L"reserved name 'i' cannot name a function at column 1" },
        { L"", L"1e-3\u2081\u2086",
            L"a number in a subscript base has digits and a point, not an exponent at column 1" },
        { L"", L"1,5", L"unknown symbol ',' (arguments are separated by ';') at column 2" },
        // An invisible character is named by its code, so that it cannot garble the line.
        { L"", std::wstring(L"1+") + L'\0', L"unknown symbol U+0000 at column 3" },
        { L"", L"1\x1b", L"unknown symbol U+001B at column 2" },
        { L"", L"2\u200b+", L"unknown symbol U+200B at column 2" },
        { L"", L"\ufffd", L"unknown symbol '\ufffd' at column 1" },
        // Defining and calling the user's functions.
        { L"", L"q(x) = q(x)", L"function 'q' calls itself without end at column 8" },
        { L"f(x) = x", L"f(1; 2)", L"wrong number of arguments for 'f' at column 1" },
        { L"", L"v(2) = 1", L"malformed function definition at column 3" },
        { L"", L"t(x) += 1", L"a function is defined with '=', not '+=' at column 6" },
        { L"", L"sin(x) = 2", L"built-in function 'sin' cannot be redefined at column 1" },
        { L"", L"pi(x) = 2", L"reserved name 'pi' cannot name a function at column 1" },
        { L"", L"v(e) = 1", L"reserved name 'e' cannot be a parameter at column 3" },
        { L"", L"v(x; x) = 1", L"parameter 'x' appears twice at column 6" },
        // A failure inside a body is told at the call, naming the function.
        { L"r(x) = 1/x", L"2*r(0)", L"division by zero in function 'r' at column 3" },
        // A number in a base fails at a digit its base does not have, or at
        // a base it cannot be in; a value too wide for the bits given, at the call.
        { L"", L"0b102", L"'2' is not a digit of the number's base at column 5" },
        { L"", L"1+FG\u2081\u2086", L"'G' is not a digit of the number's base at column 4" },
        { L"", L"7\u2083\u2087", L"a base must be from 2 to 36 at column 2" },
        { L"", L"2*hex(256; 8)", L"the value does not fit in that many bits at column 3" },
        { L"", L"bin(-129; 8)", L"the value does not fit in that many bits at column 1" },
        { L"", L"oct(1.5; 8)", L"invalid argument of oct at column 1" },
    });
}

// A built-in function called with a number of arguments it does not take
// says how many it takes, as its signature in the functions list shows.
TEST(ErrorReasons, AWrongArgumentCountSaysHowManyTheFunctionTakes)
{
    expectFailureTexts({
        { L"", L"sin(1; 2)", L"sin takes 1 argument at column 1" },
        { L"", L"2+pow(2)", L"pow takes 2 arguments at column 3" },
        { L"", L"pow(1; 2; 3)", L"pow takes 2 arguments at column 1" },
        { L"", L"round(1; 2; 3)", L"round takes 1 or 2 arguments at column 1" },
        { L"", L"min(1)", L"min takes 2 or more arguments at column 1" },
        { L"", L"gcd(4)", L"gcd takes 2 or more arguments at column 1" },
        // Another spelling is named by the function's first one, as an invalid argument is.
        { L"", L"tg(1; 2)", L"tan takes 1 argument at column 1" },
        { L"", L"v(x) = log(x)", L"log takes 2 arguments at column 8" },
        { L"g(x) = 1", L"g(1; 2)", L"wrong number of arguments for 'g' at column 1" },
        { L"", L"nosuch(1; 2)", L"unknown function 'nosuch' at column 1" },
    });
}

// A value a statistic cannot take is refused in words of its own, which
// name the function as the functions list does, however it was called.
TEST(ErrorReasons, AStatisticSaysWhichValuesItTakes)
{
    expectFailureTexts({
        { L"", L"mean(1; i)", L"mean needs real values at column 1" },
        { L"", L"2*AVG(3; 1+i)", L"mean needs real values at column 3" },
        { L"", L"pstdev(2i)", L"pstdev needs real values at column 1" },
        { L"", L"geomean(4; -1)", L"geomean of a negative value at column 1" },
        { L"", L"harmean(-2; 2)", L"harmean of a negative value at column 1" },
        { L"", L"harmean(1; 0)", L"harmean of a list containing 0 at column 1" },
        { L"", L"var(1)", L"var takes 2 or more arguments at column 1" },
        { L"s(x) = stdev(x; i)", L"s(1)", L"stdev needs real values in function 's' at column 1" },
    });
}

// The language reads A to Z as a to z, so a name typed in capitals fails as it does in small
// letters.
TEST(ErrorReasons, AFunctionIsNamedWhateverTheCaseItIsTypedIn)
{
    expectFailureTexts({
        { L"", L"floor(1+i)", L"invalid argument of floor at column 1" },
        { L"", L"FLOOR(1+i)", L"invalid argument of floor at column 1" },
        { L"", L"Floor(1+i)", L"invalid argument of floor at column 1" },
        { L"", L"ARCTG(i)", L"invalid argument of atan at column 1" },
        { L"", L"SIN(1; 2)", L"sin takes 1 argument at column 1" },
        { L"", L"Min(1)", L"min takes 2 or more arguments at column 1" },
        // A name outside A to Z keeps its case, and a reason quoting the user's text keeps it as
        // typed.
        { L"", L"FOO(1)", L"unknown function 'FOO' at column 1" },
        { L"", L"SIN(x) = 1", L"built-in function 'SIN' cannot be redefined at column 1" },
    });
    EXPECT_EQ(errorReason(InvalidArgumentException(), L"GCD"), L"invalid argument of gcd");
    EXPECT_EQ(errorReason(UnknownFunctionException(), L"Pow"), L"pow takes 2 arguments");
}

// A caller without the text, such as one that only has the exception, still gets a whole reason.
TEST(ErrorReasons, ReadsWholeWithoutTheUsersText)
{
    EXPECT_EQ(errorReason(UnknownVariableException()), L"unknown variable");
    EXPECT_EQ(errorReason(IncorrectVariableNameException()), L"reserved name cannot be assigned");
    // A reason that names nothing ignores the text.
    EXPECT_EQ(errorReason(DivisionByZeroException(), L"/"), L"division by zero");
}

TEST(ErrorReasons, MatchesTheExactClassOnly)
{
    EXPECT_EQ(errorReason(ParserException()), L"syntax error");
    EXPECT_EQ(errorReason(InvalidArgumentException()), L"invalid argument");
    EXPECT_EQ(errorReason(StrangeDivisionException()), L"unexpected error");
    EXPECT_EQ(errorReason(std::runtime_error("other")), L"unexpected error");
}
