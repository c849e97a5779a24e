#pragma once

#include "BigComplex.h"
#include "Lexer.h"
#include "ParserContext.h"

#include <cstddef>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

namespace OrvaneEngine {

/// What evaluating one line gave: the result as the user sees it, or why and
/// where the evaluation failed.
struct Evaluation {
    /// The value at 50 significant digits; empty after a failure.
    std::wstring result;
    /// Why it failed, naming what the user wrote; empty after a success.
    std::wstring reason;
    /// The character column (from 1) of the token where the failure was
    /// found; one past the end when the line ended too early; 0 after a success.
    std::size_t column = 0;
    /// How many characters from the column on the failure concerns (the
    /// failing token, or the whole line when the result could not be shown).
    std::size_t length = 0;
    /// The exception that ended the evaluation, for callers that tell the classes apart.
    std::exception_ptr error;

    bool succeeded() const { return error == nullptr; }
    /// "reason at column N", the text every front end shows for a failure.
    std::wstring failureText() const;
};

/// Evaluates one expression at a time: the lexer splits the text into tokens,
/// then one recursive-descent pass computes the value as it reads, with no
/// syntax tree. Variables and the last result live on in the context.
class Parser {
public:
    /// How deeply brackets, function calls and chained assignments may nest
    /// together; deeper input throws NestingTooDeepException instead of
    /// exhausting the stack (each level takes a few kilobytes of it).
    static constexpr int maximumNesting = 1000;

    Parser() = default;

    /// Evaluates one line, letters 'A' to 'Z' read as 'a' to 'z', and on
    /// success stores its value as the last result. A line that fails, one
    /// whose result cannot be written included, leaves the last result as it
    /// was; an assignment completed before the failure stays done. Never throws.
    Evaluation evaluate(std::wstring_view line);

    /// Evaluates the line as evaluate() does, but on a copy of the context:
    /// nothing it assigns or computes stays, so a front end can show what a
    /// line would give while it is being typed.
    Evaluation preview(std::wstring_view line) const;

    ParserContext& context() { return parserContext; }
    const ParserContext& context() const { return parserContext; }

private:
    using TokenIterator = std::vector<Token>::const_iterator;

    BigComplex parseStatement();
    BigComplex parseAssignment();
    BigComplex parseSum();
    BigComplex parseProduct();
    BigComplex parsePower();
    BigComplex parseConversion();
    BigComplex parseSigned();
    BigComplex parsePrimary();
    BigComplex parseFunctionCall();
    bool parseArguments(std::vector<BigComplex>& arguments);
    BigComplex parseOperand();
    BigComplex parseNumber();

    bool currentIs(TokenType type) const { return cursor != tokens.end() && cursor->type == type; }
    bool accept(TokenType type);
    std::wstring expectUnitName();
    void expectInConversion(TokenType type);
    void expectClosingBracket();

    /// Runs one step of the computation on behalf of a token, so that a
    /// failure of the step is reported at that token rather than where
    /// reading has got to.
    template <typename Step> auto at(TokenIterator token, Step step)
    {
        failedAt = token;
        auto value = step();
        failedAt = tokens.end();
        return value;
    }
    template <typename Exception> [[noreturn]] void throwAt(TokenIterator token)
    {
        failedAt = token;
        throw Exception();
    }
    Evaluation failureAtToken(const std::exception& error, std::wstring_view line) const;
    static Evaluation failure(const std::exception& error, std::size_t position, std::size_t length,
        std::wstring_view written);

    /// Counts one level of nesting for as long as it lives.
    class NestingGuard {
    public:
        explicit NestingGuard(int& depth);
        ~NestingGuard() { --depth; }
        NestingGuard(const NestingGuard&) = delete;
        NestingGuard& operator=(const NestingGuard&) = delete;

    private:
        int& depth;
    };

    std::wstring expression;
    ParserContext parserContext;
    std::vector<Token> tokens;
    TokenIterator cursor;
    TokenIterator failedAt;
    int nesting = 0;
};

} // namespace OrvaneEngine
