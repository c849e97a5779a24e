#include "Parser.h"

#include "BuiltinFunctions.h"
#include "CharacterClasses.h"
#include "ComplexFunctions.h"
#include "Constants.h"
#include "DecimalTrigonometry.h"
#include "EngineExceptions.h"
#include "ErrorReasons.h"
#include "FlooredDivision.h"
#include "IntegerFunctions.h"
#include "PowersAndLogarithms.h"
#include "RadixText.h"
#include "ReservedNames.h"
#include "SpecialFunctions.h"
#include "UnitConversion.h"

#include <algorithm>
#include <set>
#include <typeinfo>

namespace OrvaneEngine {

namespace {

/// The text with the blanks at its end dropped.
std::wstring_view withoutTrailingBlanks(std::wstring_view text)
{
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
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

Parser::Parser(int shownDigits)
{
    resultFormat.precision = shownDigits;
}

std::wstring Evaluation::failureText() const
{
    return reason + L" at column " + std::to_wstring(column);
}

Evaluation Parser::evaluate(std::wstring_view line, const StopFlag* stop)
{
    const StopScope scope(stop);
    source = line;
    tokens.clear();
    Lexer lexer(line);
    try {
        tokens = lexer.tokenize();
    } catch (const std::exception& error) {
        const std::wstring_view character = line.substr(lexer.position(), 1);
        return failure(error, lexer.position(), character.size(), character);
    }
    // A comment is no part of the expression, nor of a definition's body.
    source = line.substr(0, lexer.position());
    cursor = tokens.begin();
    tokensEnd = failedAt = tokens.end();
    steps = degreesStep = radixStep = calls = 0;
    Evaluation evaluation;
    if (isDefinition()) {
        try {
            evaluation.result = parseDefinition(source);
            evaluation.defined = true;
        } catch (const std::exception& error) {
            return failureAtToken(error);
        }
        return evaluation;
    }
    BigComplex value;
    try {
        value = parseStatement();
    } catch (const std::exception& error) {
        return failureAtToken(error);
    }
    try {
        evaluation.radix = radixStep == steps ? radix : 10;
        evaluation.result = evaluation.radix != 10 ? toRadixText(value.re, radix, radixWidth)
                                                   : value.toWideString(resultFormat);
    } catch (const std::exception& error) {
        // The value exists but cannot be shown, so the line as a whole failed.
        return failure(error, 0, line.size(), {});
    }
    parserContext.setResult(value);
    return evaluation;
}

Evaluation Parser::preview(std::wstring_view line, const StopFlag* stop) const
{
    Parser scratch(resultFormat.precision);
    scratch.parserContext = parserContext;
    return scratch.evaluate(line, stop);
}

/// A failure at the token whose step failed, or else where reading stopped,
/// in the text being read: the line, or a function's body.
Evaluation Parser::failureAtToken(const std::exception& error) const
{
    const TokenIterator token = failedAt != tokensEnd ? failedAt : cursor;
    if (token == tokensEnd)
        return failure(error, source.size(), 0, {});
    const std::wstring_view written = writtenOf(token);
    return failure(error, token->position, written.size(), written);
}

/// The token's text as written in the text being read.
std::wstring_view Parser::writtenOf(TokenIterator token) const
{
    const std::size_t next = token + 1 != tokensEnd ? (token + 1)->position : source.size();
    return writtenText(source, *token, next);
}

/// The token's text as the language reads it.
std::wstring Parser::textOf(TokenIterator token) const
{
    return readText(writtenOf(token));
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
    const BigComplex value = parseAssignment();
    expectEnd();
    return value;
}

void Parser::expectEnd()
{
    if (cursor != tokensEnd)
        throw IncorrectExpressionException();
}

/// True for a line that starts identifier '(' ... ')' followed by an
/// assignment operator, with no bracket inside: the head of a definition.
bool Parser::isDefinition() const
{
    if (tokens.size() < 4 || tokens[0].type != TokenType::Identifier
        || tokens[1].type != TokenType::LeftBracket)
        return false;
    const auto closing = std::find_if(tokens.begin() + 2, tokens.end(), [](const Token& token) {
        return token.type == TokenType::LeftBracket || token.type == TokenType::RightBracket;
    });
    return closing != tokens.end() && closing->type == TokenType::RightBracket
        && closing + 1 != tokens.end() && (closing + 1)->type == TokenType::Assign;
}

/// definition ::= identifier '(' parameter (';' parameter)* ')' '=' sum
/// Gives the definition as it reads back.
std::wstring Parser::parseDefinition(std::wstring_view line)
{
    const TokenIterator name = cursor++;
    std::wstring readName = textOf(name);
    if (findBuiltinFunction(readName) != nullptr)
        throwAt<BuiltinFunctionNameException>(name);
    if (findReservedName(readName) != nullptr)
        throwAt<ReservedFunctionNameException>(name);
    ++cursor;
    UserFunction function;
    function.name = writtenOf(name);
    function.parameters = parseParameters();
    const TokenIterator assign = cursor++;
    if (textOf(assign) != L"=")
        throwAt<CompoundFunctionDefinitionException>(assign);
    const std::size_t bodyStart = cursor != tokensEnd ? cursor->position : line.size();
    function.body = withoutTrailingBlanks(line.substr(bodyStart));
    for (TokenIterator token = cursor; token != tokensEnd; ++token) {
        function.bodyTokens.push_back(*token);
        function.bodyTokens.back().position -= bodyStart;
    }
    definedName = std::move(readName);
    checkBody(function);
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
        if (currentIs(TokenType::ImaginaryUnit))
            throwAt<ReservedParameterNameException>(cursor);
        if (!currentIs(TokenType::Identifier))
            throwAt<FunctionDefinitionException>(cursor);
        const TokenIterator parameter = cursor++;
        std::wstring name = textOf(parameter);
        if (findReservedName(name) != nullptr)
            throwAt<ReservedParameterNameException>(parameter);
        if (!seen.insert(name).second)
            throwAt<DuplicateParameterException>(parameter);
        parameters.push_back(std::move(name));
    } while (accept(TokenType::Semicolon));
    if (!accept(TokenType::RightBracket))
        throwAt<FunctionDefinitionException>(cursor);
    return parameters;
}

/// Reads a new function's body for its syntax, with every step skipped, so
/// that a malformed body or one that calls itself is refused at once.
void Parser::checkBody(const UserFunction& function)
{
    Bindings zeros;
    for (const std::wstring& parameter : function.parameters)
        zeros.emplace(parameter, BigComplex());
    struct Checking {
        Parser& parser;
        ~Checking()
        {
            parser.checkingOnly = false;
            parser.bindings = nullptr;
            parser.definedName.clear();
        }
    } checking { *this };
    checkingOnly = true;
    bindings = &zeros;
    parseSum();
    expectEnd();
}
/// assignment ::= identifier ('=' | '+=' | '-=' | '*=' | '/=' | '^=') assignment | sum
BigComplex Parser::parseAssignment()
{
    if (currentIs(TokenType::Identifier)) {
        const TokenIterator target = cursor++;
        if (currentIs(TokenType::Assign)) {
            const std::wstring name = textOf(target);
            if (findReservedName(name) != nullptr)
                throwAt<IncorrectVariableNameException>(target);
            const TokenIterator assign = cursor++;
            const wchar_t op = textOf(assign)[0];
            // The old value is read first, so an unknown variable fails before the right side runs.
            const BigComplex value = op == L'='
                ? BigComplex()
                : at(target, [&] { return parserContext.getVariable(name); });
            NestingGuard guard(nesting);
            const BigComplex rhs = parseAssignment();
            // A plain assignment passes the value on untouched: x=hex(255) still shows 0xFF.
            const BigComplex result
                = op == L'=' ? rhs : at(assign, [&] { return combine(op, value, rhs); });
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
    BigComplex value = parseConversion();
    while (currentIs(TokenType::Power)) {
        const TokenIterator op = cursor++;
        const BigComplex exponent = parseConversion();
        value = at(op, [&] { return pow(value, exponent); });
    }
    return value;
}

/// conversion ::= signed ('[' unit '->' unit ']' | '!' | '°' | '%')*
BigComplex Parser::parseConversion()
{
    BigComplex value = parseSigned();
    while (currentIs(TokenType::UnitConversionStart) || atPostfix())
        value = applyPostfix(cursor++, value);
    return value;
}

/// [from->to] converts a real value; x! is the factorial; x% is x/100,
/// exactly, and nothing more after a + or -; x° is x pi/180, and a
/// trigonometric function of it alone takes x in degrees; in degree mode x° is x.
BigComplex Parser::applyPostfix(TokenIterator op, const BigComplex& value)
{
    if (op->type == TokenType::UnitConversionStart)
        return convertUnit(op, value);
    if (op->type == TokenType::Factorial)
        return at(op, [&] { return BigComplex(factorial(value)); });
    if (op->type == TokenType::Percent)
        return at(op, [&] { return value / BigComplex(BigDecimal(100u)); });
    // Degrees are already the unit of angles.
    if (parserContext.anglesInDegrees())
        return at(op, [&] { return value; });
    const BigComplex radians
        = at(op, [&] { return BigComplex(toRadians(value.re), toRadians(value.im)); });
    degreesStep = steps;
    degrees = value;
    return radians;
}

/// The rest of '[' unit '->' unit ']', applied to value.
BigComplex Parser::convertUnit(TokenIterator start, const BigComplex& value)
{
    const std::wstring from = expectUnitName();
    expectInConversion(TokenType::UnitConversionArrow);
    const std::wstring to = expectUnitName();
    expectInConversion(TokenType::UnitConversionEnd);
    if (!value.isReal())
        throwAt<InvalidUnitConversionArgumentException>(start);
    return at(start, [&] { return BigComplex(UnitConversion::convert(value.re, from, to)); });
}

std::wstring Parser::expectUnitName()
{
    if (!currentIs(TokenType::UnitName))
        throw IncorrectUnitConversionSyntaxException();
    return textOf(cursor++);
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

/// signed ::= ('+' | '-' | '√')* primary ('!' | '°' | '%')*, the postfixes applied
/// first, then the prefixes from the innermost out: -3! is -(3!)
BigComplex Parser::parseSigned()
{
    const TokenIterator first = cursor;
    while (currentIs(TokenType::Plus) || currentIs(TokenType::Minus)
        || currentIs(TokenType::SquareRoot))
        ++cursor;
    const TokenIterator end = cursor;
    BigComplex value = parsePrimary();
    while (atPostfix())
        value = applyPostfix(cursor++, value);
    if (first != end)
        value = applyPrefixes(first, end, value);
    return value;
}

/// Applies the prefixes in [first, end) to value, the last one first. A run
/// of signs costs one negation at most, however long it is.
BigComplex Parser::applyPrefixes(TokenIterator first, TokenIterator end, BigComplex value)
{
    bool negate = false;
    for (TokenIterator prefix = end; prefix != first;) {
        --prefix;
        if (prefix->type == TokenType::SquareRoot) {
            if (negate)
                value = negated(prefix + 1, value);
            negate = false;
            value = at(prefix, [&] { return sqrt(value); });
        } else {
            negate ^= prefix->type == TokenType::Minus;
        }
    }
    if (negate)
        value = negated(first, value);
    return value;
}

/// -value, by the sign at op. The negative of x° is (-x)°, so a value
/// written in degrees stays so for the trigonometric functions: sin(-30°) is
/// exactly -0.5.
BigComplex Parser::negated(TokenIterator op, const BigComplex& value)
{
    const bool inDegrees = degreesStep == steps;
    const BigComplex negative = at(op, [&] { return -value; });
    if (inDegrees) {
        degreesStep = steps;
        degrees = -degrees;
    }
    return negative;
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
    const TokenIterator name = cursor++;
    std::vector<BigComplex> arguments;
    if (!parseArguments(arguments)) {
        --cursor;
        return parseOperand();
    }
    const BuiltinFunction* function = findBuiltinFunction(textOf(name));
    if (function == nullptr)
        return callUserFunction(name, arguments);
    if (!function->arity.admits(arguments.size()))
        throwAt<UnknownFunctionException>(name);
    if (const BuiltinFunction::AngleKernel kernel = angleKernel(*function)) {
        const BigComplex& angle = parserContext.anglesInDegrees() ? arguments[0] : degrees;
        return at(name, [&] { return kernel(angle); });
    }
    const BigComplex value = at(name, [&] { return function->call(arguments); });
    // A body being checked has no values, and so no width to show in.
    if (function->shownInRadix != 10 && !checkingOnly) {
        radixStep = steps;
        radix = function->shownInRadix;
        radixWidth = arguments.size() > 1 ? bitWidth(arguments[1].re) : 0;
    }
    return value;
}

/// The function's form in degrees where the line calls for it: in degree
/// mode, or for an argument whose last step was x°; null otherwise.
BuiltinFunction::AngleKernel Parser::angleKernel(const BuiltinFunction& function) const
{
    if (parserContext.anglesInDegrees())
        return function.inDegrees != nullptr ? function.inDegrees : function.givingDegrees;
    return degreesStep == steps ? function.inDegrees : nullptr;
}

/// The user's function that the name calls, or null; the function being
/// defined may not call itself. Apart from the call, so that the name's
/// text is not held while the body runs, on a stack that nested calls deepen.
const UserFunction* Parser::findUserFunction(TokenIterator name)
{
    const std::wstring readName = textOf(name);
    if (readName == definedName)
        throwAt<RecursiveFunctionException>(name);
    return parserContext.findFunction(readName);
}

BigComplex Parser::callUserFunction(TokenIterator name, const std::vector<BigComplex>& arguments)
{
    const UserFunction* function = findUserFunction(name);
    // While a body is checked, a function may call one that is defined later.
    if (checkingOnly)
        return BigComplex();
    if (function == nullptr)
        throwAt<UnknownFunctionException>(name);
    if (function->parameters.size() != arguments.size())
        throwAt<WrongArgumentCountException>(name);
    // Without conditionals, a function entered again never returns.
    if (std::find(activeFunctions.begin(), activeFunctions.end(), function)
        != activeFunctions.end())
        throwAt<RecursiveFunctionException>(name);
    if (++calls > maximumCalls)
        throwAt<TooManyCallsException>(name);
    throwIfStopped();
    Bindings values;
    for (std::size_t k = 0; k < arguments.size(); ++k)
        values.emplace(function->parameters[k], arguments[k]);
    try {
        return evaluateBody(*function, values);
    } catch (...) {
        // In the line the user typed, the call is where it failed.
        failedAt = name;
        throw;
    }
}

/// The body's value with its parameters bound; a failure leaves failedAt or
/// the cursor in the body, for the caller to word.
BigComplex Parser::evaluateBody(const UserFunction& function, const Bindings& values)
{
    NestingGuard guard(nesting);
    activeFunctions.push_back(&function);
    struct Leaving {
        std::vector<const UserFunction*>& active;
        ~Leaving() { active.pop_back(); }
    } leaving { activeFunctions };
    BodyReader reader(*this, function, values);
    try {
        const BigComplex value = parseSum();
        expectEnd();
        return value;
    } catch (const UserFunctionException&) {
        throw;
    } catch (const StoppedException&) {
        // A stop belongs to the line, not to the function it came upon.
        throw;
    } catch (const std::exception& error) {
        // Worded here, while the body's text is at hand: a failure of the
        // calls themselves (a cycle, too many) stands alone, any other
        // names the function it is in.
        std::wstring reason = failureAtToken(error).reason;
        if (typeid(error) != typeid(RecursiveFunctionException)
            && typeid(error) != typeid(TooManyCallsException))
            reason += L" in function '" + function.name + L"'";
        throw UserFunctionException(std::move(reason), std::current_exception());
    }
}

Parser::BodyReader::BodyReader(
    Parser& parser, const UserFunction& function, const Bindings& bindings)
    : parser(parser)
    , source(parser.source)
    , cursor(parser.cursor)
    , tokensEnd(parser.tokensEnd)
    , failedAt(parser.failedAt)
    , bindings(parser.bindings)
{
    parser.source = function.body;
    parser.cursor = function.bodyTokens.begin();
    parser.tokensEnd = parser.failedAt = function.bodyTokens.end();
    parser.bindings = &bindings;
}

Parser::BodyReader::~BodyReader()
{
    parser.source = source;
    parser.cursor = cursor;
    parser.tokensEnd = tokensEnd;
    parser.failedAt = failedAt;
    parser.bindings = bindings;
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

const BigComplex* Parser::findBinding(std::wstring_view name) const
{
    if (bindings == nullptr)
        return nullptr;
    const auto found = bindings->find(name);
    return found == bindings->end() ? nullptr : &found->second;
}

/// operand ::= constant | 'res' | 'result' | 'ans' | parameter | variable | number
BigComplex Parser::parseOperand()
{
    if (!currentIs(TokenType::Identifier))
        return parseNumber();
    const TokenIterator name = cursor++;
    const std::wstring readName = textOf(name);
    const ReservedName* reserved = findReservedName(readName);
    if (reserved != nullptr && reserved->kind == ReservedKind::Constant)
        return at(name, [&] { return BigComplex(reserved->value()); });
    if (reserved != nullptr && reserved->kind == ReservedKind::LastResult)
        return at(name, [&] { return parserContext.getResult(); });
    if (const BigComplex* parameter = findBinding(readName))
        return at(name, [&] { return *parameter; });
    return at(name, [&] { return parserContext.getVariable(readName); });
}

/// number ::= [imaginaryUnit] [literal] [imaginaryUnit], at least one of them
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
        const TokenIterator literal = cursor++;
        value = at(literal, [&] {
            const std::wstring text = textOf(literal);
            const BasedDigits based = basedDigits(text);
            if (based.radix != 10)
                return fromRadixDigits(based.digits, based.radix);
            // A plain decimal, by far the most common, is read without another copy.
            if (based.digits.size() == text.size())
                return BigDecimal(text);
            return BigDecimal(std::wstring(based.digits));
        });
        found = true;
    }
    if (accept(TokenType::ImaginaryUnit)) {
        if (imaginary)
            throw IncorrectNumberException();
        imaginary = true;
    }
    if (!found)
        throw IncorrectExpressionException();
    // A lone i is an operand too, after which an earlier x° is no longer the last step.
    ++steps;
    return imaginary ? BigComplex(BigDecimal(), value) : BigComplex(value);
}

} // namespace OrvaneEngine
