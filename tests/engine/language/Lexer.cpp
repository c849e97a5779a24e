/*
 * Checks that Lexer cuts a line into the right tokens at the right places, and that malformed text
 * throws the right class at the right position. For most tests a row's input goes through
 * tokensOf, which runs the lexer, cuts each token's written text out of the input and passes it
 * through readText, so the comparison sees the text as the language reads it. The expected lists
 * are built from the small helpers and constants near the top, and expectSequences compares them
 * whole. Positions are tested on the raw tokens, and failures by asking the same Lexer object for
 * its position after the throw.
 */
#include "EngineTestSupport.h"
#include "OrvaneEngine.h"

#include <gtest/gtest.h>

#include <clocale>
#include <ostream>
#include <string>
#include <typeindex>
#include <vector>

using namespace OrvaneEngine;
using namespace OrvaneEngineTest;

namespace {

/// A token with its text as the language reads it, which is what the parser sees of it.
struct ReadToken {
    TokenType type;
    std::wstring text;

    // Compares kind and text, so the right text under the wrong kind still fails a list
    // comparison.
    bool operator==(const ReadToken&) const = default;
};

/// Shows a token as Kind:"text" in failure messages.
void PrintTo(const ReadToken& token, std::ostream* out)
{
    // Indexed by the numeric value of the kind, so the names must stand in the order in which
    // TokenType declares its enumerators, with one name for each. A kind added to the enumeration
    // needs its name added here at the same place.
    static const char* const kinds[] = { "Plus", "Minus", "Multiply", "Divide", "Power",
        "LeftBracket", "RightBracket", "Semicolon", "Number", "ImaginaryUnit", "Identifier",
        "Assign", "UnitName", "UnitConversionStart", "UnitConversionEnd", "UnitConversionArrow",
        "Factorial", "Degree", "SquareRoot", "Percent" };
    *out << kinds[static_cast<int>(token.type)] << ':' << ::testing::PrintToString(token.text);
}

using Tokens = std::vector<ReadToken>;

// The text is given as read, not as typed: the input "1 E -5" would be expected as
// number(L"1e-5").
ReadToken number(const wchar_t* text)
{
    return { TokenType::Number, text };
}
ReadToken name(const wchar_t* text)
{
    return { TokenType::Identifier, text };
}
// Plain and compound assignment share one kind and differ only in the text, "=" against "+=".
ReadToken assign(const wchar_t* text)
{
    return { TokenType::Assign, text };
}
// The text may hold a slash: "km/h" is one unit name, not a division of two.
ReadToken unit(const wchar_t* text)
{
    return { TokenType::UnitName, text };
}
ReadToken imaginary(const wchar_t* letter)
{
    return { TokenType::ImaginaryUnit, letter };
}

// The operators carry their keyboard characters, so a pasted U+2212 matches minus only because
// readText turns it into "-".
const ReadToken plus { TokenType::Plus, L"+" };
const ReadToken minus { TokenType::Minus, L"-" };
const ReadToken times { TokenType::Multiply, L"*" };
const ReadToken divide { TokenType::Divide, L"/" };
const ReadToken power { TokenType::Power, L"^" };
const ReadToken leftBracket { TokenType::LeftBracket, L"(" };
const ReadToken rightBracket { TokenType::RightBracket, L")" };
const ReadToken semicolon { TokenType::Semicolon, L";" };
const ReadToken conversionStart { TokenType::UnitConversionStart, L"[" };
const ReadToken arrow { TokenType::UnitConversionArrow, L"->" };
const ReadToken conversionEnd { TokenType::UnitConversionEnd, L"]" };

/// Each token's text as written in the text it was read from.
std::vector<std::wstring_view> writtenTexts(
    std::wstring_view text, const std::vector<Token>& tokens)
{
    // A token stores only where it starts. The start of the next token, or the end of the text for
    // the last one, bounds the piece that writtenText cuts from, and blanks before that bound are
    // not part of the result.
    std::vector<std::wstring_view> texts;
    for (std::size_t k = 0; k < tokens.size(); ++k)
        texts.push_back(writtenText(
            text, tokens[k], k + 1 < tokens.size() ? tokens[k + 1].position : text.size()));
    return texts;
}

/// The tokens of the text as read, their places set aside (a test of its own checks those).
Tokens tokensOf(const std::wstring& text)
{
    const std::vector<Token> tokens = Lexer(text).tokenize();
    // These are views into the given text, which therefore has to outlive them; readText then
    // gives the form that the expectations are written in.
    const std::vector<std::wstring_view> texts = writtenTexts(text, tokens);
    Tokens read;
    for (std::size_t k = 0; k < tokens.size(); ++k)
        read.push_back({ tokens[k].type, readText(texts[k]) });
    return read;
}

struct SequenceRow {
    std::wstring input;
    Tokens expected;
};

/// Expects each input to lex into exactly the expected tokens.
void expectSequences(const std::vector<SequenceRow>& rows)
{
    for (const SequenceRow& row : rows) {
        SCOPED_TRACE(::testing::PrintToString(row.input));
        Tokens tokens;
        // A throw is recorded as a failure and leaves the list empty, so the comparison below
        // still runs and shows what was expected, and the remaining rows are tested too.
        EXPECT_NO_THROW(tokens = tokensOf(row.input));
        EXPECT_EQ(tokens, row.expected);
    }
}

} // namespace

