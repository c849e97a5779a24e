#pragma once

// Small helpers shared by the engine test files: number literals, a way to
// put "which exception class was thrown" into a table row, and comparisons.

#include "BigComplex.h"
#include "BigDecimal.h"
#include "Parser.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <cxxabi.h>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include <sys/mman.h>

namespace OrvaneEngineTest {

/// Parses a number written in a test table, e.g. "1.5E+3"_dec.
inline OrvaneEngine::BigDecimal operator""_dec(const char* text, std::size_t)
{
    return OrvaneEngine::BigDecimal(text);
}

/// Stands for "the operation returned normally" in an expected-exception column.
struct NothingThrown { };

/// Gives the readable (demangled) name of a class, for failure messages.
inline std::string className(const std::type_index& type)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 ? std::string(name.get()) : std::string(type.name());
}

/// Runs the operation and gives the dynamic class of the exception it threw,
/// or NothingThrown when it returned.
inline std::type_index thrownClass(const std::function<void()>& operation)
{
    try {
        operation();
    } catch (const std::exception& caught) {
        return typeid(caught);
    }
    return typeid(NothingThrown);
}

/// Succeeds when the operation throws an object of exactly the expected class
/// (not merely of a class derived from it).
inline ::testing::AssertionResult throwsExactly(
    const std::type_index& expected, const std::function<void()>& operation)
{
    const std::type_index actual = thrownClass(operation);
    if (actual == expected)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
        << "expected " << className(expected) << ", got " << className(actual);
}

/// A row of a table of real calls: the call as written, its computation and
/// the value expected.
struct DecimalCallRow {
    const char* call;
    std::function<OrvaneEngine::BigDecimal()> compute;
    const char* expected;
};

/// A row of a table of failing calls: the call as written, its computation
/// and the class of exception it must throw.
struct FailingCallRow {
    const char* call;
    std::function<void()> compute;
    std::type_index expected;
};

/// Checks that each row's computation throws exactly its class.
inline void expectFailures(const std::vector<FailingCallRow>& rows)
{
    for (const FailingCallRow& row : rows)
        EXPECT_TRUE(throwsExactly(row.expected, row.compute)) << row.call;
}

/// Evaluates one line and gives the stored value, or throws the failure's
/// exception, so that a test can name the exact class with throwsExactly.
inline OrvaneEngine::BigComplex valueOf(OrvaneEngine::Parser& parser, std::wstring_view line)
{
    const OrvaneEngine::Evaluation evaluation = parser.evaluate(line);
    if (!evaluation.succeeded())
        std::rethrow_exception(evaluation.error);
    return parser.context().getResult();
}

/// Succeeds when two numbers are equal under compare, showing both in full otherwise.
inline ::testing::AssertionResult equalValues(
    const OrvaneEngine::BigDecimal& actual, const OrvaneEngine::BigDecimal& expected)
{
    if (actual.compare(expected) == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
        << actual.toString({ .precision = 136 }) << " differs from "
        << expected.toString({ .precision = 136 });
}

/// Builds a complex number from the decimal texts of its parts.
inline OrvaneEngine::BigComplex cx(const char* re, const char* im = "0")
{
    return OrvaneEngine::BigComplex(OrvaneEngine::BigDecimal(re), OrvaneEngine::BigDecimal(im));
}

/// Succeeds when both parts are equal under compare, at all 136 digits.
inline ::testing::AssertionResult sameComplex(
    const OrvaneEngine::BigComplex& actual, const OrvaneEngine::BigComplex& expected)
{
    if (actual.re.compare(expected.re) == 0 && actual.im.compare(expected.im) == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
        << actual.toString() << " differs from " << expected.toString();
}

/// A text of U+0000 characters too long for memory, such as one of more
/// characters than the lexer takes: zero pages of address space, which hold
/// no memory until read.
class ZeroText {
public:
    explicit ZeroText(std::size_t length)
        : length(length)
        , pages(::mmap(
              nullptr, bytes(), PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0))
    {
    }
    ~ZeroText()
    {
        if (exists())
            ::munmap(pages, bytes());
    }
    ZeroText(const ZeroText&) = delete;
    ZeroText& operator=(const ZeroText&) = delete;

    /// False where the system would not give that much address space.
    bool exists() const { return pages != MAP_FAILED; }
    std::wstring_view text() const { return { static_cast<const wchar_t*>(pages), length }; }

private:
    std::size_t bytes() const { return length * sizeof(wchar_t); }

    std::size_t length;
    void* pages;
};

} // namespace OrvaneEngineTest
