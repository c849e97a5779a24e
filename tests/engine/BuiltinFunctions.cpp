#include "EngineTestSupport.h"
#include "OrvaneEngine.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <typeindex>
#include <vector>

using namespace OrvaneEngine;
using namespace OrvaneEngineTest;

namespace {

/// Evaluates the text with the parser and gives the stored result.
BigComplex evaluate(Parser& parser, const std::wstring& text)
{
    parser.setExpression(text);
    parser.parse();
    return parser.context().getResult();
}

using Reference = BigComplex (*)(const BigComplex& a, const BigComplex& b);

struct FunctionRow {
    std::vector<std::wstring> names; // the first spelling, then its aliases
    std::size_t arity;
    Reference reference; // the complex function the row applies
};

// Every row of the function table with the complex function behind it.
const std::vector<FunctionRow> functionTable = {
    { { L"abs" }, 1, [](const BigComplex& a, const BigComplex&) { return BigComplex(abs(a)); } },
    { { L"sqr" }, 1, [](const BigComplex& a, const BigComplex&) { return BigComplex(norm(a)); } },
    { { L"sqrt" }, 1, [](const BigComplex& a, const BigComplex&) { return sqrt(a); } },
    { { L"pow" }, 2, [](const BigComplex& a, const BigComplex& b) { return pow(a, b); } },
    { { L"fact", L"factorial" }, 1,
        [](const BigComplex& a, const BigComplex&) { return BigComplex(factorial(a)); } },
    { { L"sin" }, 1, [](const BigComplex& a, const BigComplex&) { return sin(a); } },
    { { L"cos" }, 1, [](const BigComplex& a, const BigComplex&) { return cos(a); } },
    { { L"tan", L"tg" }, 1, [](const BigComplex& a, const BigComplex&) { return tan(a); } },
    { { L"cot", L"ctg" }, 1, [](const BigComplex& a, const BigComplex&) { return cot(a); } },
    { { L"asin", L"arcsin" }, 1, [](const BigComplex& a, const BigComplex&) { return arcsin(a); } },
    { { L"acos", L"arccos" }, 1, [](const BigComplex& a, const BigComplex&) { return arccos(a); } },
    { { L"atan", L"arctan", L"atg", L"arctg" }, 1,
        [](const BigComplex& a, const BigComplex&) { return arctan(a); } },
    { { L"acot", L"arccot", L"actg", L"arcctg" }, 1,
        [](const BigComplex& a, const BigComplex&) { return arccot(a); } },
    { { L"sinh" }, 1, [](const BigComplex& a, const BigComplex&) { return sinh(a); } },
    { { L"cosh" }, 1, [](const BigComplex& a, const BigComplex&) { return cosh(a); } },
    { { L"tanh", L"th" }, 1, [](const BigComplex& a, const BigComplex&) { return tanh(a); } },
    { { L"coth", L"cth" }, 1, [](const BigComplex& a, const BigComplex&) { return coth(a); } },
    { { L"asinh", L"arcsinh" }, 1,
        [](const BigComplex& a, const BigComplex&) { return arcsinh(a); } },
    { { L"acosh", L"arccosh" }, 1,
        [](const BigComplex& a, const BigComplex&) { return arccosh(a); } },
    { { L"atanh", L"arctanh", L"ath", L"arcth" }, 1,
        [](const BigComplex& a, const BigComplex&) { return arctanh(a); } },
    { { L"acoth", L"arccoth", L"acth", L"arccth" }, 1,
        [](const BigComplex& a, const BigComplex&) { return arccoth(a); } },
    { { L"ln" }, 1, [](const BigComplex& a, const BigComplex&) { return ln(a); } },
    { { L"log2" }, 1, [](const BigComplex& a, const BigComplex&) { return log2(a); } },
    { { L"log10" }, 1, [](const BigComplex& a, const BigComplex&) { return log10(a); } },
    { { L"exp" }, 1, [](const BigComplex& a, const BigComplex&) { return exp(a); } },
};

const char* const quarterPiText = "0.78539816339744830961566084581987572104929234984378";

} // namespace