TEST(Lexer, BlankTextGivesNoTokens)
{
    expectSequences({ { L"", {} }, { L" \t\n\r\v\f ", {} } });
}

TEST(Lexer, OperatorsBracketsAndSemicolonAreOneCharacterTokens)
{
    expectSequences({ { L"(1+2)-3*4/5^6;7",
        { leftBracket, number(L"1"), plus, number(L"2"), rightBracket, minus, number(L"3"), times,
            number(L"4"), divide, number(L"5"), power, number(L"6"), semicolon, number(L"7") } } });
}

TEST(Lexer, CompoundAssignmentIsOneTokenOnlyWithoutABlank)
{
    // The lexer does not ask whether the left side can be assigned, so "2+=3" gives tokens and its
    // refusal is left to the parser. There is no equality sign either: "a==5" holds two
    // assignments in a row.
    expectSequences({
        { L"a+=1", { name(L"a"), assign(L"+="), number(L"1") } },
        { L"2+=3", { number(L"2"), assign(L"+="), number(L"3") } },
        { L"a+ =1", { name(L"a"), plus, assign(L"="), number(L"1") } },
        { L"a==5", { name(L"a"), assign(L"="), assign(L"="), number(L"5") } },
        { L"x-=y*=z/=w^=1",
            { name(L"x"), assign(L"-="), name(L"y"), assign(L"*="), name(L"z"), assign(L"/="),
                name(L"w"), assign(L"^="), number(L"1") } },
        { L"(=", { leftBracket, assign(L"=") } },
        { L"a=-1", { name(L"a"), assign(L"="), minus, number(L"1") } },
    });
}

TEST(Lexer, NumbersKeepTheirTextWithoutBlanks)
{
    // A second dot ends a number that began with a digit and starts the next one, so "1.2.3" is
    // 1.2 and .3. An "e" right after digits belongs to the number even when an operator follows,
    // which makes "1e*2" start with the token "1e"; after an operator, as in "2*e", it is a name.
    // Blanks are dropped around the exponent but still separate "1 2".
    expectSequences({
        { L"12.5e-3", { number(L"12.5e-3") } },
        { L".5", { number(L".5") } },
        { L"5.", { number(L"5.") } },
        { L"1..2", { number(L"1."), number(L".2") } },
        { L"1.2.3", { number(L"1.2"), number(L".3") } },
        { L"1E+5", { number(L"1e+5") } },
        { L"1e5", { number(L"1e5") } },
        { L"1 e -5", { number(L"1e-5") } },
        { L"1\te\t+ 5", { number(L"1e+5") } },
        { L"1e*2", { number(L"1e"), times, number(L"2") } },
        { L"2*e", { number(L"2"), times, name(L"e") } },
        { L"1abc", { number(L"1"), name(L"abc") } },
        { L"1 2", { number(L"1"), number(L"2") } },
    });
}

