/*
 * Checks the built-in functions from two sides: the rows of their table, with order, spellings,
 * signatures and meanings, and the answers Parser::evaluate gives when they are called by name.
 * Calls that succeed are compared by their result text, calls that fail by their reason. Within a
 * test one Parser serves all the lines, so a failed line must leave it fit for the next.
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

namespace {

// These constants are compared as text with printed results, so they carry exactly 50 significant
// digits with the last one rounded.
const wchar_t* const halfPi = L"1.5707963267948966192313216916397514420985846996876";
const wchar_t* const quarterPi = L"0.78539816339744830961566084581987572104929234984378";
const wchar_t* const ln2 = L"0.69314718055994530941723212145817656807550013436026";

} // namespace

// The functions of the original language lead the functions panel and the
// help, in the order their users know. Each answers under the name the panel
// lists; the values are worked by hand: with ln 2, sinh, cosh and tanh are
// 3/4, 5/4 and 3/5, and the inverse functions of those give ln 2 back.
TEST(BuiltinFunctions, TheOriginalFunctionsLeadTheTableInTheOrderUsersKnow)
{
    // The value is a std::wstring because some rows join a minus sign to one of the constants
    // above at run time.
    struct Row {
        const wchar_t* name;
        const wchar_t* call;
        std::wstring value;
    };
    // Two rows are easily misread: sqr(1+2i) is 1 + 4 = 5, the squared magnitude, whereas the
    // complex square would be -3+4i; and acoth takes 5/3 because that is coth(ln(2)), the inverse
    // of 3/5.
    const std::vector<Row> rows = {
        { L"abs", L"abs(-3-4i)", L"5" },
        { L"sqr", L"sqr(1+2i)", L"5" },
        { L"sqrt", L"sqrt(2.25)", L"1.5" },
        { L"pow", L"pow(3; 4)", L"81" },
        { L"fact", L"fact(6)", L"720" },
        { L"sin", L"sin(pi/6)", L"0.5" },
        { L"cos", L"cos(pi)", L"-1" },
        { L"tan", L"tan(pi/4)", L"1" },
        { L"cot", L"cot(pi/4)", L"1" },
        { L"asin", L"asin(-1)", std::wstring(L"-") + halfPi },
        { L"acos", L"acos(0)", halfPi },
        { L"atan", L"atan(-1)", std::wstring(L"-") + quarterPi },
        { L"acot", L"acot(1)", quarterPi },
        { L"sinh", L"sinh(ln(2))", L"0.75" },
        { L"cosh", L"cosh(ln(2))", L"1.25" },
        { L"tanh", L"tanh(ln(2))", L"0.6" },
        { L"coth", L"coth(ln(2))", L"1.6666666666666666666666666666666666666666666666667" },
        { L"asinh", L"asinh(0.75)", ln2 },
        { L"acosh", L"acosh(1.25)", ln2 },
        { L"atanh", L"atanh(0.6)", ln2 },
        { L"acoth", L"acoth(5/3)", ln2 },
        { L"ln", L"ln(0.5)", std::wstring(L"-") + ln2 },
        { L"log2", L"log2(0.125)", L"-3" },
        { L"log10", L"log10(0.01)", L"-2" },
        { L"exp", L"exp(-ln(2))", L"0.5" },
    };
    Parser parser;
    for (std::size_t position = 0; position < rows.size(); ++position) {
        const Row& row = rows[position];
        SCOPED_TRACE(::testing::PrintToString(std::wstring(row.call)));
        // Keeps the index inside the table. Rows beyond the ones listed here are allowed and not
        // looked at.
        ASSERT_GT(builtinFunctions().size(), position);
        EXPECT_EQ(builtinFunctions()[position].name(), row.name);
        // The text must match in full, so sin(pi/6) has to print as 0.5 with no trace of the
        // rounding in pi.
        EXPECT_EQ(parser.evaluate(row.call).result, row.value);
    }
}

TEST(BuiltinFunctions, EverySpellingFindsItsOwnRowAndNoOther)
{
    // Holds views, not copies, so the spellings have to stay alive in the table while the set is
    // in use. Views compare by their characters, which is what finds duplicates.
    std::set<std::wstring_view> seen;
    for (const BuiltinFunction& function : builtinFunctions()) {
        ASSERT_FALSE(function.spellings().empty());
        for (std::wstring_view spelling : function.spellings()) {
            SCOPED_TRACE(::testing::PrintToString(std::wstring(spelling)));
            // insert reports false when the spelling was seen before, be it in an earlier row or
            // twice in this one.
            EXPECT_TRUE(seen.insert(spelling).second) << "spelled in two rows";
            // Compares addresses: the lookup must return the row of the table itself, not an equal
            // copy. The loop therefore has to take each row by reference.
            EXPECT_EQ(findBuiltinFunction(spelling), &function);
        }
    }
}

TEST(BuiltinFunctions, UnknownNamesResolveToNothing)
{
    // The lookup is exact: case counts, a trailing blank is not trimmed, and neither a shortened
    // name such as sq nor a lengthened one such as sqrtx finds a row. Constants such as pi and e
    // are not functions.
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
    // Square brackets mark what may be left out and dots mean that more may follow, so avg takes
    // one argument or more and gcd at least two. The signature shows the spelling asked for, as in
    // arctg(x).
    for (const Row& row : std::vector<Row> { { L"pow", L"pow(x; y)" }, { L"arctg", L"arctg(x)" },
             { L"round", L"round(x[; y])" }, { L"gcd", L"gcd(x; y; ...)" },
             { L"avg", L"avg(x[; y; ...])" }, { L"stdev", L"stdev(x; y; ...)" },
             { L"hex", L"hex(x[; y])" } }) {
        const BuiltinFunction* function = findBuiltinFunction(row.spelling);
        // A missing row ends the test here, before the pointer is used.
        ASSERT_NE(function, nullptr);
        EXPECT_EQ(function->signature(row.spelling), row.signature);
    }
}

/// Arities no row has yet, so that a function of three or more arguments
/// reads its signature from no table it could pass the end of.
TEST(BuiltinFunctions, SignaturesNameAnyNumberOfParameters)
{
    struct Row {
        Arity arity;
        const wchar_t* signature;
    };
    // The arity gives the fewest and the most arguments. With { 1, 3 } the x is required and y and
    // z each get their own brackets; with { 6, 6 } the letters run out after w and the position
    // names the rest, x5 and x6.
    for (const Row& row : std::vector<Row> { { { 0, 0 }, L"f()" }, { { 3, 3 }, L"f(x; y; z)" },
             { { 1, 3 }, L"f(x[; y][; z])" }, { { 0, 1 }, L"f([x])" },
             { { 6, 6 }, L"f(x; y; z; w; x5; x6)" } }) {
        // Works on a copy, so changing the arity leaves the table's own row for pow as it was.
        BuiltinFunction function = *findBuiltinFunction(L"pow");
        function.arity = row.arity;
        EXPECT_EQ(function.signature(L"f"), row.signature);
    }
}

TEST(BuiltinFunctions, EveryMeaningSpeaksOfTheArgumentsItsSignatureNames)
{
    for (const BuiltinFunction& function : builtinFunctions()) {
        SCOPED_TRACE(::testing::PrintToString(std::wstring(function.name())));
        const std::string meaning = function.meaning;
        // The word boundaries make x count as a word of its own, not as a letter within "exp" or
        // "max".
        EXPECT_TRUE(std::regex_search(meaning, std::regex("\\bx\\b"))) << meaning;
        // Holds both ways: a function that can take a second argument must mention y, and one that
        // cannot must not.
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
    // The reason uses the function's own name, not the spelling typed: sgn is reported as sign and
    // arctg as atan.
    const std::vector<Row> rows = {
        { L"floor(1+i)", L"invalid argument of floor" },
        { L"sgn(i)", L"invalid argument of sign" },
        { L"gcd(4; 2.5)", L"invalid argument of gcd" },
        { L"hex(0.5; 8)", L"invalid argument of hex" },
        { L"ncr(-1; 2)", L"invalid argument of ncr" },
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
    Parser parser;
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::PrintToString(std::wstring(row.line)));
        const Evaluation evaluation = parser.evaluate(row.line);
        EXPECT_EQ(evaluation.reason, row.reason);
        // Columns count from 1 and point at the call, not at the argument at fault: in gcd(4; 2.5)
        // the 2.5 stands at column 8, yet 1 is expected.
        EXPECT_EQ(evaluation.column, 1u);
    }
}

// A pole, an infinity and an argument beyond reach are each said in words
// that name the function, under whichever spelling was called.
TEST(BuiltinFunctions, ASingularityOrAnArgumentBeyondReachIsNamed)
{
    struct Row {
        const wchar_t* line;
        const wchar_t* reason;
    };
    // The special points are recognised by value, so 1.0, 1.00 and 0.0 count like 1 and 0, and
    // zeta has its pole in the two-argument form as well. The last two rows are about size: the
    // function is finite there, but the promised digits are out of reach. Here too psi is reported
    // as digamma.
    const std::vector<Row> rows = {
        { L"zeta(1)", L"zeta has a pole at 1" },
        { L"zeta(1.0; 3)", L"zeta has a pole at 1" },
        { L"gamma(-2)", L"gamma has a pole at 0, -1, -2, ..." },
        { L"lngamma(0)", L"lngamma has a pole at 0, -1, -2, ..." },
        { L"psi(-1)", L"digamma has a pole at 0, -1, -2, ..." },
        { L"ei(0)", L"ei is infinite at 0" },
        { L"bessely(2; 0.0)", L"bessely is infinite at 0" },
        { L"li(1)", L"li is infinite at 1" },
        { L"ellipk(1.00)", L"ellipk is infinite at 1" },
        { L"lambertw(2; 0.5)", L"the branch of lambertw must be an integer" },
        { L"zeta(1E+100i)", L"the argument of zeta is too large for 136 correct digits" },
        { L"besselj(2E+6; 1)", L"the argument of besselj is too large for 136 correct digits" },
    };
    Parser parser;
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::PrintToString(std::wstring(row.line)));
        const Evaluation evaluation = parser.evaluate(row.line);
        EXPECT_EQ(evaluation.reason, row.reason);
    }
}
