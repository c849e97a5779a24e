#include "Parser.h"

#include "BuiltinFunctions.h"
#include "ComplexFunctions.h"
#include "DecimalFunctions.h"
#include "EngineExceptions.h"
#include "UnitConversion.h"

#include <algorithm>

namespace OrvaneEngine {

namespace {

const wchar_t* const reservedNames[]
    = { L"e", L"pi", L"res", L"result", L"i", L"j", L"exit", L"quit", L"help" };

bool isReserved(const std::wstring& name)
{
    return std::any_of(std::begin(reservedNames), std::end(reservedNames),
        [&name](const wchar_t* reserved) { return name == reserved; });
}

/// Applies a compound assignment's operator ('=', '+', '-', '*', '/' or '^').
BigComplex combine(wchar_t op, BigComplex value, const BigComplex& rhs)
{
    switch (op) {
    case L'+':
        return value += rhs;
    case L'-':
        return value -= rhs;
    case L'*':
        return value *= rhs;
    case L'/':
        return value /= rhs;
    case L'^':
        return pow(value, rhs);
    default:
        return rhs;
    }
}

} // namespace

Parser::NestingGuard::NestingGuard(int& depth)
    : depth(depth)
{
    if (++depth > maximumNesting) {
        --depth;
        throw NestingTooDeepException();
    }
}

Parser::Parser()
{
    reset();
}

void Parser::setExpression(const std::wstring& text)
{
    reset();
    expression = text;
    toLowerCase(expression);
}

const ParserContext& Parser::parse()
{
    try {
        Lexer().tokenize(expression, parserContext.format(), tokens);
        parseStatement();
    } catch (...) {
        reset();
        throw;
    }
    reset();
    return parserContext;
}

void Parser::reset()
{
    tokens.clear();
    cursor = tokens.end();
}

bool Parser::accept(TokenType type)
{
    if (!currentIs(type))
        return false;
    ++cursor;
    return true;
}

/// statement ::= assignment <end>
void Parser::parseStatement()
{
    cursor = tokens.begin();
    const BigComplex value = parseAssignment();
    if (cursor != tokens.end())
        throw IncorrectExpressionException();
    parserContext.setResult(value);
}

/// assignment ::= identifier ('=' | '+=' | '-=' | '*=' | '/=' | '^=') assignment | sum
BigComplex Parser::parseAssignment()
{
    if (currentIs(TokenType::Identifier)) {
        const std::wstring name = cursor->text;
        ++cursor;
        if (currentIs(TokenType::Assign)) {
            if (isReserved(name))
                throw IncorrectVariableNameException();
            const wchar_t op = cursor->text[0];
            // The old value is read first, so an unknown variable fails before the right side runs.
            const BigComplex value = op == L'=' ? BigComplex() : parserContext.getVariable(name);
            ++cursor;
            NestingGuard guard(nesting);
            const BigComplex result = combine(op, value, parseAssignment());
            parserContext.setVariable(name, result);
            return result;
        }
        --cursor;
    }
    return parseSum();
}

/// sum ::= product (('+' | '-') product)*
BigComplex Parser::parseSum()
{
    BigComplex value = parseProduct();
    while (currentIs(TokenType::Plus) || currentIs(TokenType::Minus)) {
        const bool add = (cursor++)->type == TokenType::Plus;
        const BigComplex rhs = parseProduct();
        add ? value += rhs : value -= rhs;
    }
    return value;
}

/// product ::= power (('*' | '/') power)*
BigComplex Parser::parseProduct()
{
    BigComplex value = parsePower();
    while (currentIs(TokenType::Multiply) || currentIs(TokenType::Divide)) {
        const bool multiply = (cursor++)->type == TokenType::Multiply;
        const BigComplex rhs = parsePower();
        multiply ? value *= rhs : value /= rhs;
    }
    return value;
}

/// power ::= conversion ('^' conversion)*, left-associative
BigComplex Parser::parsePower()
{
    BigComplex value = parseConversion();
    while (accept(TokenType::Power))
        value = pow(value, parseConversion());
    return value;
}

/// conversion ::= signed ('[' unit '->' unit ']')*
BigComplex Parser::parseConversion()
{
    BigComplex value = parseSigned();
    while (accept(TokenType::UnitConversionStart)) {
        const std::wstring from = expectUnitName();
        expectInConversion(TokenType::UnitConversionArrow);
        const std::wstring to = expectUnitName();
        expectInConversion(TokenType::UnitConversionEnd);
        if (!value.isReal())
            throw InvalidUnitConversionArgumentException();
        value = BigComplex(UnitConversion::convert(value.re, from, to));
    }
    return value;
}

std::wstring Parser::expectUnitName()
{
    if (!currentIs(TokenType::UnitName))
        throw IncorrectUnitConversionSyntaxException();
    return (cursor++)->text;
}

void Parser::expectClosingBracket()
{
    if (!accept(TokenType::RightBracket))
        throw NoClosingBracketException();
}

void Parser::expectInConversion(TokenType type)
{
    if (!accept(type))
        throw IncorrectUnitConversionSyntaxException();
}

/// signed ::= ('+' | '-')* primary
BigComplex Parser::parseSigned()
{
    bool negate = false;
    while (currentIs(TokenType::Plus) || currentIs(TokenType::Minus))
        negate ^= (cursor++)->type == TokenType::Minus;
    const BigComplex value = parsePrimary();
    return negate ? -value : value;
}

/// primary ::= '(' sum ')' | functionCall
BigComplex Parser::parsePrimary()
{
    if (!accept(TokenType::LeftBracket))
        return parseFunctionCall();
    NestingGuard guard(nesting);
    const BigComplex value = parseSum();
    expectClosingBracket();
    return value;
}

/// functionCall ::= identifier arguments | operand
BigComplex Parser::parseFunctionCall()
{
    if (!currentIs(TokenType::Identifier))
        return parseOperand();
    const std::wstring name = cursor->text;
    ++cursor;
    std::vector<BigComplex> arguments;
    if (!parseArguments(arguments)) {
        --cursor;
        return parseOperand();
    }
    const BuiltinFunction* function = findBuiltinFunction(name, arguments.size());
    if (function == nullptr)
        throw UnknownFunctionException();
    return function->apply(arguments);
}

/// arguments ::= '(' sum (';' sum)* ')'
bool Parser::parseArguments(std::vector<BigComplex>& arguments)
{
    if (!accept(TokenType::LeftBracket))
        return false;
    NestingGuard guard(nesting);
    do
        arguments.push_back(parseSum());
    while (accept(TokenType::Semicolon));
    expectClosingBracket();
    return true;
}

/// operand ::= 'pi' | 'e' | 'res' | 'result' | variable | number
BigComplex Parser::parseOperand()
{
    if (!currentIs(TokenType::Identifier))
        return parseNumber();
    const std::wstring& name = cursor->text;
    BigComplex value;
    if (name == L"pi")
        value = pi;
    else if (name == L"e")
        value = e;
    else if (name == L"res" || name == L"result")
        value = parserContext.getResult();
    else
        value = parserContext.getVariable(name);
    ++cursor;
    return value;
}

/// number ::= [unit] [literal] [unit], at least one of them
BigComplex Parser::parseNumber()
{
    BigDecimal value;
    bool imaginary = false;
    bool found = false;
    if (accept(TokenType::ImaginaryUnit)) {
        value = BigDecimal(1u);
        imaginary = found = true;
    }
    if (currentIs(TokenType::Number)) {
        value = BigDecimal(cursor->text, parserContext.format());
        found = true;
        ++cursor;
    }
    if (accept(TokenType::ImaginaryUnit)) {
        if (imaginary)
            throw IncorrectNumberException();
        imaginary = true;
    }
    if (!found)
        throw IncorrectExpressionException();
    return imaginary ? BigComplex(BigDecimal(), value) : BigComplex(value);
}

} // namespace OrvaneEngine