TEST(Lexer, TheDefaultUnitLetterIsI)
{
    // The letter is the unit only when it stands alone, directly or after a number. As part of a
    // longer run it belongs to a name, so "ii", "i2" and "ix" are identifiers, and "j" has no
    // special meaning.
    expectSequences({
        { L"2i", { number(L"2"), imaginary(L"i") } },
        { L"2 i", { number(L"2"), imaginary(L"i") } },
        { L"2e3i", { number(L"2e3"), imaginary(L"i") } },
        { L"i", { imaginary(L"i") } },
        { L"i 5", { imaginary(L"i"), number(L"5") } },
        { L"i i", { imaginary(L"i"), imaginary(L"i") } },
        { L"i*i", { imaginary(L"i"), times, imaginary(L"i") } },
        { L"ii", { name(L"ii") } },
        { L"i2", { name(L"i2") } },
        { L"ix", { name(L"ix") } },
        { L"j", { name(L"j") } },
        { L"2j", { number(L"2"), name(L"j") } },
    });
}

TEST(Lexer, IdentifiersStartWithALetterOrUnderscore)
{
    // A name before a bracket is an ordinary identifier, with or without a blank between them;
    // nothing in the tokens marks it as a call.
    expectSequences({
        { L"_x1", { name(L"_x1") } },
        { L"_", { name(L"_") } },
        { L"a_b2+c", { name(L"a_b2"), plus, name(L"c") } },
        { L"sin (0)", { name(L"sin"), leftBracket, number(L"0"), rightBracket } },
    });
}

TEST(Lexer, LettersOutsideAsciiFormIdentifiersUnderThePlainCLocale)
{
    // The C library's own character classes may know only ASCII letters under this locale, so the
    // rows pass only if the lexer does not depend on them. The assertion stops the test when the
    // locale could not be set, since the rows would then prove nothing.
    ASSERT_NE(std::setlocale(LC_ALL, "C"), nullptr);
    expectSequences({
        { L"\u03b1\u03b2\u03b3", { name(L"\u03b1\u03b2\u03b3") } },
        { L"\u0394x_1", { name(L"\u0394x_1") } },
        { L"x\u03c9", { name(L"x\u03c9") } },
        { L"2*\u0436", { number(L"2"), times, name(L"\u0436") } },
    });
}

TEST(Lexer, UnitConversionBracketIsReadAsOneGroup)
{
    // Blanks and tabs around units and arrow leave the tokens the same. The lexer checks the shape
    // alone: "[xyz->abc]" is accepted, and whether such a conversion exists is decided later.
    const Tokens kmToMi = { conversionStart, unit(L"km"), arrow, unit(L"mi"), conversionEnd };
    expectSequences({
        { L"[km->mi]", kmToMi },
        { L"[ km -> mi ]", kmToMi },
        { L"[\tkm->\tmi\t]", kmToMi },
        { L"[km/h->m/s]", { conversionStart, unit(L"km/h"), arrow, unit(L"m/s"), conversionEnd } },
        { L"[xyz->abc]", { conversionStart, unit(L"xyz"), arrow, unit(L"abc"), conversionEnd } },
        { L"5[c->f]*2",
            { number(L"5"), conversionStart, unit(L"c"), arrow, unit(L"f"), conversionEnd, times,
                number(L"2") } },
    });
}

TEST(Lexer, TokensKnowWhereTheyLieInTheText)
{
    // Positions count characters from 0. The number "1 e 5" starts at 7 and its last digit is at
    // 11, so the unit letter follows at 12. The last number starts at 27 and takes in the thin
    // space at 28, while the blank at 32 stays outside.
    const std::wstring text = L" Ab += 1 e 5i*[ km -> m ]\u2212 2\u2009000 ";
    const std::vector<Token> tokens = Lexer(text).tokenize();
    std::vector<std::size_t> positions;
    for (const Token& token : tokens)
        positions.push_back(token.position);
    EXPECT_EQ(
        positions, (std::vector<std::size_t> { 1, 4, 7, 12, 13, 14, 16, 19, 22, 24, 25, 27 }));
    // A number spans the blanks inside it, but not those after it; a name keeps its case.
    EXPECT_EQ(writtenTexts(text, tokens),
        (std::vector<std::wstring_view> { L"Ab", L"+=", L"1 e 5", L"i", L"*", L"[", L"km", L"->",
            L"m", L"]", L"\u2212", L"2\u2009000" }));
}

