/*
 * Evaluates a line of input while parsing it, with no syntax tree in between. evaluate lowers the
 * case, has the Lexer produce tokens, then runs a recursive descent from parseStatement, where
 * looser operators call the tighter levels and get finished values back. The methods share cursor,
 * the next unread token, and failedAt, the token to blame for a failed step. Variables and the
 * last result live in parserContext. Exceptions end the descent and become an Evaluation with
 * reason, column and length.
 */
#include "Parser.h"

#include "BuiltinFunctions.h"
#include "ComplexFunctions.h"
#include "DecimalFunctions.h"
#include "EngineExceptions.h"
#include "ErrorReasons.h"
#include "ReservedNames.h"
#include "UnitConversion.h"

namespace OrvaneEngine {

namespace {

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
    // The destructor does not run for an object whose constructor throws, so the count must be put
    // back here. A depth equal to maximumNesting is still accepted.
    if (++depth > maximumNesting) {
        --depth;
        throw NestingTooDeepException();
    }
}

std::wstring Evaluation::failureText() const
{
    return reason + L" at column " + std::to_wstring(column);
}

Evaluation Parser::evaluate(std::wstring_view line)
{
    // Token positions index both the lowered copy and the original line, so lowering must map each
    // character to one character.
    expression.assign(line);
    toLowerCase(expression);
    tokens.clear();
    Lexer lexer(expression, parserContext.format());
    try {
        tokens = lexer.tokenize();
    } catch (const std::exception& error) {
        const std::wstring_view character = line.substr(lexer.position(), 1);
        return failure(error, lexer.position(), character.size(), character);
    }
    // failedAt at the end means that no step has been blamed yet. Both are set anew here because
    // replacing the tokens invalidates old iterators.
    cursor = failedAt = tokens.end();
    BigComplex value;
    try {
        value = parseStatement();
    } catch (const std::exception& error) {
        return failureAtToken(error, line);
    }
    Evaluation evaluation;
    try {
        // Formatting comes before setResult, so a value that cannot be shown leaves the last
        // result as it was.
        evaluation.result = value.toWideString(BigComplexFormat());
    } catch (const std::exception& error) {
        // The value exists but cannot be shown, so the line as a whole failed.
        return failure(error, 0, line.size(), {});
    }
    parserContext.setResult(value);
    return evaluation;
}

Evaluation Parser::preview(std::wstring_view line) const
{
    // The scratch parser has its own tokens and cursor, and evaluate stores the result into its
    // context rather than this one's.
    Parser scratch;
    scratch.parserContext = parserContext;
    return scratch.evaluate(line);
}

/// A failure at the token whose step failed, or else where reading stopped.
Evaluation Parser::failureAtToken(const std::exception& error, std::wstring_view line) const
{
    // For "(1" no token is blamed and the cursor stands at the end, which gives column 3 and
    // length 0.
    const TokenIterator token = failedAt != tokens.end() ? failedAt : cursor;
    if (token == tokens.end())
        return failure(error, line.size(), 0, {});
    const std::wstring_view written = line.substr(token->position, token->text.size());
    return failure(error, token->position, written.size(), written);
}

Evaluation Parser::failure(const std::exception& error, std::size_t position, std::size_t length,
    std::wstring_view written)
{
    Evaluation evaluation;
    evaluation.reason = errorReason(error, written);
    evaluation.column = position + 1;
    evaluation.length = length;
    // current_exception returns the exception being handled, so failure has to be called from
    // inside a catch block.
    evaluation.error = std::current_exception();
    return evaluation;
}

bool Parser::accept(TokenType type)
{
    if (!currentIs(type))
        return false;
    ++cursor;
    return true;
}

/// statement ::= assignment <end>
BigComplex Parser::parseStatement()
{
    cursor = tokens.begin();
    const BigComplex value = parseAssignment();
    // Tokens are left over when, for instance, two numbers stand side by side as in "2 3".
    if (cursor != tokens.end())
        throw IncorrectExpressionException();
    return value;
}

/// assignment ::= identifier ('=' | '+=' | '-=' | '*=' | '/=' | '^=') assignment | sum
BigComplex Parser::parseAssignment()
{
    if (currentIs(TokenType::Identifier)) {
        const TokenIterator target = cursor++;
        const std::wstring& name = target->text;
        if (currentIs(TokenType::Assign)) {
            if (findReservedName(name) != nullptr)
                throwAt<IncorrectVariableNameException>(target);
            const TokenIterator assign = cursor++;
            const wchar_t op = assign->text[0];
            // The old value is read first, so an unknown variable fails before the right side runs.
            const BigComplex value = op == L'='
                ? BigComplex()
                : at(target, [&] { return parserContext.getVariable(name); });
            // The right side recurses, so "a = b = 2" sets b and then a, and each link of the
            // chain counts towards the nesting limit.
            NestingGuard guard(nesting);
            const BigComplex rhs = parseAssignment();
            const BigComplex result = at(assign, [&] { return combine(op, value, rhs); });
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
    // Folding in a loop groups from the left: 10 - 4 - 3 is (10 - 4) - 3 = 3.
    while (currentIs(TokenType::Plus) || currentIs(TokenType::Minus)) {
        const TokenIterator op = cursor++;
        const BigComplex rhs = parseProduct();
        value = at(op, [&] { return op->type == TokenType::Plus ? value + rhs : value - rhs; });
    }
    return value;
}

/// product ::= power (('*' | '/') power)*
BigComplex Parser::parseProduct()
{
    BigComplex value = parsePower();
    while (currentIs(TokenType::Multiply) || currentIs(TokenType::Divide)) {
        const TokenIterator op = cursor++;
        const BigComplex rhs = parsePower();
        value = at(op, [&] { return op->type == TokenType::Multiply ? value * rhs : value / rhs; });
    }
    return value;
}

/// power ::= conversion ('^' conversion)*, left-associative
BigComplex Parser::parsePower()
{
    // Signs are read below this level, so they bind tighter than '^': -2^2 is (-2)^2 = 4, and 2^-1
    // needs no brackets. The loop makes 2^3^2 equal (2^3)^2 = 64.
    BigComplex value = parseConversion();
    while (currentIs(TokenType::Power)) {
        const TokenIterator op = cursor++;
        const BigComplex exponent = parseConversion();
        value = at(op, [&] { return pow(value, exponent); });
    }
    return value;
}

/// conversion ::= signed ('[' unit '->' unit ']')*
BigComplex Parser::parseConversion()
{
    BigComplex value = parseSigned();
    while (currentIs(TokenType::UnitConversionStart)) {
        const TokenIterator start = cursor++;
        const std::wstring from = expectUnitName();
        expectInConversion(TokenType::UnitConversionArrow);
        const std::wstring to = expectUnitName();
        expectInConversion(TokenType::UnitConversionEnd);
        // Checked only once the whole conversion has been read, so a malformed one is reported as
        // a syntax error first.
        if (!value.isReal())
            throwAt<InvalidUnitConversionArgumentException>(start);
        value = at(start, [&] { return BigComplex(UnitConversion::convert(value.re, from, to)); });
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
    // Each minus flips the flag and a plus leaves it, so "-+-2" is 2. A run of signs adds no
    // recursion.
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
    // Brackets re-enter at parseSum, so an assignment inside them is not recognised; the guard
    // bounds the recursion.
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
    const TokenIterator name = cursor++;
    std::vector<BigComplex> arguments;
    // False means no opening bracket and nothing consumed, so one step back restores the name for
    // parseOperand.
    if (!parseArguments(arguments)) {
        --cursor;
        return parseOperand();
    }
    // The argument count is part of the lookup, so the arguments are evaluated before an unknown
    // name is refused.
    const BuiltinFunction* function = findBuiltinFunction(name->text, arguments.size());
    if (function == nullptr)
        throwAt<UnknownFunctionException>(name);
    return at(name, [&] { return function->apply(arguments); });
}

/// arguments ::= '(' sum (';' sum)* ')'
bool Parser::parseArguments(std::vector<BigComplex>& arguments)
{
    if (!accept(TokenType::LeftBracket))
        return false;
    NestingGuard guard(nesting);
    // At least one argument is required: for "f()" parseSum meets ')' and parseNumber throws.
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
    const TokenIterator name = cursor++;
    const ReservedName* reserved = findReservedName(name->text);
    if (reserved != nullptr && reserved->kind == ReservedKind::Constant)
        return BigComplex(*reserved->value);
    if (reserved != nullptr && reserved->kind == ReservedKind::LastResult)
        return at(name, [&] { return parserContext.getResult(); });
    return at(name, [&] { return parserContext.getVariable(name->text); });
}

/// number ::= [unit] [literal] [unit], at least one of them
BigComplex Parser::parseNumber()
{
    BigDecimal value;
    bool imaginary = false;
    bool found = false;
    if (accept(TokenType::ImaginaryUnit)) {
        // A unit on its own counts as 1. A literal after it replaces that 1, so with unit letter i
        // "i 3" is 3i, while "i 3 i" is refused below.
        value = BigDecimal(1u);
        imaginary = found = true;
    }
    if (currentIs(TokenType::Number)) {
        const TokenIterator literal = cursor++;
        value = at(literal, [&] { return BigDecimal(literal->text, parserContext.format()); });
        found = true;
    }
    if (accept(TokenType::ImaginaryUnit)) {
        if (imaginary)
            throw IncorrectNumberException();
        imaginary = true;
    }
    // An empty line ends here too: no level above consumes anything, and found is still false.
    if (!found)
        throw IncorrectExpressionException();
    return imaginary ? BigComplex(BigDecimal(), value) : BigComplex(value);
}

} // namespace OrvaneEngine