TEST(BuiltinFunctions, TableHas25FunctionsUnder46Spellings)
{
    std::size_t spellings = 0;
    for (const FunctionRow& row : functionTable)
        spellings += row.names.size();
    EXPECT_EQ(functionTable.size(), 25u);
    EXPECT_EQ(spellings, 46u);
}

TEST(BuiltinFunctions, EverySpellingResolvesWithItsArityOnly)
{
    for (const FunctionRow& row : functionTable) {
        for (const std::wstring& name : row.names) {
            SCOPED_TRACE(::testing::PrintToString(name));
            const BuiltinFunction* found = findBuiltinFunction(name, row.arity);
            ASSERT_NE(found, nullptr);
            EXPECT_EQ(found->name, name);
            EXPECT_EQ(found->arity, row.arity);
            EXPECT_EQ(found->isAlias, name != row.names.front());
            for (std::size_t arity : { 0, 1, 2, 3 }) {
                if (arity == row.arity)
                    continue;
                EXPECT_EQ(findBuiltinFunction(name, arity), nullptr) << arity << " arguments";
            }
        }
    }
}

TEST(BuiltinFunctions, UnknownNamesResolveToNothing)
{
    for (const wchar_t* name : { L"", L"foo", L"SIN", L"Sin", L"sin ", L"log", L"lg", L"arcsinh2",
             L"sqrtx", L"tangent", L"e", L"pi", L"res", L"norm", L"arg", L"sq" })
        for (std::size_t arity : { 0, 1, 2 })
            EXPECT_EQ(findBuiltinFunction(name, arity), nullptr)
                << ::testing::PrintToString(name) << " with " << arity << " arguments";
}

TEST(BuiltinFunctions, PanelListsTheFirstSpellingOfEachRowInOrder)
{
    const std::vector<std::wstring> expected = { L"abs", L"sqr", L"sqrt", L"pow", L"fact", L"sin",
        L"cos", L"tan", L"cot", L"asin", L"acos", L"atan", L"acot", L"sinh", L"cosh", L"tanh",
        L"coth", L"asinh", L"acosh", L"atanh", L"acoth", L"ln", L"log2", L"log10", L"exp" };
    EXPECT_EQ(builtinFunctionNames(), expected);
}

TEST(BuiltinFunctions, EverySpellingAppliesTheComplexFunctionOfItsRow)
{
    const BigComplex z = cx("0.5", "0.25");
    Parser parser;
    for (const FunctionRow& row : functionTable) {
        // factorial needs a non-negative integer; pow takes 2 to the power z.
        BigComplex a = z;
        std::wstring arguments = L"0.5+0.25i";
        if (row.names.front() == L"fact") {
            a = cx("5");
            arguments = L"5";
        } else if (row.arity == 2) {
            a = cx("2");
            arguments = L"2;0.5+0.25i";
        }
        const BigComplex expected = row.reference(a, z);
        for (const std::wstring& name : row.names) {
            const std::wstring call = name + L"(" + arguments + L")";
            SCOPED_TRACE(::testing::PrintToString(call));
            BigComplex value;
            ASSERT_NO_THROW(value = evaluate(parser, call));
            EXPECT_TRUE(sameComplex(value, expected));
        }
    }
}

TEST(BuiltinFunctions, CallsEvaluateTheirArguments)
{
    struct Row {
        std::vector<std::wstring> setup; // evaluated first, in the same parser
        std::wstring call;
        std::string expected; // rounded to 50 digits
    };
    const std::vector<Row> rows = {
        { {}, L"pow(2;10)", "1024" },
        { {}, L"sqr(3+4i)", "25" },
        { {}, L"abs(-5)", "5" },
        { {}, L"abs(-3-4i)", "5" },
        { {}, L"fact(5)", "120" },
        { {}, L"factorial(5)", "120" },
        { {}, L"atan(1)", quarterPiText },
        { {}, L"arctan(1)", quarterPiText },
        { {}, L"atg(1)", quarterPiText },
        { {}, L"arctg(1)", quarterPiText },
        { {}, L"sqrt(-4)", "2i" },
        { {}, L"sin(pi/2)", "1" },
        { {}, L"exp(ln(2)+1)", "5.4365636569180904707205749427053249955144941873999" },
        { {}, L"pow(sqrt(4);1+1)", "4" },
        { {}, L"pow(2;pow(2;3))", "256" },
        { {}, L"pow(2;-1)", "0.5" },
        { {}, L"pow( 2 ; 3 )", "8" },
        { {}, L"pow(1[km->m];2)", "1E+6" },
        { {}, L"-sqrt(4)*3", "-6" },
        { {}, L"sin (0)", "0" },
        { {}, L"SIN(0)+Cos(0)", "1" },
        { { L"sin = 5" }, L"sin", "5" },
        { { L"sin = 5" }, L"sin(0)", "0" },
        { { L"x = 4" }, L"sqrt(x)+x", "6" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::PrintToString(row.call));
        Parser parser;
        for (const std::wstring& text : row.setup)
            evaluate(parser, text);
        BigComplex value;
        ASSERT_NO_THROW(value = evaluate(parser, row.call));
        EXPECT_EQ(value.toString(), row.expected);
    }
}

