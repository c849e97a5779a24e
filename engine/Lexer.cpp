/*
 * Turns one expression string into a flat list of typed tokens. tokenize stores pointers to input
 * and output with the format's separator and unit letter, then offers the text at position to one
 * reader after another until it ends. A reader returns false with position unmoved when the text
 * is not its own; otherwise it appends what tokens it found, moves position past them and returns
 * true, or throws when a construct it has begun breaks off.
 */
#include "Lexer.h"

#include "EngineExceptions.h"

#include <cwctype>

namespace OrvaneEngine {

namespace {

bool isLetter(wchar_t c)
{
    return std::iswalpha(static_cast<wint_t>(c)) != 0;
}

// Accepts the ten ASCII digits only, whereas isLetter and isBlank follow the C locale.
bool isDigit(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

bool isBlank(wchar_t c)
{
    return std::iswspace(static_cast<wint_t>(c)) != 0;
}

struct OperatorToken {
    wchar_t character;
    TokenType type;
};

// '=' and '[' are absent because readAssignment and readUnitConversion have taken them before
// readOperator runs.
const OperatorToken operatorTokens[] = {
    { L'+', TokenType::Plus },
    { L'-', TokenType::Minus },
    { L'*', TokenType::Multiply },
    { L'/', TokenType::Divide },
    { L'^', TokenType::Power },
    { L'(', TokenType::LeftBracket },
    { L')', TokenType::RightBracket },
    { L';', TokenType::Semicolon },
};

const std::wstring compoundOperators = L"+-*/^";

} // namespace

void Lexer::tokenize(
    const std::wstring& expression, const BigComplexFormat& format, std::list<Token>& tokens)
{
    // Both pointers are borrowed, so the arguments must outlive the readers' work. Tokens go
    // behind whatever the list already holds, and those read before a failure stay in it.
    text = &expression;
    output = &tokens;
    position = 0;
    separator = format.decimalSeparator == BigDecimalFormat::Point ? L'.' : L',';
    unitLetter = format.unitLetter();
    // The order matters: "+=" must be one token before "+" is seen as an
    // operator, and a lone unit letter must reach readNumber.
    while (!atEnd()) {
        if (!(readAssignment() || readUnitConversion() || readOperator() || readIdentifier()
                || readNumber() || skipBlanks()))
            throw UnknownTokenException();
    }
}

/// assignment ::= '=' | ('+' | '-' | '*' | '/' | '^') '='
bool Lexer::readAssignment()
{
    const wchar_t c = current();
    if (c == L'=') {
        append(TokenType::Assign, L"=");
        ++position;
        return true;
    }
    if (position + 1 < text->size() && (*text)[position + 1] == L'='
        && compoundOperators.find(c) != std::wstring::npos) {
        // The operator stays first in the token's text, so "*=" can be told from "=" by character
        // 0.
        append(TokenType::Assign, std::wstring { c, L'=' });
        position += 2;
        return true;
    }
    return false;
}

/// conversion ::= '[' unit '->' unit ']', blanks allowed around the names
bool Lexer::readUnitConversion()
{
    if (current() != L'[')
        return false;
    // From the bracket on there is no way back: a mismatch throws instead of returning false. "[km
    // -> m]" yields five tokens: start, km, arrow, m, end.
    append(TokenType::UnitConversionStart, L"[");
    ++position;
    skipBlanks();
    append(TokenType::UnitName, readUnitName());
    skipBlanks();
    // No blanks are skipped between these two, so "- >" is a syntax error.
    expectInConversion(L'-');
    expectInConversion(L'>');
    append(TokenType::UnitConversionArrow, L"->");
    skipBlanks();
    append(TokenType::UnitName, readUnitName());
    skipBlanks();
    expectInConversion(L']');
    append(TokenType::UnitConversionEnd, L"]");
    return true;
}

/// Reads a unit name of letters and '/'; an empty one is a syntax error.
std::wstring Lexer::readUnitName()
{
    std::wstring name;
    while (!atEnd() && (isLetter(current()) || current() == L'/'))
        name += (*text)[position++];
    if (name.empty())
        throw IncorrectUnitConversionSyntaxException();
    return name;
}

void Lexer::expectInConversion(wchar_t expected)
{
    if (!currentIs(expected))
        throw IncorrectUnitConversionSyntaxException();
    ++position;
}

bool Lexer::readOperator()
{
    for (const OperatorToken& candidate : operatorTokens) {
        if (current() == candidate.character) {
            append(candidate.type, std::wstring(1, candidate.character));
            ++position;
            return true;
        }
    }
    return false;
}

/// identifier ::= (letter | '_') (letter | digit | '_')*, except the lone unit letter
bool Lexer::readIdentifier()
{
    auto isNameStart = [](wchar_t c) { return c == L'_' || isLetter(c); };
    if (!isNameStart(current()))
        return false;
    // Scans with a local index so that position is still untouched if the name is refused below.
    std::size_t end = position + 1;
    while (end < text->size() && (isNameStart((*text)[end]) || isDigit((*text)[end])))
        ++end;
    // With unit letter i, "i" is left to readNumber while "i2" and "index" are identifiers.
    if (end == position + 1 && current() == unitLetter)
        return false;
    append(TokenType::Identifier, text->substr(position, end - position));
    position = end;
    return true;
}

/// number ::= [digits] [separator digits] [e [sign] digits] [unit letter],
/// blanks allowed before the exponent letter, around its sign and before the unit
bool Lexer::readNumber()
{
    if (!(isDigit(current()) || current() == separator || current() == unitLetter))
        return false;
    std::wstring number;
    const bool startsWithSeparator = current() == separator;
    if (startsWithSeparator) {
        number += separator;
        ++position;
        if (atEnd())
            throw IncorrectNumberException();
    }
    appendDigits(number);
    if (currentIs(separator)) {
        if (startsWithSeparator)
            throw IncorrectNumberException();
        number += separator;
        ++position;
        appendDigits(number);
    }
    skipBlanks();
    // Blanks are passed over but not copied, so "1 e + 5" becomes "1e+5". An e that follows a
    // literal is read as an exponent, so "2e" at the end of the text throws.
    if (currentIs(L'e') || currentIs(L'E')) {
        number += (*text)[position++];
        skipBlanks();
        if (currentIs(L'-') || currentIs(L'+'))
            number += (*text)[position++];
        skipBlanks();
        if (atEnd())
            throw IncorrectNumberException();
        appendDigits(number);
    }
    // Empty only when reading began at the unit letter itself; "i" then gives an ImaginaryUnit
    // token with no Number before it.
    if (!number.empty())
        append(TokenType::Number, number);
    skipBlanks();
    if (currentIs(unitLetter)) {
        ++position;
        append(TokenType::ImaginaryUnit, std::wstring(1, unitLetter));
    }
    return true;
}

void Lexer::appendDigits(std::wstring& number)
{
    while (!atEnd() && isDigit(current()))
        number += (*text)[position++];
}

bool Lexer::skipBlanks()
{
    // The readers ignore the result and may call this at the end of the text, hence the first
    // test.
    if (atEnd() || !isBlank(current()))
        return false;
    while (!atEnd() && isBlank(current()))
        ++position;
    return true;
}

} // namespace OrvaneEngine
