#include "Parser.h"

#include "BuiltinFunctions.h"
#include "ComplexFunctions.h"
#include "EngineExceptions.h"
#include "ErrorReasons.h"
#include "Grammar.h"
#include "ReadValue.h"
#include "ReservedNames.h"
#include "UserFunction.h"

#include <algorithm>
#include <set>
#include <typeinfo>

namespace OrvaneEngine {

namespace {

/// The operator of a compound assignment ('+=', '-=', '*=', '/=' or '^='), as the token it stands
/// for.
TokenType compoundOperator(wchar_t op)
{
    switch (op) {
    case L'+':
        return TokenType::Plus;
    case L'-':
        return TokenType::Minus;
    case L'*':
        return TokenType::Multiply;
    case L'/':
        return TokenType::Divide;
    default:
        return TokenType::Power;
    }
}

/// The steps of the grammar for a line: each computes its value at once, on
/// behalf of the token it was read from, where a failure is then reported.
class LineSteps {
public:
    using Value = ReadValue;
    using Iterator = TokenCursor::Iterator;

    LineSteps(TokenCursor& tokens, ParserContext& context, const int& nesting)
        : tokens(tokens)
        , context(context)
        , nesting(nesting)
        , calls { context, 0, {} }
    {
    }

    Value number(Iterator literal, bool imaginary)
    {
        // A lone i runs no step.
        if (literal == tokens.end())
            return BigComplex(BigDecimal(), BigDecimal(1u));
        const BigDecimal value
            = tokens.at(literal, [&] { return literalValue(tokens.writtenOf(literal)); });
        return imaginary ? BigComplex(BigDecimal(), value) : BigComplex(value);
    }
    Value constant(Iterator name, const BigDecimal& value)
    {
        return tokens.at(name, [&] { return ReadValue(BigComplex(value)); });
    }
    Value lastResult(Iterator name)
    {
        return tokens.at(name, [&] { return ReadValue(context.getResult()); });
    }
    Value name(Iterator name, const std::wstring& readName)
    {
        return tokens.at(name, [&] { return ReadValue(context.getVariable(readName)); });
    }
    Value binary(Iterator op, const Value& lhs, const Value& rhs)
    {
        return tokens.at(
            op, [&] { return ReadValue(applyBinary(op->type, lhs.number, rhs.number)); });
    }
    Value postfix(Iterator op, const Value& value)
    {
        return tokens.at(
            op, [&] { return applyPostfix(op->type, value, context.anglesInDegrees()); });
    }
    Value converted(
        Iterator start, const Value& value, const std::wstring& from, const std::wstring& to)
    {
        return tokens.at(start, [&] { return ReadValue(convertedUnit(value.number, from, to)); });
    }
    Value squareRoot(Iterator prefix, const Value& value)
    {
        return tokens.at(prefix, [&] { return ReadValue(sqrt(value.number)); });
    }
    Value negated(Iterator op, const Value& value)
    {
        return tokens.at(op, [&] { return OrvaneEngine::negated(value); });
    }
    Value builtinCall(Iterator name, const BuiltinFunction& function, std::vector<Value> arguments)
    {
        return tokens.at(name, [&] {
            return calledBuiltin(function, std::move(arguments), context.anglesInDegrees());
        });
    }
    Value userCall(Iterator name, std::vector<Value> arguments)
    {
        const std::vector<BigComplex> numbers = numbersOf(std::move(arguments));
        const std::wstring readName = tokens.textOf(name);
        // A failure anywhere in the call is reported at the call in the line.
        return tokens.at(name, [&] { return callUserFunction(readName, numbers, nesting, calls); });
    }
    Value assigned(
        Iterator assign, wchar_t op, const std::wstring& name, const Value& old, Value value)
    {
        // A plain assignment passes the value on untouched: x=hex(255) still shows 0xFF.
        if (op != L'=')
            value = tokens.at(assign, [&] {
                return ReadValue(applyBinary(compoundOperator(op), old.number, value.number));
            });
        context.setVariable(name, value.number);
        return value;
    }

private:
    TokenCursor& tokens;
    ParserContext& context;
    const int& nesting;
    CallsOfLine calls;
};

} // namespace

Parser::Parser(int shownDigits)
{
    resultFormat.precision = shownDigits;
}

Parser::Parser(const BigComplexFormat& shown)
    : resultFormat(shown)
{
}

std::wstring Evaluation::failureText() const
{
    return reason + L" at column " + std::to_wstring(column);
}

Evaluation Parser::evaluate(std::wstring_view line, const StopFlag* stop)
{
    const StopScope scope(stop);
    tokens.clear();
    Lexer lexer(line);
    try {
        tokens = lexer.tokenize();
    } catch (const std::exception& error) {
        const std::wstring_view character = line.substr(lexer.position(), 1);
        return failure(error, lexer.position(), character.size(), character);
    }
    // A comment is no part of the expression, nor of a definition's body.
    reading.start(line.substr(0, lexer.position()), tokens);
    if (!isDefinition())
        return evaluateStatement(line);
    Evaluation evaluation;
    try {
        evaluation.result = parseDefinition();
        evaluation.defined = true;
    } catch (const std::exception& error) {
        return failureAtToken(error);
    }
    return evaluation;
}

/// Evaluates the line's tokens as a statement and keeps its value as the last result.
Evaluation Parser::evaluateStatement(std::wstring_view line)
{
    ReadValue value;
    try {
        int nesting = 0;
        LineSteps steps(reading, parserContext, nesting);
        value = Grammar<LineSteps>(reading, steps, nesting).parseStatement();
    } catch (const std::exception& error) {
        return failureAtToken(error);
    }
    Evaluation evaluation;
    try {
        evaluation.result = value.shown(resultFormat);
        evaluation.radix = value.radix;
    } catch (const std::exception& error) {
        // The value exists but cannot be shown, so the line as a whole failed.
        return failure(error, 0, line.size(), {});
    }
    parserContext.setResult(value.number);
    return evaluation;
}

Evaluation Parser::preview(std::wstring_view line, const StopFlag* stop) const
{
    Parser scratch(resultFormat);
    scratch.parserContext = parserContext;
    return scratch.evaluate(line, stop);
}

/// A failure at the token whose step failed, or else where reading stopped.
Evaluation Parser::failureAtToken(const std::exception& error) const
{
    const TokenIterator token = reading.failedToken();
    if (token == reading.end())
        return failure(error, reading.source().size(), 0, {});
    const std::wstring_view written = reading.writtenOf(token);
    return failure(error, token->position, written.size(), written);
}

Evaluation Parser::failure(const std::exception& error, std::size_t position, std::size_t length,
    std::wstring_view written)
{
    Evaluation evaluation;
    evaluation.reason = errorReason(error, written);
    evaluation.column = position + 1;
    evaluation.length = length;
    evaluation.error = std::current_exception();
    // What a function's body threw is the cause the caller wants to see.
    if (typeid(error) == typeid(UserFunctionException))
        evaluation.error = static_cast<const UserFunctionException&>(error).cause();
    return evaluation;
}

/// True for a line that starts identifier '(' ... ')' followed by an
/// assignment operator, with no bracket inside: the head of a definition.
/// The imaginary unit letter counts as a name there, to be refused as one.
bool Parser::isDefinition() const
{
    if (tokens.size() < 4
        || (tokens[0].type != TokenType::Identifier && tokens[0].type != TokenType::ImaginaryUnit)
        || tokens[1].type != TokenType::LeftBracket)
        return false;
    const auto closing = std::find_if(tokens.begin() + 2, tokens.end(), [](const Token& token) {
        return token.type == TokenType::LeftBracket || token.type == TokenType::RightBracket;
    });
    return closing != tokens.end() && closing->type == TokenType::RightBracket
        && closing + 1 != tokens.end() && (closing + 1)->type == TokenType::Assign;
}

/// definition ::= identifier '(' parameter (';' parameter)* ')' '=' body
/// Gives the definition as it reads back.
std::wstring Parser::parseDefinition()
{
    const TokenIterator name = reading.next();
    const std::wstring readName = reading.textOf(name);
    if (findBuiltinFunction(readName) != nullptr)
        reading.throwAt<BuiltinFunctionNameException>(name);
    if (findReservedName(readName) != nullptr)
        reading.throwAt<ReservedFunctionNameException>(name);
    reading.next();
    std::vector<std::wstring> parameters = parseParameters();
    const TokenIterator assign = reading.next();
    if (reading.textOf(assign) != L"=")
        reading.throwAt<CompoundFunctionDefinitionException>(assign);
    UserFunction function(std::wstring(reading.writtenOf(name)), std::move(parameters), reading);
    std::wstring definition = function.definition();
    parserContext.setFunction(std::move(function));
    return definition;
}

/// parameters ::= identifier (';' identifier)* ')', none reserved, none twice
std::vector<std::wstring> Parser::parseParameters()
{
    std::vector<std::wstring> parameters;
    // Each name seen so far, for a check of duplicates that stays quick
    // however many parameters there are.
    std::set<std::wstring, std::less<>> seen;
    do {
        if (reading.currentIs(TokenType::ImaginaryUnit))
            reading.throwAt<ReservedParameterNameException>(reading.current());
        if (!reading.currentIs(TokenType::Identifier))
            reading.throwAt<FunctionDefinitionException>(reading.current());
        const TokenIterator parameter = reading.next();
        std::wstring name = reading.textOf(parameter);
        if (findReservedName(name) != nullptr)
            reading.throwAt<ReservedParameterNameException>(parameter);
        if (!seen.insert(name).second)
            reading.throwAt<DuplicateParameterException>(parameter);
        parameters.push_back(std::move(name));
    } while (reading.accept(TokenType::Semicolon));
    if (!reading.accept(TokenType::RightBracket))
        reading.throwAt<FunctionDefinitionException>(reading.current());
    return parameters;
}

} // namespace OrvaneEngine
