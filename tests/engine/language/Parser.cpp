// What the expression table cannot show well: the state that survives a
// failure, lower-casing of non-ASCII text, the nesting limit and very large
// inputs. Expected values are worked out by hand or were computed separately
// at 300 digits and rounded half-up to 50 significant digits.

#include "EngineTestSupport.h"
#include "OrvaneEngine.h"

#include <gtest/gtest.h>

#include <clocale>
#include <functional>
#include <string>
#include <thread>
#include <typeindex>
#include <typeinfo>
#include <vector>

using namespace OrvaneEngine;
using OrvaneEngineTest::throwsExactly;

namespace {

/// Narrows the engine's text, which is plain ASCII wherever these tests look.
std::string narrowed(const std::wstring& text)
{
    // Each character is cut down to a char, so text with other letters would come out wrong. Tests
    // that expect such letters compare the wide strings directly.
    return std::string(text.begin(), text.end());
}

/// Evaluates the text and gives the 50-digit text of the result, or the failure's text.
std::string evaluate(Parser& parser, const std::wstring& text)
{
    const Evaluation evaluation = parser.evaluate(text);
    // The prefix is added here, not by the engine, so that one string can stand for either outcome
    // and a failure can never be mistaken for a result.
    return narrowed(
        evaluation.succeeded() ? evaluation.result : L"Error: " + evaluation.failureText());
}

/// Succeeds when evaluating the text fails with exactly the expected class.
::testing::AssertionResult failsWith(
    Parser& parser, const std::wstring& text, const std::type_index& expected)
{
    // Parser::evaluate reports a failure in what it returns, so valueOf serves here as the call
    // that throws. It works on the parser passed in, and whatever the line did before failing,
    // such as a completed assignment, can be checked afterwards.
    return throwsExactly(expected, [&] { OrvaneEngineTest::valueOf(parser, text); });
}

/// Gives the text of a variable's value, or "(none)" when it does not exist.
std::string variableText(Parser& parser, const std::wstring& name)
{
    const ParserContext::Variables& variables = parser.context().variables();
    // The name must be given as stored, with A to Z in lower case. Searching with find does not
    // create a missing variable, so asking leaves the context as it was.
    const auto found = variables.find(name);
    return found == variables.end() ? "(none)" : found->second.value.toString();
}

struct OutcomeRow {
    std::wstring text;
    std::string expected; ///< the result, or "Error: " and the failure's text
};

/// Evaluates each row's text in a fresh parser and compares what it gives.
void expectOutcomes(const std::vector<OutcomeRow>& rows)
{
    for (const OutcomeRow& row : rows) {
        SCOPED_TRACE(testing::PrintToString(row.text));
        // A new parser for each row keeps the last result and the variables of one row out of the
        // next; the row "res", which expects "no result yet", depends on it.
        Parser parser;
        EXPECT_EQ(evaluate(parser, row.text), row.expected);
    }
}

/// Evaluates the rows' texts in order in the one parser and compares what each gives.
void expectOutcomesInTurn(Parser& parser, const std::vector<OutcomeRow>& rows)
{
    // The order of the rows matters, since each line sees the results, variables and functions
    // left by the lines before it.
    for (const OutcomeRow& row : rows) {
        SCOPED_TRACE(testing::PrintToString(row.text));
        EXPECT_EQ(evaluate(parser, row.text), row.expected);
    }
}

std::wstring repeated(const std::wstring& piece, int count)
{
    std::wstring text;
    // Reserving the full length first avoids repeated growth for the texts of a million
    // characters. The count must not be negative, because the cast would turn it into an enormous
    // size.
    text.reserve(piece.size() * static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        text += piece;
    return text;
}

struct FailingRow {
    std::wstring text;
    std::type_index expected;
};

// Failures from every stage: the lexer, the grammar, names, arithmetic, units.
const std::vector<FailingRow> failuresOfEveryKind = {
    { L"1@", typeid(UnknownTokenException) },
    { L"2e", typeid(IncorrectNumberException) },
    { L"1[km", typeid(IncorrectUnitConversionSyntaxException) },
    { L"2 3", typeid(IncorrectExpressionException) },
    { L"(((1", typeid(NoClosingBracketException) },
    { L"sin(1", typeid(NoClosingBracketException) },
    { L"foo(1)", typeid(UnknownFunctionException) },
    { L"undefined+1", typeid(UnknownVariableException) },
    { L"pi=3", typeid(IncorrectVariableNameException) },
    { L"1/0", typeid(DivisionByZeroException) },
    { L"1[km->kg]", typeid(UnknownUnitConversionException) },
    { L"(1+i)[km->m]", typeid(InvalidUnitConversionArgumentException) },
};

} // namespace

TEST(Parser, NewParserHasNoResultAndNoVariables)
{
    Parser parser;
    EXPECT_FALSE(parser.context().hasResult());
    EXPECT_TRUE(parser.context().variables().empty());
    // Asking for a result before there is one throws instead of giving some default value, so
    // callers have to check hasResult first.
    EXPECT_TRUE(
        throwsExactly(typeid(ResultDoesNotExistException), [&] { parser.context().getResult(); }));
}

TEST(Parser, EvaluationGivesTheResultTextAndStoresTheValue)
{
    Parser parser;
    const Evaluation evaluation = parser.evaluate(L"x=6*7");
    EXPECT_TRUE(evaluation.succeeded());
    EXPECT_EQ(evaluation.result, L"42");
    EXPECT_TRUE(evaluation.reason.empty());
    // Columns of failures count from 1, which leaves 0 free to mean that there is none.
    EXPECT_EQ(evaluation.column, 0u);
    EXPECT_EQ(parser.context().getResult().toString(), "42");
    // An assignment gives its value as the line's result as well, so 42 is both the last result
    // and the value of x.
    EXPECT_EQ(parser.context().getVariable(L"x").toString(), "42");
}

TEST(Parser, PreviewChangesNothing)
{
    Parser parser;
    ASSERT_EQ(evaluate(parser, L"a=2"), "2");
    // Both a and the last result are 2 here, so the line is 2*(2+1) = 6. Evaluated for real it
    // would store 6 in both, and the checks below would see it.
    const Evaluation preview = parser.preview(L"a*=res+1");
    EXPECT_EQ(preview.result, L"6");
    EXPECT_EQ(parser.preview(L"b").failureText(), L"unknown variable 'b' at column 1");
    EXPECT_EQ(parser.context().getVariable(L"a").toString(), "2");
    EXPECT_EQ(parser.context().getResult().toString(), "2");
    // The failed preview of "b" has not created a variable of that name either.
    EXPECT_EQ(parser.context().variables().size(), 1u);
}

TEST(Parser, EachResultFeedsTheNextLine)
{
    // "res" and "result" both name the last result: 2, then 2+1 = 3, then 3+1 = 4.
    Parser parser;
    EXPECT_EQ(evaluate(parser, L"1+1"), "2");
    EXPECT_EQ(evaluate(parser, L"res+1"), "3");
    EXPECT_EQ(evaluate(parser, L"result+1"), "4");
}

TEST(Parser, ResultThatCannotBeWrittenFailsAndKeepsTheLastResult)
{
    // The value fits in 136 digits but rounds beyond the largest exponent at 50.
    const std::wstring unwritable = L"9.99999999999999999999999999999999999999999999999999999999"
                                    L"99E999999";
    Parser parser;
    ASSERT_EQ(evaluate(parser, L"1"), "1");
    EXPECT_EQ(evaluate(parser, unwritable), "Error: result too large at column 1");
    // The last result is still 1, so the product is 1E-999999. Had the value that could not be
    // written been stored, the exponents would cancel and the answer would be written as 10.
    EXPECT_EQ(evaluate(parser, L"res*1E-999999"), "1E-999999");
    EXPECT_EQ(evaluate(parser, L"x=" + unwritable), "Error: result too large at column 1");
    // The assignment had completed, as any assignment before a failure stays done.
    EXPECT_EQ(parser.context().variables().count(L"x"), 1u);
}

TEST(Parser, FailuresSayWhyAndAtWhichColumn)
{
    // Columns count from 1 and point at what went wrong: an operator for "1+2/0", the name for a
    // call with a bad argument or a wrong count, and one past the end when the text stops too
    // early, as in "2+". In "a=1; a/=0" the semicolon at column 4 already ends the attempt, so the
    // division is never reached. "1e*2" passes the lexer, and its "1e" is refused only when the
    // number is read. Names are quoted as typed, hence 'FOO'.
    expectOutcomes({
        { L"1+foo", "Error: unknown variable 'foo' at column 3" },
        { L"  FOO", "Error: unknown variable 'FOO' at column 3" },
        { L"x+=1", "Error: unknown variable 'x' at column 1" },
        { L"1 @ 2", "Error: unknown symbol '@' at column 3" },
        { L"pow(2,3)", "Error: unknown symbol ',' (arguments are separated by ';') at column 6" },
        { L"2*foo(1)", "Error: unknown function 'foo' at column 3" },
        { L"pow(2)", "Error: pow takes 2 arguments at column 1" },
        { L"1+pi=3", "Error: incomplete or malformed expression at column 5" },
        { L"pi=3", "Error: reserved name 'pi' cannot be assigned at column 1" },
        { L"2+", "Error: incomplete or malformed expression at column 3" },
        { L"2 3", "Error: incomplete or malformed expression at column 3" },
        { L"(2 3", "Error: no closing bracket at column 4" },
        { L"sin(1", "Error: no closing bracket at column 6" },
        { L"1+2/0", "Error: division by zero at column 4" },
        { L"a=1; a/=0", "Error: incomplete or malformed expression at column 4" },
        { L"sqrt(4)+log2(0)", "Error: invalid argument of log2 at column 9" },
        { L"log10(0)", "Error: invalid argument of log10 at column 1" },
        { L"ln(0)", "Error: invalid argument of ln at column 1" },
        { L"atanh(-1)", "Error: invalid argument of atanh at column 1" },
        { L"atanh(1)", "Error: invalid argument of atanh at column 1" },
        { L"atan(-i)", "Error: invalid argument of atan at column 1" },
        { L"acot(i)", "Error: invalid argument of acot at column 1" },
        { L"acoth(-1)", "Error: invalid argument of acoth at column 1" },
        { L"fact(5000000000)", "Error: result too large at column 1" },
        { L"fact(-1)", "Error: invalid argument of factorial at column 1" },
        { L"0^-1", "Error: invalid argument of pow at column 2" },
        { L"1e*2", "Error: not a valid number here at column 1" },
        { L"5[kms->mi]", "Error: unknown unit conversion at column 2" },
        { L"i[km->m]", "Error: unit conversion of a complex value at column 2" },
        { L"[km->m]", "Error: incomplete or malformed expression at column 1" },
        { L"1[km]", "Error: malformed unit conversion at column 5" },
        { L"2e", "Error: malformed number at column 3" },
        { L"res", "Error: no result yet at column 1" },
    });
}

TEST(Parser, EmptyOrBlankTextIsAnIncorrectExpression)
{
    for (const std::wstring text : { L"", L" ", L"   ", L" \t\n\r\v\f " }) {
        SCOPED_TRACE(testing::PrintToString(text));
        Parser parser;
        // Blank text gives an empty list of tokens and no error from the lexer, so the parser
        // itself has to refuse it.
        EXPECT_TRUE(failsWith(parser, text, typeid(IncorrectExpressionException)));
        EXPECT_FALSE(parser.context().hasResult());
    }
}

TEST(Parser, FailedFirstEvaluationLeavesNoResult)
{
    for (const FailingRow& row : failuresOfEveryKind) {
        SCOPED_TRACE(testing::PrintToString(row.text));
        // The parser has to be new for each row, as the check is that a failure does not produce a
        // first result.
        Parser parser;
        EXPECT_TRUE(failsWith(parser, row.text, row.expected));
        EXPECT_FALSE(parser.context().hasResult());
    }
}

TEST(Parser, FailedEvaluationKeepsTheLastResult)
{
    Parser parser;
    ASSERT_EQ(evaluate(parser, L"7"), "7");
    for (const FailingRow& row : failuresOfEveryKind) {
        SCOPED_TRACE(testing::PrintToString(row.text));
        EXPECT_TRUE(failsWith(parser, row.text, row.expected));
        // Asserted rather than expected, because getResult throws when there is no result and
        // would hide the reason.
        ASSERT_TRUE(parser.context().hasResult());
        EXPECT_EQ(parser.context().getResult().toString(), "7");
        // Reading the result by name takes the path that a user's next line takes, and it stores 7
        // again for the next row.
        EXPECT_EQ(evaluate(parser, L"res"), "7");
    }
}

TEST(Parser, NextEvaluationWorksAfterAFailure)
{
    // One parser goes through all the rows, so anything left behind by one failure would disturb a
    // later line.
    Parser parser;
    for (const FailingRow& row : failuresOfEveryKind) {
        SCOPED_TRACE(testing::PrintToString(row.text));
        EXPECT_TRUE(failsWith(parser, row.text, row.expected));
        // Evaluating the same text again meets the same failure, not leftovers.
        EXPECT_TRUE(failsWith(parser, row.text, row.expected));
        // The plain sum would fail if unread tokens of the failed line remained, and the bracketed
        // number if brackets opened by a line such as "(((1" were still counted.
        EXPECT_EQ(evaluate(parser, L"1+1"), "2");
        EXPECT_EQ(evaluate(parser, L"(2)"), "2");
    }
}

TEST(Parser, AssignmentCompletedBeforeAFailureStaysDone)
{
    Parser parser;
    ASSERT_EQ(evaluate(parser, L"1"), "1");
    // The assignment is made as soon as its right side, 5, is complete. The bracket left over then
    // makes the line fail, so a keeps its value while the last result stays 1.
    EXPECT_TRUE(failsWith(parser, L"a=5)", typeid(IncorrectExpressionException)));
    EXPECT_EQ(variableText(parser, L"a"), "5");
    EXPECT_EQ(parser.context().getResult().toString(), "1");
}

TEST(Parser, AssignmentAfterASemicolonIsNeverMade)
{
    Parser parser;
    // A semicolon separates arguments, not statements. The line stops there with a failure after a
    // has been assigned, and nothing behind the semicolon is carried out.
    EXPECT_TRUE(failsWith(parser, L"a=1;b=2", typeid(IncorrectExpressionException)));
    EXPECT_EQ(variableText(parser, L"a"), "1");
    EXPECT_EQ(variableText(parser, L"b"), "(none)");
    EXPECT_EQ(parser.context().variables().size(), 1u);
    EXPECT_FALSE(parser.context().hasResult());
}

TEST(Parser, FailingRightSideLeavesTheVariableUnchanged)
{
    // The right side is worked out before the name on its left is stored. In a chain the innermost
    // assignment comes first, so in "a=b=1/0" the division fails before b can be created, and in
    // "a=b=pi=1" the reserved name is refused before b or a is touched.
    const std::vector<FailingRow> rows = {
        { L"a=1/0", typeid(DivisionByZeroException) },
        { L"a+=sin()", typeid(IncorrectExpressionException) },
        { L"a-=(1", typeid(NoClosingBracketException) },
        { L"a*=undefined", typeid(UnknownVariableException) },
        { L"a/=0", typeid(DivisionByZeroException) },
        { L"a/=0i", typeid(DivisionByZeroException) },
        { L"a^=1/0", typeid(DivisionByZeroException) },
        { L"a=1[km->kg]", typeid(UnknownUnitConversionException) },
        { L"a=b=1/0", typeid(DivisionByZeroException) },
        { L"a=b=pi=1", typeid(IncorrectVariableNameException) },
    };
    Parser parser;
    // Gives a and the last result the value 2, which every row below has to leave in place.
    ASSERT_EQ(evaluate(parser, L"a=2"), "2");
    for (const FailingRow& row : rows) {
        SCOPED_TRACE(testing::PrintToString(row.text));
        EXPECT_TRUE(failsWith(parser, row.text, row.expected));
        EXPECT_EQ(variableText(parser, L"a"), "2");
        EXPECT_EQ(variableText(parser, L"b"), "(none)");
        EXPECT_EQ(parser.context().getResult().toString(), "2");
    }
}

TEST(Parser, NoReservedNameCanBeAssigned)
{
    for (const ReservedName& reserved : reservedNames()) {
        const std::wstring name = reserved.name;
        SCOPED_TRACE(testing::PrintToString(name));
        Parser parser;
        // The unit letter, read as a number elsewhere, is refused as a name too.
        const std::type_index expected = typeid(IncorrectVariableNameException);
        // Both forms must give the same class. For "+=" this shows that the reserved name is
        // refused as such and not reported as an unknown variable.
        EXPECT_TRUE(failsWith(parser, name + L"=1", expected));
        EXPECT_TRUE(failsWith(parser, name + L"+=1", expected));
        EXPECT_TRUE(parser.context().variables().empty());
    }
}

TEST(Parser, ConstantsHaveTheirWholeValueInEverySpelling)
{
    // Digits of pi and e as published, all 136 the engine keeps.
    const BigDecimal piDigits(
        "3.14159265358979323846264338327950288419716939937510582097494459230781640"
        "6286208998628034825342117067982148086513282306647093844609550582");
    const BigDecimal eDigits(
        "2.71828182845904523536028747135266249775724709369995957496696762772407663"
        "0353547594571382178525166427427466391932003059921817413596629044");
    // The names cover both cases of the Latin letters and the Greek small pi, U+03C0.
    const std::vector<std::pair<std::wstring, BigDecimal>> rows = {
        { L"pi", piDigits },
        { L"PI", piDigits },
        { L"\u03C0", piDigits },
        { L"e", eDigits },
        { L"E", eDigits },
    };
    for (const auto& [name, digits] : rows) {
        Parser parser;
        // The values themselves are compared, not their text, which is rounded to 50 digits and
        // would hide an error in the digits after those.
        EXPECT_TRUE(OrvaneEngineTest::sameComplex(
            OrvaneEngineTest::valueOf(parser, name), BigComplex(digits)))
            << testing::PrintToString(name);
    }
}

TEST(Parser, CompoundAssignmentOfAnUnknownNameCreatesNothing)
{
    Parser parser;
    // A plain "=" creates a missing variable, but "+=" needs an old value to add to, so an unknown
    // name is a failure and must not appear with some starting value.
    EXPECT_TRUE(failsWith(parser, L"x+=1", typeid(UnknownVariableException)));
    EXPECT_TRUE(parser.context().variables().empty());
}

TEST(Parser, NumbersPastedFromDocumentsEvaluateAsTyped)
{
    expectOutcomes({
        { L"1\u2009000\u2009000/4", "250000" },
        { L"\u22125\u00d72", "-10" },
        { L"7\u00f72\u22c54", "14" },
        { L"2\u202f500.5\u00a0+\u00a01", "2501.5" },
        { L"1,5", "Error: unknown symbol ',' (arguments are separated by ';') at column 2" },
    });
}

TEST(Parser, LettersAToZAreReadInLowerCase)
{
    Parser parser;
    EXPECT_EQ(evaluate(parser, L"ABC_XYZ=1"), "1");
    const ParserContext::Variables& variables = parser.context().variables();
    // The size is asserted first because begin() may be dereferenced only when there is an
    // element.
    ASSERT_EQ(variables.size(), 1u);
    // The context keeps names as given: lower case here shows that the whole
    // text was lower-cased before any name was read.
    EXPECT_EQ(variables.begin()->first, L"abc_xyz");
    EXPECT_EQ(variables.begin()->second.name, L"abc_xyz");
    // The sum is 1 + 2 + 10 = 13, with a variable, a function name and an exponent mark each typed
    // in capitals.
    EXPECT_EQ(evaluate(parser, L"Abc_Xyz+SQRT(4)+1E1"), "13");
}

namespace {

/// Greek and other non-ASCII names under the plain C locale, whose own
/// character classes know only ASCII: the engine must not depend on them.
class ParserWithUtf8Text : public ::testing::Test {
protected:
    void SetUp() override
    {
        // With a null argument setlocale only reports the current locale. The answer is copied
        // into a string because a later call of setlocale may overwrite the storage that it points
        // to.
        previousLocale = std::setlocale(LC_ALL, nullptr);
        ASSERT_NE(std::setlocale(LC_ALL, "C"), nullptr);
    }
    // The locale belongs to the whole process, so it is put back for the tests that follow.
    // TearDown also runs after a failed assertion in SetUp, by which time the old name has been
    // saved.
    void TearDown() override { std::setlocale(LC_ALL, previousLocale.c_str()); }

