#include "Lexer.h"

#include "CharacterClasses.h"
#include "EngineExceptions.h"

#include <algorithm>

namespace OrvaneEngine {

namespace {

struct PastedCharacter {
    wchar_t pasted;
    wchar_t typed;
};

// Signs that documents and web pages use where a keyboard has an ASCII one.
const PastedCharacter pastedCharacters[] = {
    { L'\u2212', L'-' }, // minus sign
    { L'\u00D7', L'*' }, // multiplication sign
    { L'\u22C5', L'*' }, // dot operator
    { L'\u00F7', L'/' }, // division sign
};

wchar_t asTyped(wchar_t c)
{
    // Every pasted sign lies outside ASCII.
    if (c < 0x80)
        return c;
    for (const PastedCharacter& row : pastedCharacters)
        if (row.pasted == c)
            return row.typed;
    return c;
}

/// A character as the language reads it.
wchar_t asRead(wchar_t c)
{
    return foldCase(asTyped(c));
}

struct OperatorToken {
    wchar_t character;
    TokenType type;
};

const OperatorToken operatorTokens[] = {
    { L'+', TokenType::Plus },
    { L'-', TokenType::Minus },
    { L'*', TokenType::Multiply },
    { L'/', TokenType::Divide },
    { L'^', TokenType::Power },
    { L'(', TokenType::LeftBracket },
    { L')', TokenType::RightBracket },
    { L';', TokenType::Semicolon },
    { L'!', TokenType::Factorial },
    { L'\u00B0', TokenType::Degree },
    { L'%', TokenType::Percent },
    { L'\u221A', TokenType::SquareRoot },
};

constexpr int largestRadix = 36;
/// What digitValue gives for a character that is a digit of no base.
constexpr int noDigit = largestRadix;

/// The value of a digit in bases up to 36, 0 to 9 and then the letters A to
/// Z in either case, or 36 for any other character.
int digitValue(wchar_t c)
{
    const wchar_t folded = foldCase(c);
    if (isDigit(folded))
        return folded - L'0';
    if (folded >= L'a' && folded <= L'z')
        return folded - L'a' + 10;
    return noDigit;
}

bool isSubscriptDigit(wchar_t c)
{
    return c >= L'\u2080' && c <= L'\u2089';
}

/// The number that subscript digits write, or one past the largest base for
/// any beyond it, so that a long run of them cannot overflow.
int subscriptValue(std::wstring_view subscripts)
{
    int value = 0;
    for (const wchar_t c : subscripts)
        value = std::min(value * 10 + static_cast<int>(c - L'\u2080'), largestRadix + 1);
    return value;
}

/// Where the subscript digits at the end of the text start.
std::size_t subscriptStart(std::wstring_view text)
{
    std::size_t start = text.size();
    while (start > 0 && isSubscriptDigit(text[start - 1]))
        --start;
    return start;
}

const std::wstring_view compoundOperators = L"+-*/^";

} // namespace

std::wstring_view writtenText(std::wstring_view expression, const Token& token, std::size_t next)
{
    std::size_t end = next;
    while (end > token.position && isBlank(expression[end - 1]))
        --end;
    return expression.substr(token.position, end - token.position);
}

std::wstring readText(std::wstring_view written)
{
    // Filled in place and cut to length: no check of room for each character.
    std::wstring text(written.size(), L'\0');
    std::size_t length = 0;
    for (const wchar_t c : written)
        if (!isBlank(c))
            text[length++] = asRead(c);
    text.resize(length);
    return text;
}

BasedDigits basedDigits(std::wstring_view literal)
{
    const std::size_t subscripts = subscriptStart(literal);
    if (subscripts < literal.size())
        return { literal.substr(0, subscripts), subscriptValue(literal.substr(subscripts)) };
    const int radix = literal.size() > 2 && literal[0] == L'0' ? radixOfPrefix(literal[1]) : 0;
    if (radix != 0)
        return { literal.substr(2), radix };
    return { literal, 10 };
}

int radixOfPrefix(wchar_t letter)
{
    switch (letter) {
    case L'x':
    case L'X':
        return 16;
    case L'o':
    case L'O':
        return 8;
    case L'b':
    case L'B':
        return 2;
    default:
        return 0;
    }
}

Lexer::Lexer(std::wstring_view expression)
    : text(expression)
{
}

std::vector<Token> Lexer::tokenize()
{
    output.clear();
    cursor = 0;
    if (text.size() > longestExpression)
        throw ExpressionTooLongException();
    // Every token takes a character at least, so this is room enough: a
    // vector left to grow would hold its tokens twice while it moves them,
    // and the pages of the room that no token fills are never touched.
    output.reserve(text.size());
    // Most lines have no subscript at all, and then no run need be read ahead.
    hasSubscripts = std::any_of(text.begin(), text.end(), isSubscriptDigit);
    // The order matters: "+=" must be one token before "+" is seen as an
    // operator, a run of digits and letters before a subscript base is a
    // number, not a name, and a lone imaginary unit letter must reach readNumber.
    // A '#' starts a comment, which runs to the end of the line.
    while (!atEnd() && !currentIs(L'#')) {
        // Every other reader turns a digit down, so a number need not wait
        // for them, unless the run may end in a subscript base.
        if (!hasSubscripts && isDigit(text[cursor]) && readNumber())
            continue;
        if (!(readAssignment() || readUnitConversion() || readOperator() || readSubscriptLiteral()
                || readIdentifier() || readNumber() || skipBlanks()))
            throwUnknownToken();
    }
    return std::move(output);
}

wchar_t Lexer::current() const
{
    return asRead(text[cursor]);
}

/// A comma is the commonest slip, from other calculators' argument lists.
void Lexer::throwUnknownToken() const
{
    if (current() == L',')
        throw UnexpectedCommaException();
    throw UnknownTokenException();
}

/// assignment ::= '=' | ('+' | '-' | '*' | '/' | '^') '='
bool Lexer::readAssignment()
{
    const wchar_t c = current();
    if (c == L'=') {
        appendCharacter(TokenType::Assign);
        return true;
    }
    if (cursor + 1 < text.size() && text[cursor + 1] == L'='
        && compoundOperators.find(c) != std::wstring_view::npos) {
        append(TokenType::Assign, cursor);
        cursor += 2;
        return true;
    }
    return false;
}

/// conversion ::= '[' unit '->' unit ']', blanks allowed around the names
bool Lexer::readUnitConversion()
{
    if (current() != L'[')
        return false;
    appendCharacter(TokenType::UnitConversionStart);
    skipBlanks();
    readUnitName();
    skipBlanks();
    append(TokenType::UnitConversionArrow, cursor);
    expectInConversion(L'-');
    expectInConversion(L'>');
    skipBlanks();
    readUnitName();
    skipBlanks();
    if (!currentIs(L']'))
        throw IncorrectUnitConversionSyntaxException();
    appendCharacter(TokenType::UnitConversionEnd);
    return true;
}

/// Reads a unit name of letters and '/'; an empty one is a syntax error.
void Lexer::readUnitName()
{
    const std::size_t start = cursor;
    while (!atEnd() && (isLetter(current()) || current() == L'/'))
        ++cursor;
    if (cursor == start)
        throw IncorrectUnitConversionSyntaxException();
    append(TokenType::UnitName, start);
}

void Lexer::expectInConversion(wchar_t expected)
{
    if (!currentIs(expected))
        throw IncorrectUnitConversionSyntaxException();
    ++cursor;
}

bool Lexer::readOperator()
{
    const wchar_t c = current();
    for (const OperatorToken& candidate : operatorTokens) {
        if (c == candidate.character) {
            appendCharacter(candidate.type);
            return true;
        }
    }
    return false;
}

/// identifier ::= (letter | '_') (letter | digit | '_')*, except the lone imaginary unit letter
bool Lexer::readIdentifier()
{
    const wchar_t first = current();
    if (first != L'_' && !isLetter(first))
        return false;
    std::size_t end = cursor + 1;
    while (end < text.size() && isNameCharacter(text[end]))
        ++end;
    if (end == cursor + 1 && first == imaginaryUnitLetter)
        return false;
    append(TokenType::Identifier, cursor);
    cursor = end;
    return true;
}

/// number ::= [digits] [separator digits] [e [sign] digits] [imaginary unit],
/// blanks allowed before the exponent letter, around its sign and before the
/// unit; or the imaginary unit alone
bool Lexer::readNumber()
{
    // No pasted character reads as '0', so the raw text tells.
    if (text[cursor] == L'0' && readRadixLiteral())
        return true;
    if (currentIs(imaginaryUnitLetter)) {
        appendCharacter(TokenType::ImaginaryUnit);
        return true;
    }
    if (!(isDigit(current()) || current() == decimalSeparator))
        return false;
    append(TokenType::Number, cursor);
    const bool startsWithSeparator = current() == decimalSeparator;
    if (startsWithSeparator) {
        ++cursor;
        if (atEnd())
            throw IncorrectNumberException();
    }
    skipDigits();
    if (currentIs(decimalSeparator)) {
        if (startsWithSeparator)
            throw IncorrectNumberException();
        ++cursor;
        skipDigits();
    }
    skipBlanks();
    if (currentIs(L'e')) {
        ++cursor;
        skipBlanks();
        if (currentIs(L'-') || currentIs(L'+'))
            ++cursor;
        skipBlanks();
        if (atEnd())
            throw IncorrectNumberException();
        skipDigits();
        // 1e-3\u2081\u2086 is read as far as a decimal reads it: in the base,
        // e is a digit and the sign an operator, so the base meets an exponent.
        if (hasSubscripts && !atEnd() && isSubscriptDigit(text[cursor])) {
            cursor = output.back().position;
            throw ExponentBeforeBaseException();
        }
    }
    readImaginaryUnit();
    return true;
}

/// radixLiteral ::= '0' ('x' | 'o' | 'b') basedDigits [imaginary unit], read at a '0'. A prefix
/// without digits fails at the prefix, a digit of another base where it stands.
bool Lexer::readRadixLiteral()
{
    if (cursor + 1 >= text.size() || radixOfPrefix(text[cursor + 1]) == 0)
        return false;
    const std::size_t start = cursor;
    const int radix = radixOfPrefix(text[cursor + 1]);
    cursor += 2;
    if (!skipBasedDigits(radix)) {
        cursor = start;
        throw IncorrectNumberException();
    }
    if (continuesRadixLiteral())
        throwOutsideBase();
    append(TokenType::Number, start);
    readImaginaryUnit();
    return true;
}

/// subscriptLiteral ::= basedDigits subscript+ [imaginary unit], the base written in the
/// subscript digits U+2080 to U+2089, from 2 to 36. Read wherever a run of digits and letters
/// with a point at most meets a subscript digit, so FF\u2081\u2086 is a number, not a name.
bool Lexer::readSubscriptLiteral()
{
    if (!hasSubscripts)
        return false;
    const std::size_t start = cursor;
    const std::size_t subscripts = basedRunEnd();
    if (subscripts == start || subscripts == text.size() || !isSubscriptDigit(text[subscripts]))
        return false;
    std::size_t end = subscripts;
    while (end < text.size() && isSubscriptDigit(text[end]))
        ++end;
    const int radix = subscriptValue(text.substr(subscripts, end - subscripts));
    if (radix < 2 || radix > largestRadix) {
        cursor = subscripts;
        throw BaseOutOfRangeException();
    }
    const bool anyDigit = skipBasedDigits(radix);
    if (cursor != subscripts)
        throwOutsideBase();
    if (!anyDigit) {
        cursor = start;
        throw IncorrectNumberException();
    }
    cursor = end;
    if (continuesRadixLiteral())
        throw IncorrectNumberException();
    append(TokenType::Number, start);
    readImaginaryUnit();
    return true;
}

/// Where a run of digits of any base from the cursor ends, a point among them at most:
/// bounded so, a line of names and points is not read again from each one.
std::size_t Lexer::basedRunEnd() const
{
    std::size_t end = cursor;
    bool pointSeen = false;
    while (end < text.size()
        && (digitValue(text[end]) < noDigit || (text[end] == decimalSeparator && !pointSeen))) {
        pointSeen = pointSeen || text[end] == decimalSeparator;
        ++end;
    }
    return end;
}

/// basedDigits ::= digit* [separator digit*], with a digit at least, each below the base.
/// Moves past them; tells whether there was a digit.
bool Lexer::skipBasedDigits(int radix)
{
    std::size_t digits = skipDigitsOf(radix);
    if (currentIs(decimalSeparator)) {
        ++cursor;
        digits += skipDigitsOf(radix);
    }
    return digits > 0;
}

/// Moves past the digits of the base at the cursor; gives how many.
std::size_t Lexer::skipDigitsOf(int radix)
{
    const std::size_t start = cursor;
    while (!atEnd() && digitValue(text[cursor]) < radix)
        ++cursor;
    return cursor - start;
}

/// A based literal's digits stopped at the cursor: at a digit or letter outside its base,
/// or at something else that cannot follow them.
void Lexer::throwOutsideBase() const
{
    if (digitValue(text[cursor]) < noDigit)
        throw DigitOutsideBaseException();
    throw IncorrectNumberException();
}

/// A character that would run on from a based literal: a digit or
/// letter, or a separator; a lone imaginary unit letter does not.
bool Lexer::continuesRadixLiteral() const
{
    if (atEnd())
        return false;
    const wchar_t c = current();
    if (c == imaginaryUnitLetter)
        return cursor + 1 < text.size() && isNameCharacter(text[cursor + 1]);
    return isNameCharacter(c) || c == decimalSeparator;
}

/// Moves past the digits at the cursor and the grouping spaces between them.
void Lexer::skipDigits()
{
    // No pasted sign reads as a digit, so the raw text tells.
    while (!atEnd() && (isDigit(text[cursor]) || atDigitGroupSeparator()))
        ++cursor;
}

/// An ordinary blank never groups digits: "2 3" is more often a missing
/// operator than one number.
bool Lexer::atDigitGroupSeparator() const
{
    return isGroupingSpace(text[cursor]) && cursor > 0 && isDigit(text[cursor - 1])
        && cursor + 1 < text.size() && isDigit(text[cursor + 1]);
}

bool Lexer::skipBlanks()
{
    if (atEnd() || !isBlank(current()))
        return false;
    while (!atEnd() && isBlank(current()))
        ++cursor;
    return true;
}

} // namespace OrvaneEngine
