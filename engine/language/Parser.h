#pragma once

#include "BigComplex.h"
#include "BigDecimalFormat.h"
#include "LanguageLimits.h"
#include "Lexer.h"
#include "ParserContext.h"
#include "StopFlag.h"
#include "TokenCursor.h"

#include <cstddef>
#include <exception>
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
/// then one recursive-descent pass (Grammar) computes the value as it reads,
/// with no syntax tree. Variables, the user's functions and the last result
/// live on in the context. A line of the form f(x; y) = expression defines a
/// function instead, whose body is read once into the program its calls run.
class Parser {
public:
    static constexpr int maximumNesting = OrvaneEngine::maximumNesting;
    static constexpr unsigned long maximumCalls = OrvaneEngine::maximumCalls;

    /// The significant digits a result is written with unless set otherwise.
    static constexpr int defaultShownDigits = BigDecimalFormat::defaultPrecision;

    Parser() = default;
    /// Writes results with the given number of significant digits, 1 to 136.
    explicit Parser(int shownDigits);
    /// Writes results in the given format: digits 1 to 136, any notation.
    explicit Parser(const BigComplexFormat& shown);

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
    using TokenIterator = TokenCursor::Iterator;

    Evaluation evaluateStatement(std::wstring_view line);
    std::wstring parseDefinition();
    std::vector<std::wstring> parseParameters();
    bool isDefinition() const;

    Evaluation failureAtToken(const std::exception& error) const;
    static Evaluation failure(const std::exception& error, std::size_t position, std::size_t length,
        std::wstring_view written);

    BigComplexFormat resultFormat;
    ParserContext parserContext;
    std::vector<Token> tokens;
    TokenCursor reading;
};

} // namespace OrvaneEngine
