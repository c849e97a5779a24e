/*
 * Checks the state a ParserContext holds between evaluations: the last result, and variables kept
 * in a map under a folded key beside the spelling last used. Most tests drive a context directly
 * with set, get, take and restore calls, then read variables() to see the map itself. The function
 * test goes through a Parser instead, defining and calling functions by evaluating lines against
 * the context that the parser exposes. Each test builds its own objects, so no state passes from
 * one to another.
 */
#include "EngineTestSupport.h"
#include "OrvaneEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace OrvaneEngine;
using namespace OrvaneEngineTest;

namespace {

/// The keys of the variables, in iteration order.
std::vector<std::wstring> keysOf(const ParserContext& context)
{
    std::vector<std::wstring> keys;
    for (const auto& entry : context.variables())
        keys.push_back(entry.first);
    return keys;
}

/// A copy made by copy assignment or by the copy constructor.
ParserContext copyOf(const ParserContext& original, bool byAssignment)
{
    if (!byAssignment)
        return ParserContext(original);
    // Declaring first and assigning afterwards is deliberate: written as one initialisation, this
    // would run the copy constructor and leave copy assignment untested.
    ParserContext copy;
    copy = original;
    return copy;
}

} // namespace

TEST(ParserContext, NewContextHasNoResultAndNoVariables)
{
    const ParserContext context;
    EXPECT_FALSE(context.hasResult());
    EXPECT_TRUE(throwsExactly(typeid(ResultDoesNotExistException), [&] { context.getResult(); }));
    // Asked again because the failed read just before must not have brought a result into being.
    EXPECT_FALSE(context.hasResult());
    EXPECT_TRUE(context.variables().empty());
}

TEST(ParserContext, SetResultMakesItExistAndReplacesIt)
{
    ParserContext context;
    context.setResult(cx("1.5", "-2"));
    EXPECT_TRUE(context.hasResult());
    EXPECT_TRUE(sameComplex(context.getResult(), cx("1.5", "-2")));
    // A default-constructed value still counts as a result, so existence can't be judged from the
    // value alone.
    context.setResult(BigComplex());
    EXPECT_TRUE(context.hasResult());
    EXPECT_TRUE(sameComplex(context.getResult(), BigComplex()));
}

TEST(ParserContext, NamesDifferingInAsciiCaseAreOneVariable)
{
    ParserContext context;
    context.setVariable(L"Abc", cx("1"));
    EXPECT_TRUE(sameComplex(context.getVariable(L"aBC"), cx("1")));
    // Fatal on purpose: the next lines dereference begin(), which is undefined on an empty map.
    ASSERT_EQ(context.variables().size(), 1u);
    EXPECT_EQ(context.variables().begin()->first, L"abc");
    EXPECT_EQ(context.variables().begin()->second.name, L"Abc");

    // A third spelling reaches the same entry. The key stays "abc", while both the value and the
    // displayed name are replaced.
    context.setVariable(L"ABC", cx("2", "3"));
    ASSERT_EQ(context.variables().size(), 1u);
    EXPECT_EQ(context.variables().begin()->second.name, L"ABC");
    EXPECT_TRUE(sameComplex(context.variables().begin()->second.value, cx("2", "3")));
    EXPECT_TRUE(sameComplex(context.getVariable(L"abc"), cx("2", "3")));
}

TEST(ParserContext, CaseOfLettersOutsideAsciiIsNotFolded)
{
    ParserContext context;
    context.setVariable(L"\u03a9", cx("1")); // capital omega
    EXPECT_TRUE(sameComplex(context.getVariable(L"\u03a9"), cx("1")));
    EXPECT_TRUE(
        throwsExactly(typeid(UnknownVariableException), [&] { context.getVariable(L"\u03c9"); }));
    // Capital and small omega have separate keys, so this adds a second entry rather than
    // replacing the first.
    context.setVariable(L"\u03c9", cx("2"));
    EXPECT_EQ(context.variables().size(), 2u);
}

TEST(ParserContext, SettingAnExistingNameReplacesItsValueInPlace)
{
    ParserContext context;
    context.setVariable(L"a", cx("1"));
    context.setVariable(L"b", cx("2"));
    context.setVariable(L"a", cx("0", "7"));
    EXPECT_EQ(context.variables().size(), 2u);
    EXPECT_TRUE(sameComplex(context.getVariable(L"a"), cx("0", "7")));
    EXPECT_TRUE(sameComplex(context.getVariable(L"b"), cx("2")));
}

