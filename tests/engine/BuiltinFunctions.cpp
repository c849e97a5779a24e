#include "EngineTestSupport.h"
#include "OrvaneEngine.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <regex>
#include <string>
#include <vector>

using namespace OrvaneEngine;
using namespace OrvaneEngineTest;

namespace {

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
            EXPECT_EQ(found->isAlias(), name != row.names.front());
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

TEST(BuiltinFunctions, EachFunctionSaysHowItIsCalledAndWhatItGives)
{
    const BuiltinFunction* power = findBuiltinFunction(L"pow", 2);
    ASSERT_NE(power, nullptr);
    EXPECT_EQ(power->signature(), L"pow(x; y)");
    EXPECT_STREQ(power->meaning, "x raised to the power y");
    EXPECT_EQ(findBuiltinFunction(L"arctg", 1)->signature(), L"arctg(x)");
    for (const BuiltinFunction& function : builtinFunctions()) {
        SCOPED_TRACE(::testing::PrintToString(std::wstring(function.name)));
        if (function.isAlias())
            continue;
        // Every argument the signature names appears in the meaning.
        const std::string meaning = function.meaning;
        EXPECT_TRUE(std::regex_search(meaning, std::regex("\\bx\\b"))) << meaning;
        EXPECT_EQ(std::regex_search(meaning, std::regex("\\by\\b")), function.arity == 2)
            << meaning;
    }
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
            ASSERT_NO_THROW(value = valueOf(parser, call));
            EXPECT_TRUE(sameComplex(value, expected));
        }
    }
}
