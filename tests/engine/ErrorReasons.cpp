/*
 * Fixes the texts that errorReason gives for exceptions. It picks the text by the exact class, and
 * for some classes it works in the piece of input passed as the second argument. One table,
 * expanded from the engine's list of exceptions, checks that every class has a distinct text; the
 * other tests compare chosen texts word for word.
 */
#include "ErrorReasons.h"

#include "EngineExceptions.h"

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

// Every class gets the same text L"x", so two reasons that quote it still have to differ in their
// other words.
#define ORVANE_REASON_OF(Name, Base, reason) { #Name, errorReason(Name(), L"x") },
const std::vector<Row> everyClass = { ORVANE_ENGINE_EXCEPTIONS(ORVANE_REASON_OF) };
#undef ORVANE_REASON_OF

/// A class the engine does not know, derived from one it does.
class StrangeDivisionException : public DivisionByZeroException { };

} // namespace

TEST(ErrorReasons, EveryClassHasAReasonOfItsOwn)
{
    std::set<std::wstring> seen;
    for (const Row& row : everyClass) {
        SCOPED_TRACE(row.className);
        EXPECT_FALSE(row.reason.empty());
        // This is the fallback for classes errorReason does not know, so a listed class without a
        // reason fails here.
        EXPECT_NE(row.reason, L"unexpected error");
        EXPECT_TRUE(seen.insert(row.reason).second) << "shares its reason";
    }
    EXPECT_EQ(errorReason(std::bad_alloc()), L"out of memory");
}

TEST(ErrorReasons, NamesTheCommonFailuresPlainly)
{
    EXPECT_EQ(errorReason(DivisionByZeroException()), L"division by zero");
    EXPECT_EQ(errorReason(NoClosingBracketException()), L"no closing bracket");
    EXPECT_EQ(errorReason(UnknownUnitConversionException()), L"unknown unit conversion");
    // The reason names ln although the class name says Log.
    EXPECT_EQ(errorReason(InvalidLogArgumentException()), L"invalid argument of ln");
    EXPECT_EQ(errorReason(InvalidLog10ArgumentException()), L"invalid argument of log10");
    EXPECT_EQ(errorReason(OverflowException()), L"result too large");
}

TEST(ErrorReasons, QuotesWhatTheUserWroteWhereTheReasonNamesIt)
{
    EXPECT_EQ(errorReason(UnknownVariableException(), L"foo"), L"unknown variable 'foo'");
    EXPECT_EQ(errorReason(UnknownFunctionException(), L"\u03c3"), L"unknown function '\u03c3'");
    EXPECT_EQ(errorReason(IncorrectVariableNameException(), L"pi"),
        L"reserved name 'pi' cannot be assigned");
    EXPECT_EQ(errorReason(UnexpectedCommaException(), L","),
        L"unknown symbol ',' (arguments are separated by ';')");
    // An invisible character is named by its code, so that it cannot garble the line.
    EXPECT_EQ(
        errorReason(UnknownTokenException(), std::wstring(1, L'\0')), L"unknown symbol U+0000");
    // The code is written in upper case and padded to four digits: 0x1b becomes U+001B.
    EXPECT_EQ(errorReason(UnknownTokenException(), L"\x1b"), L"unknown symbol U+001B");
    // A zero-width space is no control character but is just as invisible, so it gets its code
    // too. U+FFFD below has a visible shape and is quoted.
    EXPECT_EQ(errorReason(UnknownTokenException(), L"\u200b"), L"unknown symbol U+200B");
    EXPECT_EQ(errorReason(UnknownTokenException(), L"\ufffd"), L"unknown symbol '\ufffd'");
    // Without a text, the reason reads whole all the same.
    EXPECT_EQ(errorReason(UnknownVariableException()), L"unknown variable");
    // The quotes and one blank go with the missing text, so no gap stays in the middle of the
    // sentence.
    EXPECT_EQ(errorReason(IncorrectVariableNameException()), L"reserved name cannot be assigned");
    // A reason that names nothing ignores the text.
    EXPECT_EQ(errorReason(DivisionByZeroException(), L"/"), L"division by zero");
}

TEST(ErrorReasons, MatchesTheExactClassOnly)
{
    // Base classes have reasons of their own, but these are not inherited:
    // StrangeDivisionException gets the fallback, not L"division by zero". A new class derived
    // from a known one therefore needs its own reason.
    EXPECT_EQ(errorReason(ParserException()), L"syntax error");
    EXPECT_EQ(errorReason(InvalidArgumentException()), L"invalid argument");
    EXPECT_EQ(errorReason(StrangeDivisionException()), L"unexpected error");
    EXPECT_EQ(errorReason(std::runtime_error("other")), L"unexpected error");
}
