#pragma once

#include "BigComplex.h"

#include <cstdint>
#include <list>
#include <string>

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
};

struct Token {
    TokenType type;
    std::wstring text;

    bool operator==(const Token&) const = default;
};

/// Splits one expression into tokens. It knows nothing of values: number
/// literals keep their text and unit names are not checked.
class Lexer {
public:
    /// Appends the tokens of the whole expression to the list; throws
    /// UnknownTokenException, IncorrectNumberException or
    /// IncorrectUnitConversionSyntaxException at the first text no token fits.
    void tokenize(
        const std::wstring& expression, const BigComplexFormat& format, std::list<Token>& tokens);

private:
    bool readAssignment();
    bool readUnitConversion();
    bool readOperator();
    bool readIdentifier();
    bool readNumber();
    bool skipBlanks();

    std::wstring readUnitName();
    void expectInConversion(wchar_t expected);
    void appendDigits(std::wstring& text);
    bool atEnd() const { return position == text->size(); }
    wchar_t current() const { return (*text)[position]; }
    bool currentIs(wchar_t c) const { return !atEnd() && current() == c; }
    void append(TokenType type, std::wstring tokenText)
    {
        output->push_back({ type, std::move(tokenText) });
    }

    const std::wstring* text = nullptr;
    std::list<Token>* output = nullptr;
    std::size_t position = 0;
    wchar_t separator = L'.';
    wchar_t unitLetter = L'i';
};

} // namespace OrvaneEngine