TEST(Lexer, LettersAToZReadInLowerCase)
{
    expectSequences({
        { L"SIN(X)", { name(L"sin"), leftBracket, name(L"x"), rightBracket } },
        { L"2I", { number(L"2"), imaginary(L"i") } },
        { L"I", { imaginary(L"i") } },
        { L"1E3", { number(L"1e3") } },
        { L"[KM->MI]", { conversionStart, unit(L"km"), arrow, unit(L"mi"), conversionEnd } },
        // Capitals of other scripts keep their case.
        { L"\u0394X", { name(L"\u0394x") } },
    });
}

TEST(Lexer, PastedSignsReadAsTheirKeyboardCharacters)
{
    // The pasted minus must also count inside an exponent and as the first half of "-=", not just
    // as an operator between two numbers.
    expectSequences({
        { L"5\u22123", { number(L"5"), minus, number(L"3") } },
        { L"2\u00d73\u22c54\u00f75",
            { number(L"2"), times, number(L"3"), times, number(L"4"), divide, number(L"5") } },
        { L"1e\u22125", { number(L"1e-5") } },
        { L"a\u2212=1", { name(L"a"), assign(L"-="), number(L"1") } },
    });
}

TEST(Lexer, ThinAndNoBreakSpacesGroupDigitsAndAreBlanksElsewhere)
{
    expectSequences({
        { L"1\u2009000\u2009000", { number(L"1000000") } },
        { L"1\u202f234.567\u00a089", { number(L"1234.56789") } },
        { L"2\u00a0+\u20093", { number(L"2"), plus, number(L"3") } },
        { L"\u00a0x\u202f", { name(L"x") } },
        { L"1\u2009\u20092", { number(L"1"), number(L"2") } },
        // An ordinary blank still separates two numbers.
        { L"1 000", { number(L"1"), number(L"000") } },
    });
}

TEST(Lexer, BasedIntegersPostfixAndRootSignsAreTokens)
{
    const ReadToken factorial { TokenType::Factorial, L"!" };
    const ReadToken degree { TokenType::Degree, L"\u00b0" };
    const ReadToken root { TokenType::SquareRoot, L"\u221a" };
    const ReadToken percent { TokenType::Percent, L"%" };
    // In "0x1fi" the f is still a hexadecimal digit and the i is not, so the number ends there and
    // the unit follows. "0e5" has no base prefix and stays a decimal number with an exponent.
    // "5!!" is two factorial tokens, not a sign of its own.
    expectSequences({
        { L"0xff", { number(L"0xff") } },
        { L"0XFF", { number(L"0xff") } },
        { L"0o17+0b101", { number(L"0o17"), plus, number(L"0b101") } },
        { L"0x1fi", { number(L"0x1f"), imaginary(L"i") } },
        { L"0x.8+0b1.", { number(L"0x.8"), plus, number(L"0b1.") } },
        { L"0e5", { number(L"0e5") } },
        { L"5!!", { number(L"5"), factorial, factorial } },
        { L"30\u00b0", { number(L"30"), degree } },
        { L"50 %", { number(L"50"), percent } },
        { L"\u221a\u221a16", { root, root, number(L"16") } },
        { L"\u03c0", { name(L"\u03c0") } },
    });
}

// Letters that a subscript base follows are the digits of a number, not a
// name, and a name that no subscript follows stays a name.
TEST(Lexer, DigitsAndLettersBeforeASubscriptBaseAreOneNumber)
{
    expectSequences({
        { L"FF\u2081\u2086+ff", { number(L"ff\u2081\u2086"), plus, name(L"ff") } },
        { L"1e5\u2081\u2086", { number(L"1e5\u2081\u2086") } },
        { L"z.z\u2083\u2086i", { number(L"z.z\u2083\u2086"), imaginary(L"i") } },
        { L"a.b\u2081\u2082", { number(L"a.b\u2081\u2082") } },
    });
}

