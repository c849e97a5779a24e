#pragma once

#include "BigComplex.h"
#include "BigDecimalFormat.h"
#include "BuiltinFunctions.h"
#include "Lexer.h"
#include "ParserContext.h"
#include "StopFlag.h"

#include <cstddef>
#include <exception>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace OrvaneEngine {

/// What evaluating one line gave: the result as the user sees it, or why and
/// where the evaluation failed.
struct Evaluation {
    /// The value at the parser's shown digits (50 unless set); empty after a failure.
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
    /// True when the line defined a function: the result is its definition,
    /// and the last result did not change.
    bool defined = false;
    /// The base the result is written in: 16, 8 or 2 after a call that
    /// shows its value so, such as hex(255); 10 otherwise.
    int radix = 10;

    bool succeeded() const { return error == nullptr; }
    /// "reason at column N", the text every front end shows for a failure.
    std::wstring failureText() const;
};

/// Evaluates one expression at a time: the lexer splits the text into tokens,
/// then one recursive-descent pass computes the value as it reads, with no
/// syntax tree. Variables, the user's functions and the last result live on
/// in the context. A line of the form f(x; y) = expression defines a function
/// instead; its body is checked, kept and evaluated at each call.
class Parser {
public:
    /// How deeply brackets, function calls and chained assignments may nest
    /// together; deeper input throws NestingTooDeepException instead of
    /// exhausting the stack (each level takes a few kilobytes of it).
    static constexpr int maximumNesting = 1000;
    /// How many calls of the user's functions one line may make. Without
    /// conditionals no call can end a chain early, so functions that each
    /// call the one before twice would take 2^n calls; this keeps every
    /// line quick to answer.
    static constexpr unsigned long maximumCalls = 100000;

    /// The significant digits a result is written with unless set otherwise.
    static constexpr int defaultShownDigits = BigDecimalFormat::defaultPrecision;

    Parser() = default;
    /// Writes results with the given number of significant digits, 1 to 136.
    explicit Parser(int shownDigits);

    /// Evaluates one line, letters 'A' to 'Z' read as 'a' to 'z', and on
    /// success stores its value as the last result. A line that fails, one
    /// whose result cannot be written included, leaves the last result as it
    /// was; an assignment completed before the failure stays done. A
    /// definition answers with the definition and leaves the last result
    /// alone. A raised stop flag ends it at its next step, as a failure
    /// whose reason is "stopped". Never throws.
    Evaluation evaluate(std::wstring_view line, const StopFlag* stop = nullptr);

    /// Evaluates the line as evaluate() does, but on a copy of the context:
    /// nothing it assigns or computes stays, so a front end can show what a
    /// line would give while it is being typed.
    Evaluation preview(std::wstring_view line, const StopFlag* stop = nullptr) const;

    ParserContext& context() { return parserContext; }
    const ParserContext& context() const { return parserContext; }

private:
    using TokenIterator = std::vector<Token>::const_iterator;

    /// The parameters of the user function being evaluated, with their
    /// values: looked up by name in logarithmic time, so that a function of
    /// 40,000 parameters binds them in well under a second.
    using Bindings = std::map<std::wstring_view, BigComplex>;

    BigComplex parseStatement();
    std::wstring parseDefinition(std::wstring_view line);
    std::vector<std::wstring> parseParameters();
    void checkBody(const UserFunction& function);
    BigComplex parseAssignment();
    BigComplex parseSum();
    BigComplex parseProduct();
    BigComplex parsePower();
    BigComplex parseConversion();
    BigComplex parseSigned();
    BigComplex applyPrefixes(TokenIterator first, TokenIterator end, BigComplex value);
    BigComplex negated(TokenIterator op, const BigComplex& value);
    BigComplex parsePrimary();
    BigComplex parseFunctionCall();
    bool parseArguments(std::vector<BigComplex>& arguments);
    BigComplex parseOperand();
    BigComplex parseNumber();

    bool isDefinition() const;
    BuiltinFunction::AngleKernel angleKernel(const BuiltinFunction& function) const;
    const UserFunction* findUserFunction(TokenIterator name);
    BigComplex callUserFunction(TokenIterator name, const std::vector<BigComplex>& arguments);
    BigComplex evaluateBody(const UserFunction& function, const Bindings& bindings);
    BigComplex applyPostfix(TokenIterator op, const BigComplex& value);
    BigComplex convertUnit(TokenIterator start, const BigComplex& value);
    const BigComplex* findBinding(std::wstring_view name) const;

    std::wstring_view writtenOf(TokenIterator token) const;
    std::wstring textOf(TokenIterator token) const;
    bool currentIs(TokenType type) const { return cursor != tokensEnd && cursor->type == type; }
    bool atPostfix() const
    {
        return currentIs(TokenType::Factorial) || currentIs(TokenType::Degree)
            || currentIs(TokenType::Percent);
    }
    bool accept(TokenType type);
    std::wstring expectUnitName();
    void expectInConversion(TokenType type);
    void expectClosingBracket();
    void expectEnd();

    /// Runs one step of the computation on behalf of a token, so that a
    /// failure of the step is reported at that token rather than where
    /// reading has got to. While a body is only being checked, no step runs.
    template <typename Step> auto at(TokenIterator token, Step step)
    {
        if (checkingOnly)
            return decltype(step())();
        return run(token, step);
    }
    template <typename Step> auto run(TokenIterator token, Step step)
    {
        throwIfStopped();
        failedAt = token;
        auto value = step();
        failedAt = tokensEnd;
        ++steps;
        return value;
    }
    template <typename Exception> [[noreturn]] void throwAt(TokenIterator token)
    {
        failedAt = token;
        throw Exception();
    }
    Evaluation failureAtToken(const std::exception& error) const;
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

    /// Reads another run of tokens, a function's body, for as long as it
    /// lives, with its own parameters; then reading goes on where it was.
    class BodyReader {
    public:
        BodyReader(Parser& parser, const UserFunction& function, const Bindings& bindings);
        ~BodyReader();
        BodyReader(const BodyReader&) = delete;
        BodyReader& operator=(const BodyReader&) = delete;

    private:
        Parser& parser;
        std::wstring_view source;
        TokenIterator cursor;
        TokenIterator tokensEnd;
        TokenIterator failedAt;
        const Bindings* bindings;
    };

    /// The text the tokens being read lie in: the line, or the body of a function being evaluated.
    std::wstring_view source;
    BigComplexFormat resultFormat;
    ParserContext parserContext;
    std::vector<Token> tokens;
    TokenIterator cursor;
    TokenIterator tokensEnd;
    TokenIterator failedAt;
    int nesting = 0;
    /// The parameters of the function whose body is being read, or null.
    const Bindings* bindings = nullptr;
    /// The functions whose bodies are being evaluated, innermost last.
    std::vector<const UserFunction*> activeFunctions;
    /// Set while a new function's body is read for its syntax only.
    bool checkingOnly = false;
    /// The name of the function whose body is being checked, as the language reads it.
    std::wstring definedName;
    /// Steps run so far in this line, which tell whether a step was the last.
    unsigned long steps = 0;
    unsigned long calls = 0;
    /// The step count after the last x°, and x, for the trigonometric functions in degrees.
    unsigned long degreesStep = 0;
    BigComplex degrees;
    /// The step count after the last call that shows its result in another base, that base,
    /// and the width in bits of its two's complement, or 0 for none.
    unsigned long radixStep = 0;
    int radix = 10;
    unsigned radixWidth = 0;
};

} // namespace OrvaneEngine
