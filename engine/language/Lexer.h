#pragma once

#include "BigComplex.h"
#include "CharacterClasses.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace OrvaneEngine {

enum class TokenType : std::uint8_t {
    Plus,
    Minus,
    Multiply,
    Divide,
    Power,
    LeftBracket,
    RightBracket,
    Semicolon,
    Number,
    ImaginaryUnit,
    Identifier,
    Assign,
    UnitName,
    UnitConversionStart,
    UnitConversionEnd,
    UnitConversionArrow,
    Factorial,
    Degree,
    SquareRoot,
    Percent,
};

/// One token: its kind and where it starts in the expression it was read
/// from. A token keeps no text of its own, nor even its length: only blanks
/// lie between two tokens, so its text runs up to the blanks before the next
/// one (writtenText gives it). At eight bytes, the tokens of a line such as
/// 1+1+1+..., a token for every character, take twice the room of the line.
struct Token {
    TokenType type;
    /// Where the token starts in the expression, counted in characters from 0.
    std::uint32_t position = 0;

    bool operator==(const Token&) const = default;
};
static_assert(sizeof(Token) <= 8, "a token must take no more room than two characters");

/// The token's text as written in the expression it was read from, given
/// where the next token starts, or the expression's length after the last
/// token: up to the blanks before that, blanks inside a number included.
std::wstring_view writtenText(std::wstring_view expression, const Token& token, std::size_t next);

/// A token's written text as the language reads it: letters A to Z as a to
/// z, the signs pasted from documents as their keyboard characters, and
/// without the blanks and grouping spaces a number may hold, so that
/// "1 000 E \u22125" reads as "1000e-5".
std::wstring readText(std::wstring_view written);

/// The base that the letter after a leading 0 announces: 16 for x, 8 for o,
/// 2 for b (in either case); 0 for any other letter.
int radixOfPrefix(wchar_t letter);

/// A number literal's digits, a point among them perhaps, and the base they are written in.
struct BasedDigits {
    std::wstring_view digits;
    int radix;
};

/// The digits and base of a number literal that the lexer accepted: those
/// before a subscript base (FF\u2081\u2086) or after a prefix (0xFF), or
/// else the whole literal in base 10.
BasedDigits basedDigits(std::wstring_view literal);

/// Splits one expression into tokens. It knows nothing of values: number
/// literals are not read and unit names are not checked. Letters A to Z read
/// as a to z. Text pasted from documents reads as typed: the minus sign
/// U+2212 as '-', the signs U+00D7 and U+22C5 as '*', U+00F7 as '/', and a
/// no-break or thin space between two digits groups them (1 000 000);
/// elsewhere such a space is a blank.
/// Numbers may be written in hexadecimal, octal or binary after 0x, 0o or 0b,
/// or in any base from 2 to 36 before that base in subscript digits (1010\u2082,
/// FF\u2081\u2086), a point among their digits or not.
/// A # starts a comment, which runs to the end of the line; reading stops there.
class Lexer {
public:
    /// The most characters an expression may hold: where a token lies is
    /// counted in 32 bits, which keeps the tokens small.
    static constexpr std::size_t longestExpression = std::numeric_limits<std::uint32_t>::max();

    /// Reads the expression, which must outlive the lexer.
    explicit Lexer(std::wstring_view expression);

    /// The tokens of the whole expression, in order. Throws
    /// ExpressionTooLongException for an expression longer than
    /// longestExpression, before reading any of it; else
    /// UnknownTokenException (UnexpectedCommaException for ','),
    /// IncorrectNumberException (DigitOutsideBaseException for a digit its
    /// base does not have, BaseOutOfRangeException for a subscript base
    /// outside 2 to 36) or IncorrectUnitConversionSyntaxException at the
    /// first text no token fits.
    std::vector<Token> tokenize();
    /// How far reading got: after a failure, the character where it failed;
    /// after a success, the end of the expression, where any comment starts.
    std::size_t position() const { return cursor; }

private:
    bool readAssignment();
    bool readUnitConversion();
    bool readOperator();
    bool readIdentifier();
    bool readNumber();
    bool readRadixLiteral();
    bool readSubscriptLiteral();
    std::size_t basedRunEnd() const;
    bool skipBasedDigits(int radix);
    std::size_t skipDigitsOf(int radix);
    [[noreturn]] void throwOutsideBase() const;
    bool continuesRadixLiteral() const;
    bool skipBlanks();

    [[noreturn]] void throwUnknownToken() const;
    void readUnitName();
    void expectInConversion(wchar_t expected);
    void skipDigits();
    /// A trailing imaginary unit, after blanks.
    void readImaginaryUnit()
    {
        skipBlanks();
        if (currentIs(imaginaryUnitLetter))
            appendCharacter(TokenType::ImaginaryUnit);
    }
    bool atDigitGroupSeparator() const;
    bool atEnd() const { return cursor == text.size(); }
    wchar_t current() const;
    bool currentIs(wchar_t c) const { return !atEnd() && current() == c; }
    /// Appends a token that starts at `start`.
    void append(TokenType type, std::size_t start)
    {
        output.push_back({ type, static_cast<std::uint32_t>(start) });
    }
    /// Appends the one-character token at the cursor, moving past it.
    void appendCharacter(TokenType type)
    {
        append(type, cursor);
        ++cursor;
    }

    std::wstring_view text;
    std::vector<Token> output;
    std::size_t cursor = 0;
    /// Whether the text holds a subscript digit, which may end a number in any base.
    bool hasSubscripts = false;
    static constexpr wchar_t imaginaryUnitLetter = L'i';
};

} // namespace OrvaneEngine