TEST(BuiltinFunctions, FailingCallsThrowTheirClass)
{
    struct Row {
        std::vector<std::wstring> setup; // evaluated first, in the same parser
        std::wstring call;
        std::type_index expected;
    };
    const std::type_index unknownFunction = typeid(UnknownFunctionException);
    const std::type_index unknownVariable = typeid(UnknownVariableException);
    const std::type_index noClosingBracket = typeid(NoClosingBracketException);
    const std::type_index incorrectExpression = typeid(IncorrectExpressionException);
    const std::vector<Row> rows = {
        // A name without brackets is a variable.
        { {}, L"sin", unknownVariable },
        { {}, L"sin 0", unknownVariable },
        // Unknown names and wrong numbers of arguments.
        { {}, L"foo(1)", unknownFunction },
        { {}, L"pow(2)", unknownFunction },
        { {}, L"pow(1;2;3)", unknownFunction },
        { {}, L"sin(1;2)", unknownFunction },
        { {}, L"fact(5;1)", unknownFunction },
        // Constants, variables and the last result followed by brackets are calls.
        { {}, L"e(2)", unknownFunction },
        { {}, L"pi(2)", unknownFunction },
        { { L"x = 1" }, L"x(2)", unknownFunction },
        { { L"1" }, L"res(2)", unknownFunction },
        { { L"sin = 5" }, L"sin(1;2)", unknownFunction },
        // Unclosed and empty argument lists.
        { {}, L"sin(1", noClosingBracket },
        { {}, L"pow(2;3", noClosingBracket },
        { {}, L"sin(1 2)", noClosingBracket },
        { { L"x = 1" }, L"sin(x=1)", noClosingBracket },
        { {}, L"sin()", incorrectExpression },
        { {}, L"pow(2;)", incorrectExpression },
        { {}, L"pow(;2)", incorrectExpression },
        // A failing argument is reported before the unknown name.
        { {}, L"foo(1/0)", typeid(DivisionByZeroException) },
        { {}, L"foo(y)", unknownVariable },
        { {}, L"sin(1;y)", unknownVariable },
        // Domain errors of the applied function.
        { {}, L"tan(pi/2)", typeid(InvalidTanArgumentException) },
        { {}, L"cot(0)", typeid(InvalidCotArgumentException) },
        { {}, L"ctg(0)", typeid(InvalidCotArgumentException) },
        { {}, L"coth(0)", typeid(InvalidCothArgumentException) },
        { {}, L"ln(0)", typeid(InvalidLogArgumentException) },
        { {}, L"log2(0)", typeid(InvalidLogArgumentException) },
        { {}, L"atan(-i)", typeid(InvalidLogArgumentException) },
        { {}, L"arcth(-1)", typeid(InvalidLogArgumentException) },
        { {}, L"fact(5+i)", typeid(InvalidFactorialArgumentException) },
        { {}, L"factorial(-1)", typeid(InvalidFactorialArgumentException) },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::PrintToString(row.call));
        Parser parser;
        for (const std::wstring& text : row.setup)
            evaluate(parser, text);
        parser.setExpression(row.call);
        EXPECT_TRUE(throwsExactly(row.expected, [&] { parser.parse(); }));
    }
}
