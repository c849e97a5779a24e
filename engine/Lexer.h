#pragma once

#include "BigComplex.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace OrvaneEngine {

enum class TokenType : int32_t {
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
};

struct Token {
    TokenType type;
    std::wstring text;
    /// Where the token starts in the expression, counted in characters from 0.
    std::size_t position = 0;

    bool operator==(const Token&) const = default;
};

/// The base that the letter after a leading 0 announces: 16 for x, 8 for o,
/// 2 for b (in either case); 0 for any other letter.
int radixOfPrefix(wchar_t letter);

/// Splits one expression into tokens. It knows nothing of values: number
/// literals keep their text and unit names are not checked. Text pasted from
/// documents reads as typed: the minus sign U+2212 as '-', the signs U+00D7
/// and U+22C5 as '*', U+00F7 as '/', and a no-break or thin space between two
/// digits groups them (1 000 000); elsewhere such a space is a blank.
/// Integers may be written in hexadecimal, octal or binary after 0x, 0o or 0b.
class Lexer {
public:
    explicit Lexer(std::wstring_view expression);

    /// The tokens of the whole expression, in order. Throws
    /// UnknownTokenException (UnexpectedCommaException for ','),
    /// IncorrectNumberException or IncorrectUnitConversionSyntaxException at
    /// the first text no token fits.
    std::vector<Token> tokenize();
    /// How far reading got: after a failure, the character where it failed.
    std::size_t position() const { return cursor; }

private:
    bool readAssignment();
    bool readUnitConversion();
    bool readOperator();
    bool readIdentifier();
    bool readNumber();
    bool readRadixLiteral();
    bool continuesRadixLiteral() const;
    bool skipBlanks();

    [[noreturn]] void throwUnknownToken() const;
    std::wstring readUnitName();
    void expectInConversion(wchar_t expected);
    void appendDigits(std::wstring& number);
    /// A trailing imaginary unit, after blanks.
    void readImaginaryUnit()
    {
        skipBlanks();
        if (currentIs(imaginaryUnitLetter))
            append(TokenType::ImaginaryUnit, std::wstring(1, imaginaryUnitLetter), cursor++);
    }
    bool atDigitGroupSeparator() const;
    bool atEnd() const { return cursor == text.size(); }
    wchar_t current() const;
    wchar_t take();
    bool currentIs(wchar_t c) const { return !atEnd() && current() == c; }
    void append(TokenType type, std::wstring tokenText, std::size_t start)
    {
        output.push_back({ type, std::move(tokenText), start });
    }

    std::wstring_view text;
    std::vector<Token> output;
    std::size_t cursor = 0;
    static constexpr wchar_t separator = L'.';
    static constexpr wchar_t imaginaryUnitLetter = L'i';
};

} // namespace OrvaneEngine