TEST(Lexer, AnExpressionLongerThanTokensCanCountIsRefusedWhole)
{
    // One character more than the longest text that the lexer takes.
    const ZeroText text(Lexer::longestExpression + 1);
    if (!text.exists())
        GTEST_SKIP() << "the system gives no 16 GiB of address space";
    Lexer lexer(text.text());
    EXPECT_TRUE(throwsExactly(typeid(ExpressionTooLongException), [&] { lexer.tokenize(); }));
    // Position 0 means that the line is refused as a whole, not at some place within it.
    EXPECT_EQ(lexer.position(), 0u);
}

TEST(Lexer, FailuresThrowTheirClassWhereTheTextGoesWrong)
{
    struct Row {
        std::wstring input;
        std::type_index expected;
        std::size_t position;
    };
    const std::type_index unknownToken = typeid(UnknownTokenException);
    const std::type_index badNumber = typeid(IncorrectNumberException);
    const std::type_index notADigit = typeid(DigitOutsideBaseException);
    const std::type_index badConversion = typeid(IncorrectUnitConversionSyntaxException);
    // The position is that of the character that cannot be accepted, or the end of the text when
    // something is still awaited, as in "2e " at 3. A base prefix with no digit after it is
    // reported where the number starts. In "0xffin" the letters "in" are not the unit alone, so
    // the i counts as a wrong digit at 4. A number that begins with a dot refuses a second dot,
    // whereas "1.2.3" splits into two numbers.
    const std::vector<Row> rows = {
        { L"@", unknownToken, 0 },
        { L"1 @ 2", unknownToken, 2 },
        { L"a&", unknownToken, 1 },
        { L"0x", badNumber, 0 },
        { L"1+0b", badNumber, 2 },
        { L"0x+1", badNumber, 0 },
        { L"0xfg", notADigit, 3 },
        { L"0b102", notADigit, 4 },
        { L"0o78", notADigit, 3 },
        { L"0x1.5.1", badNumber, 5 },
        { L"0xffin", notADigit, 4 },
        { L"0x1_", badNumber, 3 },
        { L"1\u2082\u2085\u2080", typeid(BaseOutOfRangeException), 1 },
        { L"50$", unknownToken, 2 },
        { L"1,5", typeid(UnexpectedCommaException), 1 },
        { L"pow(2, 3)", typeid(UnexpectedCommaException), 5 },
        { L"2>1", unknownToken, 1 },
        { L"2]", unknownToken, 1 },
        { L"5->3", unknownToken, 2 },
        { L".", badNumber, 1 },
        { L"2+.", badNumber, 3 },
        { L".5.1", badNumber, 2 },
        { L".5.", badNumber, 2 },
        { L"2e", badNumber, 2 },
        { L"x=2e+", badNumber, 5 },
        { L"2e ", badNumber, 3 },
        { L"2e - ", badNumber, 5 },
        { L"2 e", badNumber, 3 },
        { L"[", badConversion, 1 },
        { L"[ ]", badConversion, 2 },
        { L"[->mi]", badConversion, 1 },
        { L"[km]", badConversion, 3 },
        { L"[km", badConversion, 3 },
        { L"[km -", badConversion, 5 },
        { L"[km- >mi]", badConversion, 4 },
        { L"[km2->mi]", badConversion, 3 },
        { L"[km_h->mi]", badConversion, 3 },
        { L"[km->]", badConversion, 5 },
        { L"[km->", badConversion, 5 },
        { L"1+[km->mi", badConversion, 9 },
        { L"[km->mi m]", badConversion, 8 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::PrintToString(row.input));
        // The lexer is a named object because its position is read after the throw; it is the
        // column of the parser's message less one, so "1 @ 2" fails at 2 here and at column 3
        // there.
        Lexer lexer(row.input);
        EXPECT_TRUE(throwsExactly(row.expected, [&] { lexer.tokenize(); }));
        EXPECT_EQ(lexer.position(), row.position);
    }
}
