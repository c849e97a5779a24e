// Runs the end-to-end table in expressions.txt: one test per line, named after
// the line number, each evaluating its expression with a Parser that first
// replays the earlier lines of the same session.

#include "EngineTestSupport.h"
#include "OrvaneEngine.h"
#include "Utf8.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <exception>
#include <fstream>
#include <ostream>
#include <string>
#include <typeinfo>
#include <vector>

#ifndef ORVANE_EXPRESSIONS_FILE
#error "ORVANE_EXPRESSIONS_FILE must name the table of expressions"
#endif

using namespace OrvaneEngine;

namespace {

const char* const tablePath = ORVANE_EXPRESSIONS_FILE;
const std::string separator = " -> ";
/// After an exception's class, where the failure must be found.
const std::string columnMark = " at column ";
/// Sets the digits that the rows after it, to the end of their session, are shown with.
const std::string digitsDirective = "# digits ";

/// One line of the table, with the lines of its session that come before it.
struct ExpressionCase {
    int line = 0;
    std::string expression;
    std::string expected;
    std::vector<std::string> earlierInSession;
    bool anglesInDegrees = false; ///< the session runs in degree mode
    int digits = Parser::defaultShownDigits; ///< the significant digits results are shown with
    std::string problem; ///< set when the line itself is malformed
};

/// Lets gtest print a case by its place in the table.
void PrintTo(const ExpressionCase& row, std::ostream* out)
{
    *out << "line " << row.line << ": " << row.expression
         << (row.anglesInDegrees ? " (degrees)" : "") << " at " << row.digits << " digits";
}

/// Tells whether an exception object is of exactly the class T.
template <class T> bool isExactly(const std::exception& thrown)
{
    return typeid(thrown) == typeid(T);
}

struct ExceptionClass {
    const char* name;
    bool (*matches)(const std::exception&);
};

// The names a `!ClassName` cell may use: every class of the engine.
#define ORVANE_EXCEPTION_ROW(Name, Base, reason) { #Name, &isExactly<Name> },
const std::vector<ExceptionClass> exceptionClasses
    = { ORVANE_ENGINE_EXCEPTIONS(ORVANE_EXCEPTION_ROW) };
#undef ORVANE_EXCEPTION_ROW

/// Finds the row of a class name, or nullptr for a name not in the table.
const ExceptionClass* findExceptionClass(const std::string& name)
{
    const auto found = std::find_if(exceptionClasses.begin(), exceptionClasses.end(),
        [&](const ExceptionClass& row) { return name == row.name; });
    return found == exceptionClasses.end() ? nullptr : &*found;
}

/// Drops blanks, tabs and a carriage return at both ends.
std::string trimmed(const std::string& text)
{
    const char* const blanks = " \t\r";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return "";
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

bool startsWith(const std::string& text, const std::string& prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

/// Reads the table; a file that cannot be read gives one failing case.
std::vector<ExpressionCase> loadCases(const char* path)
{
    std::vector<ExpressionCase> cases;
    std::ifstream file(path);
    if (!file) {
        ExpressionCase unreadable;
        unreadable.problem = std::string("cannot open ") + path;
        cases.push_back(unreadable);
        return cases;
    }
    std::vector<std::string> session;
    bool inDegrees = false;
    int digits = Parser::defaultShownDigits;
    std::string text;
    for (int line = 1; std::getline(file, text); ++line) {
        const std::string content = trimmed(text);
        if (content.empty() || startsWith(content, "# session")) {
            session.clear();
            inDegrees = startsWith(content, "# session in degrees");
            digits = Parser::defaultShownDigits;
            continue;
        }
        if (startsWith(content, digitsDirective)) {
            digits = std::stoi(content.substr(digitsDirective.size()));
            continue;
        }
        if (startsWith(content, "#"))
            continue;
        ExpressionCase row;
        row.line = line;
        row.earlierInSession = session;
        row.anglesInDegrees = inDegrees;
        row.digits = digits;
        const std::size_t arrow = content.rfind(separator);
        if (arrow == std::string::npos) {
            row.expression = content;
            row.problem = "no \"" + separator + "\" between expression and expected result";
        } else {
            row.expression = trimmed(content.substr(0, arrow));
            row.expected = trimmed(content.substr(arrow + separator.size()));
            session.push_back(row.expression);
        }
        cases.push_back(row);
    }
    return cases;
}

const std::vector<ExpressionCase>& allCases()
{
    static const std::vector<ExpressionCase> cases = loadCases(tablePath);
    return cases;
}

/// What one evaluation gave: the result text, or the exception it threw and
/// the column it names.
struct Outcome {
    std::string value;
    std::exception_ptr error;
    std::size_t column;
};

Outcome evaluate(Parser& parser, const std::string& expression)
{
    const Evaluation evaluation = parser.evaluate(OrvaneCli::decodeUtf8(expression));
    return { OrvaneCli::encodeUtf8(evaluation.result), evaluation.error, evaluation.column };
}

/// Names the class of a caught exception, without the engine namespace.
std::string describe(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& thrown) {
        std::string name = OrvaneEngineTest::className(typeid(thrown));
        const std::string prefix = "OrvaneEngine::";
        if (startsWith(name, prefix))
            name.erase(0, prefix.size());
        return "exception " + name;
    } catch (...) {
        return "an exception not derived from std::exception";
    }
}

bool errorMatches(const std::exception_ptr& error, const ExceptionClass& expected)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& thrown) {
        return expected.matches(thrown);
    } catch (...) {
        return false;
    }
}

