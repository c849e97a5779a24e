#pragma once

#include "BigComplex.h"
#include "Lexer.h"
#include "ParserContext.h"

#include <list>
#include <string>
#include <vector>

namespace OrvaneEngine {

/// Evaluates one expression at a time: the lexer splits the text into tokens,
/// then one recursive-descent pass computes the value as it reads, with no
/// syntax tree. Variables and the last result live on in the context.
class Parser {
public:
    /// How deeply brackets, function calls and chained assignments may nest
    /// together; deeper input throws NestingTooDeepException instead of
    /// exhausting the stack (each level takes a few kilobytes of it).
    static constexpr int maximumNesting = 1000;

    Parser();

    /// Stores the expression with 'A' to 'Z' lower-cased.
    void setExpression(const std::wstring& text);
    /// Evaluates the stored expression and stores its value as the last result.
    /// Any failure propagates after the token list has been emptied.
    const ParserContext& parse();
    void reset();
    ParserContext& context() { return parserContext; }
    const ParserContext& context() const { return parserContext; }

private:
    using TokenIterator = std::list<Token>::const_iterator;

    void parseStatement();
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
    std::list<Token> tokens;
    TokenIterator cursor;
    int nesting = 0;
};

} // namespace OrvaneEngine