TEST(ParserContext, UnknownNameThrowsAndCreatesNothing)
{
    ParserContext context;
    context.setVariable(L"a", cx("1"));
    // Near misses of "a": another letter, the empty name, a longer name and one with a prefix. A
    // lookup must match the whole key.
    for (const wchar_t* missing : { L"b", L"", L"a1", L"_a" }) {
        EXPECT_TRUE(throwsExactly(typeid(UnknownVariableException), [&] {
            context.getVariable(missing);
        })) << ::testing::PrintToString(missing);
    }
    // A lookup that inserted on a miss, as operator[] on a map does, would show up here as extra
    // keys.
    EXPECT_EQ(keysOf(context), std::vector<std::wstring> { L"a" });
}

TEST(ParserContext, VariablesIterateInKeyOrder)
{
    ParserContext context;
    for (const wchar_t* name : { L"b", L"a\u03b2", L"a1", L"_x", L"ab", L"a", L"B2" })
        context.setVariable(name, cx("1"));
    // '_' (0x5F) sorts before 'a'; a prefix sorts first; Greek beta (0x3B2) after 'b'.
    const std::vector<std::wstring> expected
        = { L"_x", L"a", L"a1", L"ab", L"a\u03b2", L"b", L"b2" };
    // "B2" comes last only because its key is folded to "b2"; an unfolded 'B' (0x42) would sort
    // ahead of '_' (0x5F).
    EXPECT_EQ(keysOf(context), expected);
}

TEST(ParserContext, DeletingVariablesKeepsTheResult)
{
    ParserContext context;
    context.setResult(cx("42"));
    context.setVariable(L"x", cx("1"));
    context.setVariable(L"y", cx("2"));
    context.takeAllVariables();
    EXPECT_TRUE(context.variables().empty());
    EXPECT_TRUE(context.hasResult());
    EXPECT_TRUE(sameComplex(context.getResult(), cx("42")));
    EXPECT_TRUE(
        throwsExactly(typeid(UnknownVariableException), [&] { context.getVariable(L"x"); }));
}

TEST(ParserContext, RestoringTakenVariablesKeepsThoseSetSince)
{
    ParserContext context;
    context.setVariable(L"x", cx("1"));
    context.setVariable(L"Y", cx("2"));
    // Taking empties the context and hands back the entries, here x = 1 and Y = 2.
    const ParserContext::Variables taken = context.takeAllVariables();
    context.setVariable(L"x", cx("5"));
    // Restoring fills only the gaps: x keeps the newer 5, and y returns with its value 2 and its
    // spelling "Y".
    context.restoreVariables(taken);
    EXPECT_TRUE(sameComplex(context.getVariable(L"x"), cx("5")));
    EXPECT_TRUE(sameComplex(context.getVariable(L"y"), cx("2")));
    EXPECT_EQ(context.variables().at(L"y").name, L"Y");
    EXPECT_EQ(context.variables().size(), 2u);
}

TEST(ParserContext, RestoringTakenFunctionsKeepsThoseDefinedSince)
{
    Parser parser;
    parser.evaluate(L"f(x) = x + 1");
    parser.evaluate(L"g(x) = 2*x");
    const ParserContext::Functions taken = parser.context().takeAllFunctions();
    // Taking the functions leaves f undefined, so the call has to fail until they are restored.
    EXPECT_FALSE(parser.evaluate(L"f(1)").succeeded());
    parser.evaluate(L"g(x) = 3*x");
    parser.context().restoreFunctions(taken);
    EXPECT_EQ(parser.evaluate(L"f(1)").result, L"2");
    // 3 comes from the later definition 3*x; a 2 would mean that restoring had overwritten it with
    // the taken 2*x.
    EXPECT_EQ(parser.evaluate(L"g(1)").result, L"3");
}

TEST(ParserContext, CopiesShareNoVariables)
{
    struct Row {
        const char* label;
        bool clearTheCopy; // otherwise the original is cleared
        bool byAssignment; // otherwise by the copy constructor
    };
    const std::vector<Row> rows = {
        { "copy constructed, copy cleared", true, false },
        { "copy constructed, original cleared", false, false },
        { "copy assigned, copy cleared", true, true },
        { "copy assigned, original cleared", false, true },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        ParserContext original;
        original.setResult(cx("3"));
        original.setVariable(L"Va", cx("5"));

        ParserContext copy = copyOf(original, row.byAssignment);
        EXPECT_TRUE(copy.hasResult());
        EXPECT_TRUE(sameComplex(copy.getResult(), cx("3")));

        // References, so that clearing acts on the original or the copy itself and the other one
        // can reveal any shared storage.
        ParserContext& cleared = row.clearTheCopy ? copy : original;
        const ParserContext& kept = row.clearTheCopy ? original : copy;
        cleared.takeAllVariables();
        EXPECT_TRUE(cleared.variables().empty());
        ASSERT_EQ(kept.variables().size(), 1u);
        EXPECT_EQ(kept.variables().begin()->second.name, L"Va");
        EXPECT_TRUE(sameComplex(kept.getVariable(L"va"), cx("5")));
    }
}