class ExpressionLine : public ::testing::TestWithParam<ExpressionCase> { };

/// Reports a failure at the table's line, so the message names it.
void failAt(const ExpressionCase& row, const std::string& message)
{
    ADD_FAILURE_AT(tablePath, row.line) << "`" << row.expression << "`: " << message;
}

TEST_P(ExpressionLine, GivesTheExpectedResult)
{
    const ExpressionCase& row = GetParam();
    if (!row.problem.empty()) {
        failAt(row, row.problem);
        return;
    }
    Parser parser(row.digits);
    parser.context().setAnglesInDegrees(row.anglesInDegrees);
    for (const std::string& earlier : row.earlierInSession)
        evaluate(parser, earlier);
    const Outcome outcome = evaluate(parser, row.expression);
    const std::string got = outcome.error ? describe(outcome.error) : "value " + outcome.value;

    if (!startsWith(row.expected, "!")) {
        if (outcome.error || outcome.value != row.expected)
            failAt(row, "expected value " + row.expected + ", got " + got);
        return;
    }
    const std::size_t columnAt = row.expected.find(columnMark);
    const std::string className = row.expected.substr(1, columnAt - 1);
    const ExceptionClass* expected = findExceptionClass(className);
    if (expected == nullptr)
        failAt(row, "unknown exception class " + className);
    else if (!outcome.error || !errorMatches(outcome.error, *expected))
        failAt(row, "expected exception " + className + ", got " + got);
    else if (columnAt != std::string::npos
        && row.expected.substr(columnAt + columnMark.size()) != std::to_string(outcome.column))
        failAt(row,
            "expected the failure " + row.expected.substr(columnAt + 1) + ", got column "
                + std::to_string(outcome.column));
}

INSTANTIATE_TEST_SUITE_P(Expressions, ExpressionLine, ::testing::ValuesIn(allCases()),
    [](const ::testing::TestParamInfo<ExpressionCase>& info) {
        return "line" + std::to_string(info.param.line);
    });

TEST(Expressions, TableIsReadWithAllItsCases)
{
    std::size_t wellFormed = 0;
    for (const ExpressionCase& row : allCases())
        wellFormed += row.problem.empty() ? 1 : 0;
    EXPECT_EQ(wellFormed, allCases().size());
    EXPECT_GE(wellFormed, 500u) << "fewer cases than the table holds: was it read from "
                                << tablePath << "?";
}

} // namespace