    // GoogleTest builds a new fixture for each test, so no variable passes from one test to the
    // next.
    Parser parser;

private:
    std::string previousLocale;
};

} // namespace

TEST_F(ParserWithUtf8Text, GreekCapitalKeepsItsCase)
{
    EXPECT_EQ(evaluate(parser, L"\u0394=1"), "1"); // capital delta
    EXPECT_EQ(variableText(parser, L"\u0394"), "1");
    // Were the capital folded to the small letter, the value would be found under this name
    // instead.
    EXPECT_EQ(variableText(parser, L"\u03b4"), "(none)"); // small delta
    EXPECT_TRUE(failsWith(parser, L"\u03b4", typeid(UnknownVariableException)));
    EXPECT_EQ(evaluate(parser, L"\u03b4=2"), "2");
    EXPECT_EQ(evaluate(parser, L"\u0394+\u03b4"), "3");
    // The two letters are two variables, with 1 and 2 adding up to 3.
    EXPECT_EQ(parser.context().variables().size(), 2u);
}

TEST_F(ParserWithUtf8Text, FailureQuotesANameAsWrittenAndCountsCharacters)
{
    // Names are met from left to right, so the first unknown one is reported although both are
    // missing. Once it has been assigned, the failure moves to the capital gamma.
    EXPECT_EQ(parser.evaluate(L"\u03b1\u03b2+\u0393").failureText(),
        L"unknown variable '\u03b1\u03b2' at column 1");
    EXPECT_EQ(parser.evaluate(L"\u03b1\u03b2=1").result, L"1");
    // Column 4 counts characters: two Greek letters and the plus sign come before the name.
    // Counted in UTF-8 bytes it would have been 6.
    EXPECT_EQ(parser.evaluate(L"\u03b1\u03b2+\u0393").failureText(),
        L"unknown variable '\u0393' at column 4");
}

TEST_F(ParserWithUtf8Text, OnlyTheAsciiLettersOfANameAreLowerCased)
{
    EXPECT_EQ(evaluate(parser, L"\u03a3X=4"), "4"); // capital sigma, X
    // Only the X is folded, so the stored name is a capital sigma followed by a small x, and
    // either spelling of the X finds it.
    EXPECT_EQ(variableText(parser, L"\u03a3x"), "4");
    EXPECT_EQ(evaluate(parser, L"\u03a3x"), "4");
    EXPECT_TRUE(failsWith(parser, L"\u03c3x", typeid(UnknownVariableException)));
    EXPECT_EQ(evaluate(parser, L"\u00c9=5"), "5"); // capital E with acute
    EXPECT_TRUE(failsWith(parser, L"\u00e9", typeid(UnknownVariableException)));
    // The product is 5*4 = 20, from two names whose capitals were kept.
    EXPECT_EQ(evaluate(parser, L"\u00c9*\u03a3X"), "20");
}

namespace {

const int nestingLimit = Parser::maximumNesting;

/// Builds an expression whose constructs nest the given number of levels.
struct NestingRow {
    // Shown by SCOPED_TRACE in place of the expression, which is thousands of characters long.
    const char* label;
    // Called with the limit itself and with one level more, so it has to give exactly as many
    // levels as it is asked for, odd counts included.
    std::function<std::wstring(int)> build;
    // What the expression gives at nestingLimit levels, as text.
    std::string valueAtLimit;
};

// The expected values do not change with depth, except for the negated brackets: each level flips
// the sign, so "1" holds because the limit is even. Zero stays zero under sin, and pow with the
// exponent 1 gives back its base.
const std::vector<NestingRow> nestingRows = {
    { "brackets", [](int n) { return repeated(L"(", n) + L"1" + repeated(L")", n); }, "1" },
    { "calls of sin", [](int n) { return repeated(L"sin(", n) + L"0" + repeated(L")", n); }, "0" },
    { "first arguments of pow",
        [](int n) { return repeated(L"pow(", n) + L"2" + repeated(L";1)", n); }, "2" },
    { "negated brackets", [](int n) { return repeated(L"-(", n) + L"1" + repeated(L")", n); },
        "1" },
    { "chained assignments", [](int n) { return repeated(L"a=", n) + L"1"; }, "1" },
    { "calls and brackets together",
        [](int n) {
            // Even levels open a call and odd ones a plain bracket, starting with a call. Both
            // close with the same character, so n closing brackets fit the mixture, and both kinds
            // must count toward one common limit.
            std::wstring text;
            for (int level = 0; level < n; ++level)
                text += level % 2 == 0 ? L"sin(" : L"(";
            return text + L"0" + repeated(L")", n);
        },
        "0" },
    { "assignments and brackets together",
        [](int n) {
            const int assignments = n / 2;
            // The remainder goes to the brackets, so the two parts add up to n for odd counts too:
            // 1001 becomes 500 assignments and 501 brackets.
            const int brackets = n - assignments;
            return repeated(L"b=", assignments) + repeated(L"(", brackets) + L"1"
                + repeated(L")", brackets);
        },
        "1" },
};

} // namespace

// 10^140 is 280 more than a multiple of 360, so sin(10^140 degrees) is
// sin(280°) = -sin(80°), from published tables; 10^140 pi/180 radians are too
// many for 136 digits to reduce, so only the form in degrees gives a value.
TEST(Parser, OnlyADegreeSignAsTheArgumentsLastStepGivesTheFormInDegrees)
{
    const std::string sineOf280Degrees = "-0.98480775301220805936674302458952301367064325171984";
    const std::string tooLarge = "Error: argument too large at column 1";
    // Brackets and signs around the degrees keep the exact form. Adding 0 or multiplying by 1
    // would not change the value, but the degree sign is then no longer the last step, so the
    // argument has to be reduced in radians and fails. The negated row drops the leading minus
    // from the expected text, because the sine of the negated angle has the opposite sign.
    expectOutcomes({
        { L"sin(1E+140°)", sineOf280Degrees },
        { L"sin((1E+140)°)", sineOf280Degrees },
        { L"sin((1E+140°))", sineOf280Degrees },
        { L"sin(--1E+140°)", sineOf280Degrees },
        { L"sin(-(1E+140°))", sineOf280Degrees.substr(1) },
        { L"sin(1E+140°+0)", tooLarge },
        { L"sin(1E+140°*1)", tooLarge },
        { L"sin(0+1E+140°)", tooLarge },
        { L"sin(1E+140°%*100)", tooLarge },
    });
}

TEST(Parser, ABaseShownByHexBelongsToItsValueAlone)
{
    Parser parser;
    // Only a line whose whole value is the call itself, brackets or an assignment aside, is
    // written in base 16; with any operator the result is decimal. The variable x keeps the number
    // and not the way it was shown, so "x" gives 255. One parser runs all the lines, so a base
    // left over from the line before would show.
    const std::vector<OutcomeRow> rows = {
        { L"hex(255)", "0xFF" },
        { L"1", "1" },
        { L"hex(255)+1", "256" },
        { L"2*(hex(255))", "510" },
        { L"-hex(255)", "-255" },
        { L"(hex(255))", "0xFF" },
        { L"x=hex(255)", "0xFF" },
        { L"x", "255" },
        { L"res", "255" },
        { L"hex(16)^1", "16" },
    };
    expectOutcomesInTurn(parser, rows);
}

TEST(Parser, FailuresInAFunctionNameItAtTheColumnOfTheCall)
{
    Parser parser;
    // A definition succeeds even when its body names something unknown: h refers to k before k
    // exists, and m uses a variable that is never assigned. Such faults come to light when the
    // function is called.
    for (const wchar_t* definition :
        { L"f(x) = 1/x", L"g(x) = 2 + f(x)", L"h(x) = k(x)", L"k(x) = h(x)", L"m(x) = x*nothing" })
        ASSERT_TRUE(parser.evaluate(definition).defined) << definition;
    // The message names the function whose body failed, while the column is that of the call in
    // the typed line: "1 + g(0)" fails inside f, yet points at g in column 5. A function that
    // calls itself directly is refused at its definition, but the circle of h and k is met only on
    // a call. Parameters are compared in lower case, so x and X are the same name. The unfinished
    // body "x*" is reported one past the end, at column 10.
    const std::vector<OutcomeRow> rows = {
        { L"f(0)", "Error: division by zero in function 'f' at column 1" },
        { L"1 + g(0)", "Error: division by zero in function 'f' at column 5" },
        { L"h(1)", "Error: function 'h' calls itself without end at column 1" },
        { L"2*m(1)", "Error: unknown variable 'nothing' in function 'm' at column 3" },
        { L"f(1; 2)", "Error: wrong number of arguments for 'f' at column 1" },
        { L"f(x) += 1", "Error: a function is defined with '=', not '+=' at column 6" },
        { L"f(x) = f(x)+1", "Error: function 'f' calls itself without end at column 8" },
        { L"ln(x) = 1", "Error: built-in function 'ln' cannot be redefined at column 1" },
        { L"ans(x) = 1", "Error: reserved name 'ans' cannot name a function at column 1" },
        { L"n(x; X) = 1", "Error: parameter 'X' appears twice at column 6" },
        { L"n(pi) = 1", "Error: reserved name 'pi' cannot be a parameter at column 3" },
        { L"n(x) = x*", "Error: incomplete or malformed expression at column 10" },
    };
    expectOutcomesInTurn(parser, rows);
    // The cause of a failure in a body keeps its class for callers that look at it.
    EXPECT_TRUE(failsWith(parser, L"f(0)", typeid(DivisionByZeroException)));
    // A definition that failed leaves the one before it.
    EXPECT_EQ(evaluate(parser, L"f(4)"), "0.25");
}

TEST(Parser, DefinitionsLeaveTheLastResultAndCanBeReplaced)
{
    Parser parser;
    EXPECT_EQ(evaluate(parser, L"7"), "7");
    const Evaluation definition = parser.evaluate(L"Sq(X)=X*X");
    EXPECT_TRUE(definition.succeeded());
    EXPECT_TRUE(definition.defined);
    // The text given back keeps the function's name and body as typed, shows the parameters in
    // lower case and puts one blank on each side of the equals sign.
    EXPECT_EQ(definition.result, L"Sq(x) = X*X");
    EXPECT_EQ(evaluate(parser, L"res"), "7");
    EXPECT_EQ(evaluate(parser, L"sq(3)"), "9");
    // Functions are found by their name in lower case, so "SQ" replaces "Sq" and does not stand
    // beside it. The call after it gives 3+1 = 4 and no longer 3*3 = 9.
    EXPECT_EQ(evaluate(parser, L"SQ(x)=x+1"), "SQ(x) = x+1");
    EXPECT_EQ(parser.context().functions().size(), 1u);
    EXPECT_EQ(evaluate(parser, L"sq(3)"), "4");
    // With the functions taken out of the context, the same call fails as one to an unknown
    // function.
    parser.context().takeAllFunctions();
    EXPECT_EQ(evaluate(parser, L"sq(3)"), "Error: unknown function 'sq' at column 1");
}

TEST(Parser, AFunctionOutlivesTheLineThatDefinedItInEveryCopy)
{
    Parser parser;
    {
        // The thin space inside the body is kept in the definition's text, while the blanks at the
        // end of the line are dropped.
        std::wstring line = L"Hyp(A; B) = SQRT(A^2 + B^2)*1\u2009000  ";
        ASSERT_EQ(parser.evaluate(line).result, L"Hyp(a; b) = SQRT(A^2 + B^2)*1\u2009000");
        // Overwrites the characters at the same length, so that a function still looking into the
        // caller's string would read these signs in place of its body. Leaving the block then
        // destroys both strings.
        line.assign(line.size(), L'#');
        std::wstring other = L"F(x) = x + Nothing";
        ASSERT_TRUE(parser.evaluate(other).defined);
        other.assign(other.size(), L'#');
    }
    // The root of 9+16 is 5, and the grouped number multiplies it by 1000.
    EXPECT_EQ(evaluate(parser, L"hyp(3; 4)"), "5000");
    EXPECT_EQ(parser.preview(L"hyp(6; 8)").result, L"10000");
    // A failure in a body quotes the body as typed.
    EXPECT_EQ(evaluate(parser, L"2*f(1)"),
        "Error: unknown variable 'Nothing' in function 'F' at column 3");
    Parser copy;
    copy.context() = parser.context();
    // Replacing the first parser destroys the context that was copied from, so the copy must hold
    // on to its functions without it. The call below gives 13*1000.
    parser = Parser();
    EXPECT_EQ(evaluate(copy, L"hyp(5; 12)"), "13000");
    EXPECT_EQ(copy.preview(L"f(1)").failureText(),
        L"unknown variable 'Nothing' in function 'F' at column 1");
}

TEST(ParserNesting, AChainOfFunctionsDeeperThanTheLimitFailsWithoutHarm)
{
    Parser parser;
    ASSERT_TRUE(parser.evaluate(L"f0(x) = x+1").defined);
    // Each function calls the one before it, so fk(0) is k+1. The loop includes the limit itself,
    // which makes a chain of one function more than the limit when the last one is called from the
    // top.
    for (int k = 1; k <= nestingLimit; ++k) {
        const std::wstring definition
            = L"f" + std::to_wstring(k) + L"(x) = f" + std::to_wstring(k - 1) + L"(x)+1";
        ASSERT_TRUE(parser.evaluate(definition).defined);
    }
    EXPECT_EQ(evaluate(parser, L"f100(0)"), "101");
    const std::wstring deepest = L"f" + std::to_wstring(nestingLimit) + L"(0)";
    EXPECT_TRUE(failsWith(parser, deepest, typeid(NestingTooDeepException)));
    // The parser stays usable after the refusal: f0(1) is 2, and a hundred further steps make 102.
    EXPECT_EQ(evaluate(parser, L"f100(1)"), "102");
}

TEST(ParserNesting, CallsThatDoubleAtEachLevelStopAtTheLimit)
{
    Parser parser;
    ASSERT_TRUE(parser.evaluate(L"d0(x) = x").defined);
    // Each level calls the one below it twice, so dk(x) is x times 2^k while the nesting is only
    // k+1 deep. The limit on depth cannot stop this growth, which is why calls are counted as
    // well.
    for (int k = 1; k <= 40; ++k) {
        const std::wstring previous = L"d" + std::to_wstring(k - 1) + L"(x)";
        ASSERT_TRUE(
            parser.evaluate(L"d" + std::to_wstring(k) + L"(x) = " + previous + L"+" + previous)
                .defined);
    }
    // 2^16 calls are within the limit, 2^40 far beyond it.
    EXPECT_EQ(evaluate(parser, L"d15(1)"), "32768");
    EXPECT_TRUE(failsWith(parser, L"d40(1)", typeid(TooManyCallsException)));
    EXPECT_EQ(evaluate(parser, L"1+d40(1)"),
        "Error: too many calls of functions in one line at column 3");

    // dk(1) makes 2^(k+1) - 1 calls and is 2^k: a sum of them making exactly
    // the most calls a line may make evaluates, and one call more does not.
    std::wstring line;
    unsigned long long value = 0;
    // The calls still to be spent; each term added to the line takes its own cost away.
    unsigned long remaining = Parser::maximumCalls;
    // Fills the sum with the largest terms first. With 10 calls left, for instance, d2 takes 7 and
    // d1 the other 3, adding 4+2 to the value. As d0 costs a single call, the last step can use up
    // whatever is left, so the count ends at exactly zero.
    for (int k = 40; k >= 0; --k)
        for (const unsigned long cost = (2UL << k) - 1; cost <= remaining; remaining -= cost) {
            line += (line.empty() ? L"d" : L"+d") + std::to_wstring(k) + L"(1)";
            value += 1ULL << k;
        }
    ASSERT_EQ(remaining, 0u);
    EXPECT_EQ(evaluate(parser, line), std::to_string(value));
    // One call of d0 is the smallest possible excess, so this and the line above pin the limit
    // from both sides.
    EXPECT_TRUE(failsWith(parser, line + L"+d0(1)", typeid(TooManyCallsException)));
}

TEST(ParserNesting, AThousandLevelsEvaluate)
{
    for (const NestingRow& row : nestingRows) {
        SCOPED_TRACE(row.label);
        Parser parser;
        std::string value;
        // A failure comes back as text and not as an exception, so it would show up in the
        // comparison below; the check here is for anything thrown out of evaluate itself.
        EXPECT_NO_THROW(value = evaluate(parser, row.build(nestingLimit)));
        EXPECT_EQ(value, row.valueAtLimit);
    }
}

TEST(ParserNesting, OneLevelMoreThrowsNestingTooDeep)
{
    for (const NestingRow& row : nestingRows) {
        SCOPED_TRACE(row.label);
        Parser parser;
        // The same shapes as at the limit with one level added, so the two tests together fix the
        // limit exactly for each construct.
        EXPECT_TRUE(
            failsWith(parser, row.build(nestingLimit + 1), typeid(NestingTooDeepException)));
        EXPECT_FALSE(parser.context().hasResult());
    }
}

TEST(ParserNesting, TooDeepAssignmentChainAssignsNothing)
{
    Parser parser;
    // The rightmost assignment is made first, and the limit is hit on the way there, so not even
    // the innermost a has been stored.
    EXPECT_TRUE(failsWith(
        parser, repeated(L"a=", nestingLimit + 1) + L"1", typeid(NestingTooDeepException)));
    EXPECT_TRUE(parser.context().variables().empty());
}

TEST(ParserNesting, AThousandChainedAssignmentsAssignEveryName)
{
    std::wstring text;
    // Different names, unlike the chain of one repeated name, show that each link of the chain
    // stores its value: the number of variables must equal the number of levels.
    for (int i = 0; i < nestingLimit; ++i)
        text += L"v" + std::to_wstring(i) + L"=";
    Parser parser;
    EXPECT_EQ(evaluate(parser, text + L"3"), "3");
    EXPECT_EQ(parser.context().variables().size(), static_cast<std::size_t>(nestingLimit));
    EXPECT_EQ(variableText(parser, L"v0"), "3");
    // The names count from 0, so with a limit of 1000 this is the last of them and the first to be
    // assigned.
    EXPECT_EQ(variableText(parser, L"v999"), "3");
}

TEST(ParserNesting, DepthIsCountedAfreshAfterAFailure)
{
    Parser parser;
    // This expression leaves no room at all: a single level still counted from an earlier line
    // would make it fail.
    const std::wstring atLimit = nestingRows.front().build(nestingLimit);
    EXPECT_TRUE(failsWith(
        parser, nestingRows.front().build(nestingLimit + 1), typeid(NestingTooDeepException)));
    EXPECT_EQ(evaluate(parser, atLimit), "1");
    // A failure from deep inside the brackets unwinds every level as well.
    const std::wstring deepDivision
        = repeated(L"(", nestingLimit) + L"1/0" + repeated(L")", nestingLimit);
    // The division sits at the limit itself, so if one attempt left a level behind, the next would
    // fail with the nesting class and not with the division.
    for (int attempt = 0; attempt < 3; ++attempt)
        EXPECT_TRUE(failsWith(parser, deepDivision, typeid(DivisionByZeroException)));
    EXPECT_EQ(evaluate(parser, atLimit), "1");
}

TEST(ParserNesting, AMillionOpeningsThrowNestingTooDeep)
{
    // Far more levels than a recursive parser has stack for, so the limit has to act on the way
    // down. The brackets are never closed, which does not matter as the end of the text is not
    // reached.
    const int million = 1000000;
    for (const std::wstring opening : { L"(", L"sin(", L"-(", L"a=" }) {
        SCOPED_TRACE(testing::PrintToString(opening));
        Parser parser;
        EXPECT_TRUE(
            failsWith(parser, repeated(opening, million) + L"1", typeid(NestingTooDeepException)));
        EXPECT_EQ(evaluate(parser, L"1+1"), "2");
    }
}

TEST(ParserNesting, SignsInARowAreNotNesting)
{
    Parser parser;
    // A million signs in a row pass where a thousand brackets are the limit, so they cannot cost a
    // level each. An even number of minus signs cancels out, 999999 of them leave one, and so do
    // the 500001 pairs of plus and minus.
    EXPECT_EQ(evaluate(parser, repeated(L"-", 1000000) + L"1"), "1");
    EXPECT_EQ(evaluate(parser, repeated(L"-", 999999) + L"1"), "-1");
    EXPECT_EQ(evaluate(parser, repeated(L"+-", 500001) + L"2"), "-2");
}

TEST(ParserHugeInput, MegabyteOfDigitsGivesAValue)
{
    // 1234567890 a hundred thousand times: a million digits, so the value is
    // 1.23456789...E+999999, the top of the exponent range.
    Parser parser;
    // The 50th digit is a 0, which is not written, and the digits after it round down, so 49
    // digits are shown.
    EXPECT_EQ(evaluate(parser, repeated(L"1234567890", 100000)),
        "1.234567890123456789012345678901234567890123456789E+999999");
}

TEST(ParserHugeInput, MegabyteLongSumGivesAValue)
{
    Parser parser;
    // The sum has 500000 terms side by side, far beyond the nesting limit, so terms in a row must
    // not count as levels.
    EXPECT_EQ(evaluate(parser, repeated(L"1+", 499999) + L"1"), "500000");
}

TEST(ParserHugeInput, ALineLongerThanTheLexerTakesIsTooLong)
{
    const OrvaneEngineTest::ZeroText line(Lexer::longestExpression + 1);
    if (!line.exists())
        GTEST_SKIP() << "the system gives no 16 GiB of address space";
    Parser parser;
    // The lexer's refusal comes back as an ordinary failure. Its position 0 becomes column 1, and
    // the parser takes the next line as usual.
    EXPECT_EQ(parser.evaluate(line.text()).failureText(), L"expression too long at column 1");
    EXPECT_EQ(evaluate(parser, L"1+1"), "2");
}

TEST(ParserHugeInput, TowerOfNinesGivesAValue)
{
    // Left to right: ((9^9)^9)^9 = 9^729.
    Parser parser;
    // Grouped from the right, 9^(9^(9^9)) would lie far beyond the largest exponent, so getting a
    // value at all shows the order.
    EXPECT_EQ(
        evaluate(parser, L"9^9^9^9"), "4.3932850369646432982977478265707271205801030817713E+695");
}

TEST(ParserHugeInput, ResultsOutsideTheRangeThrow)
{
    // The rows cover limits met in different places: the result of a function or an operator, a
    // number as written, and the reduction of a sine's argument. A number too close to zero is a
    // failure of its own class and does not quietly become 0.
    const std::vector<FailingRow> rows = {
        { L"pow(10;1000000)", typeid(OverflowException) },
        { L"10^999999*10", typeid(OverflowException) },
        { L"fact(4294967295)", typeid(OverflowException) },
        { L"sin(1E+137)", typeid(DivisionImpossibleException) },
        { L"1E1000000000000", typeid(OverflowException) },
        { L"1E+1000000000000", typeid(OverflowException) },
        { L"1E-1000000000000", typeid(UnderflowException) },
    };
    for (const FailingRow& row : rows) {
        SCOPED_TRACE(testing::PrintToString(row.text));
        Parser parser;
        EXPECT_TRUE(failsWith(parser, row.text, row.expected));
        EXPECT_FALSE(parser.context().hasResult());
    }
}

TEST(ParserHugeInput, SineOfTheLargestReducibleArgumentGivesAValue)
{
    Parser parser;
    // Ten times this argument is refused in the test above.
    ASSERT_TRUE(parser.evaluate(L"sin(1E+136)").succeeded());
    const BigComplex value = parser.context().getResult();
    EXPECT_TRUE(value.isReal()) << value.toString();
    // No digits are claimed here, only what holds for the sine of every real number: it is real
    // and its size is at most 1.
    EXPECT_LE(abs(value.re).compare(BigDecimal(1u)), 0) << value.toString();
}

TEST(ParserHugeInput, TopOfTheExponentRangeGivesAValue)
{
    Parser parser;
    EXPECT_EQ(evaluate(parser, L"10^999999"), "1E+999999");
    EXPECT_EQ(evaluate(parser, L"pow(10;999999)"), "1E+999999");
    // The sum is 10E+999998, which carries into the largest exponent without going past it.
    EXPECT_EQ(evaluate(parser, L"10^999998+9E+999998"), "1E+999999");
}

// 255 is FF in hexadecimal, 8 is 10 in octal and 5 is 101 in binary; a value
// computed after such a call is written in decimal again, as is a definition.
TEST(ParserResultBase, EvaluationSaysWhichBaseItsResultIsWrittenIn)
{
    const struct {
        const wchar_t* line;
        const wchar_t* result;
        int radix;
    } rows[] = {
        { L"hex(255)", L"0xFF", 16 },
        { L"oct(8)", L"0o10", 8 },
        { L"bin(5)", L"0b101", 2 },
        { L"hex(255)+1", L"256", 10 },
        { L"2+2", L"4", 10 },
        { L"f(x) = hex(x)", L"f(x) = hex(x)", 10 },
    };
    for (const auto& row : rows) {
        Parser parser;
        const Evaluation evaluation = parser.evaluate(row.line);
        // The last row is a definition, whose text contains "hex" but is not a number, so its
        // radix stays 10.
        EXPECT_EQ(evaluation.result, row.result) << row.line;
        EXPECT_EQ(evaluation.radix, row.radix) << row.line;
    }
}

// Parsers on threads of their own share nothing: every cache and setting of
// the function libraries is the thread's, so two evaluating at once give what
// one gives alone (and the thread sanitizer's build sees no race).
TEST(Parser, ParsersOnTwoThreadsAtOnceGiveWhatOneGivesAlone)
{
    // The order within the list matters: "f(3)" needs the definition before it, and "x^3" the
    // assignment before it. Later rounds define and assign them again with the same outcome.
    const std::vector<std::wstring> lines = { L"ln(10)", L"log10(7)+log2(3)", L"sin(1)+cos(2i)",
        L"atan(2+i)", L"gamma(0.3)+erf(0.5)", L"pi*e", L"exp(1E-50)", L"sum(1E-999999; 2; 3)",
        L"var(1; 2; 4)", L"1[knot->m/s]", L"hex(255)", L"sqrt(-2)", L"f(x) = x^2 + 1", L"f(3)",
        L"x = root(2; 3)", L"x^3", L"fact(100)", L"ncr(50; 20)", L"asin(2)" };
    const auto evaluateAll = [&lines] {
        Parser parser;
        std::vector<std::wstring> outcomes;
        // Repeating the lines gives the two threads time to overlap, and from the second round on
        // they work with whatever the first has left in the thread's caches.
        for (int round = 0; round < 20; ++round)
            for (const std::wstring& line : lines) {
                const Evaluation evaluation = parser.evaluate(line);
                outcomes.push_back(
                    evaluation.succeeded() ? evaluation.result : evaluation.failureText());
            }
        // Called inside the lambda, and so on the thread that did the evaluating, because what it
        // releases belongs to that thread.
        releaseThreadConstants();
        return outcomes;
    };
    std::vector<std::wstring> first;
    std::vector<std::wstring> second;
    // Each thread writes to a vector of its own, and both are joined before anything is read, so
    // the test adds no shared data itself. The list of lines is shared but only read.
    std::thread one([&] { first = evaluateAll(); });
    std::thread other([&] { second = evaluateAll(); });
    one.join();
    other.join();
    // Runs the same work on the main thread after the others have ended, as the reference for
    // both.
    const std::vector<std::wstring> alone = evaluateAll();
    EXPECT_EQ(first, alone);
    EXPECT_EQ(second, alone);
    // Ties the first outcome, ln(10), to its known digits, so three runs that were wrong in the
    // same way would not pass.
    EXPECT_EQ(alone[0], L"2.3025850929940456840179914546843642076011014886288");
}
