/*
 * Checks how Lexer::tokenize cuts text into Token values under a given BigComplexFormat. Small
 * builders and constants spell out the expected tokens, and expectSequences lexes each row with a
 * new Lexer and compares the whole list, so a missing or extra token fails as surely as a wrong
 * one. Inputs that must fail go through throwsExactly instead, and the list is compared afterwards
 * too, because the tokens read before the throw have to stay in it. Most rows use the default
 * format; two other formats change one setting each.
 */
#include "EngineTestSupport.h"
#include "OrvaneEngine.h"

#include <gtest/gtest.h>

#include <clocale>
#include <list>
#include <ostream>
#include <string>
#include <typeindex>
#include <vector>

using namespace OrvaneEngine;
using namespace OrvaneEngineTest;

namespace OrvaneEngine {

/// Shows a token as Kind:"text" in failure messages.
void PrintTo(const Token& token, std::ostream* out)
{
    // Indexed by the numeric value of the token type, so the names must stand in the order of
    // TokenType: value 8, for instance, picks "Number". The numbering test below holds the enum to
    // this order; a new type needs its name here at the same position.
    static const char* const kinds[] = { "Plus", "Minus", "Multiply", "Divide", "Power",
        "LeftBracket", "RightBracket", "Semicolon", "Number", "ImaginaryUnit", "Identifier",
        "Assign", "UnitName", "UnitConversionStart", "UnitConversionEnd", "UnitConversionArrow" };
    *out << kinds[static_cast<int>(token.type)] << ':' << ::testing::PrintToString(token.text);
}

} // namespace OrvaneEngine

namespace {

using Tokens = std::vector<Token>;

// Takes the spelling the lexer should report, not a value: L"5." and L".5" stay as typed, while
// blanks inside an exponent are gone.
Token number(const wchar_t* text)
{
    return { TokenType::Number, text };
}
Token name(const wchar_t* text)
{
    return { TokenType::Identifier, text };
}
// Plain and compound assignments share one type, so the text alone tells L"+=" from L"=".
Token assign(const wchar_t* text)
{
    return { TokenType::Assign, text };
}
// A unit is one token even with a slash in it, as in L"km/h", and its type says nothing about
// whether such a unit exists.
Token unit(const wchar_t* text)
{
    return { TokenType::UnitName, text };
}
// The letter depends on the format: L"i" by default, L"j" under unitLetterJ.
Token imaginary(const wchar_t* letter)
{
    return { TokenType::ImaginaryUnit, letter };
}

const Token plus { TokenType::Plus, L"+" };
// Stands for a leading sign as well: L"a=-1" is expected as name, assign, minus, number, so the
// sign is never part of the number's text.
const Token minus { TokenType::Minus, L"-" };
const Token times { TokenType::Multiply, L"*" };
const Token divide { TokenType::Divide, L"/" };
const Token power { TokenType::Power, L"^" };
const Token leftBracket { TokenType::LeftBracket, L"(" };
const Token rightBracket { TokenType::RightBracket, L")" };
const Token semicolon { TokenType::Semicolon, L";" };
const Token conversionStart { TokenType::UnitConversionStart, L"[" };
const Token arrow { TokenType::UnitConversionArrow, L"->" };
const Token conversionEnd { TokenType::UnitConversionEnd, L"]" };

const BigComplexFormat defaultFormat {};
// Built by a lambda that is called at once, so one field can be set and the result still be const.
// The value 1 selects j; the other fields keep their defaults.
const BigComplexFormat unitLetterJ = [] {
    BigComplexFormat format;
    format.imaginaryUnit = 1;
    return format;
}();
// Changes the decimal separator alone. The unit letter stays i, which the L",5i" row relies on.
const BigComplexFormat commaSeparator = [] {
    BigComplexFormat format;
    format.decimalSeparator = BigDecimalFormat::Comma;
    return format;
}();

/// Runs a fresh lexer over the text, appending to the given tokens.
void tokenizeInto(
    const std::wstring& text, const BigComplexFormat& format, std::list<Token>& tokens)
{
    // A new lexer for each call keeps one input from influencing the next. When tokenize throws,
    // the caller's list still holds what was appended up to then.
    Lexer lexer;
    lexer.tokenize(text, format, tokens);
}

struct SequenceRow {
    std::wstring input;
    Tokens expected;
};

/// Expects each input to lex, under the format, into exactly the expected tokens.
void expectSequences(const BigComplexFormat& format, const std::vector<SequenceRow>& rows)
{
    for (const SequenceRow& row : rows) {
        SCOPED_TRACE(::testing::PrintToString(row.input));
        // Declared inside the loop because tokenize appends: a list shared by the rows would carry
        // the tokens of one into the next.
        std::list<Token> tokens;
        // A throw is recorded as a failure but does not end the row, so the comparison below still
        // shows how far the lexer came.
        EXPECT_NO_THROW(tokenizeInto(row.input, format, tokens));
        EXPECT_EQ(Tokens(tokens.begin(), tokens.end()), row.expected);
    }
}

} // namespace

TEST(Lexer, TokenTypesAreNumberedInDeclarationOrder)
{
    // PrintTo turns these values into array positions, so a type inserted in the middle would make
    // failure messages name the wrong kinds.
    const TokenType inOrder[] = { TokenType::Plus, TokenType::Minus, TokenType::Multiply,
        TokenType::Divide, TokenType::Power, TokenType::LeftBracket, TokenType::RightBracket,
        TokenType::Semicolon, TokenType::Number, TokenType::ImaginaryUnit, TokenType::Identifier,
        TokenType::Assign, TokenType::UnitName, TokenType::UnitConversionStart,
        TokenType::UnitConversionEnd, TokenType::UnitConversionArrow };
    // The bound is the length of the array above and has to grow with it.
    for (int value = 0; value < 16; ++value)
        EXPECT_EQ(static_cast<int>(inOrder[value]), value);
}

TEST(Lexer, BlankTextGivesNoTokens)
{
    // Covers empty text and six kinds of blank: space, tab, newline, carriage return, vertical tab
    // and form feed. Neither may throw or leave a token.
    expectSequences(defaultFormat, { { L"", {} }, { L" \t\n\r\v\f ", {} } });
}

TEST(Lexer, OperatorsBracketsAndSemicolonAreOneCharacterTokens)
{
    expectSequences(defaultFormat,
        { { L"(1+2)-3*4/5^6;7",
            { leftBracket, number(L"1"), plus, number(L"2"), rightBracket, minus, number(L"3"),
                times, number(L"4"), divide, number(L"5"), power, number(L"6"), semicolon,
                number(L"7") } } });
}

TEST(Lexer, CompoundAssignmentIsOneTokenOnlyWithoutABlank)
{
    // The operator and the equals sign must touch: L"a+=1" has one assign token, L"a+ =1" a plus
    // and then an assign. There is no equality operator, so L"a==5" gives two assigns. The lexer
    // does not judge the left side either, which is why L"2+=3" and L"(=" pass here.
    expectSequences(defaultFormat,
        {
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
    // A second separator ends the number and starts another, so L"1.2.3" splits into 1.2 and .3.
    // An e after a number belongs to it even across blanks: L"1 e -5" becomes the single text
    // 1e-5, whereas in L"2*e" it follows an operator and is a name. Without an e, a blank does
    // separate, so L"1 2" is two numbers.
    expectSequences(defaultFormat,
        {
            { L"12.5e-3", { number(L"12.5e-3") } },
            { L".5", { number(L".5") } },
            { L"5.", { number(L"5.") } },
            { L"1..2", { number(L"1."), number(L".2") } },
            { L"1.2.3", { number(L"1.2"), number(L".3") } },
            { L"1E+5", { number(L"1E+5") } },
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
    // The letter is the unit when it stands alone or directly after a number. A letter or digit
    // behind it makes the whole run a name, as in L"ii" and L"i2". In L"2e3i" the exponent takes
    // the 3 and leaves the i as the unit.
    expectSequences(defaultFormat,
        {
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

TEST(Lexer, FormatWithTheOtherUnitLetterMakesJTheUnit)
{
    // The roles swap completely: j follows the rules i had, and i becomes an ordinary name, so
    // L"2i" is a number and an identifier.
    expectSequences(unitLetterJ,
        {
            { L"j", { imaginary(L"j") } },
            { L"2j", { number(L"2"), imaginary(L"j") } },
            { L"2 j", { number(L"2"), imaginary(L"j") } },
            { L"j2", { name(L"j2") } },
            { L"i", { name(L"i") } },
            { L"2i", { number(L"2"), name(L"i") } },
        });
}

TEST(Lexer, FormatWithTheCommaTakesItAsTheSeparator)
{
    // With the comma taken by numbers, the semicolon is what parts arguments: L"pow(2;1,5)" holds
    // the two numbers 2 and 1,5.
    expectSequences(commaSeparator,
        {
            { L"1,5", { number(L"1,5") } },
            { L",5i", { number(L",5"), imaginary(L"i") } },
            { L"pow(2;1,5)",
                { name(L"pow"), leftBracket, number(L"2"), semicolon, number(L"1,5"),
                    rightBracket } },
        });
}

TEST(Lexer, IdentifiersStartWithALetterOrUnderscore)
{
    // Digits may follow the first character but not lead. A function name is a plain identifier
    // here, and the blank before its bracket leaves no trace.
    expectSequences(defaultFormat,
        {
            { L"_x1", { name(L"_x1") } },
            { L"_", { name(L"_") } },
            { L"a_b2+c", { name(L"a_b2"), plus, name(L"c") } },
            { L"sin (0)", { name(L"sin"), leftBracket, number(L"0"), rightBracket } },
        });
}

TEST(Lexer, LettersOutsideAsciiFormIdentifiers)
{
    // LC_CTYPE governs which wide characters the C library counts as letters. setlocale returns
    // null when the locale is not installed, and the ASSERT then ends the test before the Greek
    // and Cyrillic rows run.
    ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
    expectSequences(defaultFormat,
        {
            { L"\u03b1\u03b2\u03b3", { name(L"\u03b1\u03b2\u03b3") } },
            { L"\u0394x_1", { name(L"\u0394x_1") } },
            { L"x\u03c9", { name(L"x\u03c9") } },
            { L"2*\u0436", { number(L"2"), times, name(L"\u0436") } },
        });
}

TEST(Lexer, UnitConversionBracketIsReadAsOneGroup)
{
    // Shared by the first three rows, which differ in their blanks alone. Between the brackets a
    // slash belongs to the unit name instead of being a Divide, and L"xyz" passes because names
    // are not looked up at this stage. After the closing bracket normal reading resumes, as the
    // L"*2" row shows.
    const Tokens kmToMi = { conversionStart, unit(L"km"), arrow, unit(L"mi"), conversionEnd };
    expectSequences(defaultFormat,
        {
            { L"[km->mi]", kmToMi },
            { L"[ km -> mi ]", kmToMi },
            { L"[\tkm->\tmi\t]", kmToMi },
            { L"[km/h->m/s]",
                { conversionStart, unit(L"km/h"), arrow, unit(L"m/s"), conversionEnd } },
            { L"[xyz->abc]",
                { conversionStart, unit(L"xyz"), arrow, unit(L"abc"), conversionEnd } },
            { L"5[c->f]*2",
                { number(L"5"), conversionStart, unit(L"c"), arrow, unit(L"f"), conversionEnd,
                    times, number(L"2") } },
        });
}

TEST(Lexer, FailuresThrowTheirClassAndKeepTheTokensBefore)
{
    // The before field lists the tokens that must already be in the list when the exception leaves
    // tokenize.
    struct Row {
        std::wstring input;
        std::type_index expected;
        Tokens before;
    };
    const std::type_index unknownToken = typeid(UnknownTokenException);
    const std::type_index badNumber = typeid(IncorrectNumberException);
    const std::type_index badConversion = typeid(IncorrectUnitConversionSyntaxException);
    // An arrow exists inside conversion brackets alone: L"5->3" yields 5 and minus, then fails at
    // the >. Its two characters must touch, so L"[km- >mi]" fails after km. A unit name stops at a
    // digit or underscore, which is why L"[km2->mi]" still delivers km first. A number that turns
    // out to be incomplete is not delivered at all: L"x=2e+" leaves just x and the equals sign.
    const std::vector<Row> rows = {
        { L"#", unknownToken, {} },
        { L"1 # 2", unknownToken, { number(L"1") } },
        { L"a!", unknownToken, { name(L"a") } },
        { L"50%", unknownToken, { number(L"50") } },
        { L"1,5", unknownToken, { number(L"1") } },
        { L"2>1", unknownToken, { number(L"2") } },
        { L"2]", unknownToken, { number(L"2") } },
        { L"5->3", unknownToken, { number(L"5"), minus } },
        { L".", badNumber, {} },
        { L"2+.", badNumber, { number(L"2"), plus } },
        { L".5.1", badNumber, {} },
        { L".5.", badNumber, {} },
        { L"2e", badNumber, {} },
        { L"x=2e+", badNumber, { name(L"x"), assign(L"=") } },
        { L"2e ", badNumber, {} },
        { L"2e - ", badNumber, {} },
        { L"2 e", badNumber, {} },
        { L"[", badConversion, { conversionStart } },
        { L"[ ]", badConversion, { conversionStart } },
        { L"[->mi]", badConversion, { conversionStart } },
        { L"[km]", badConversion, { conversionStart, unit(L"km") } },
        { L"[km", badConversion, { conversionStart, unit(L"km") } },
        { L"[km -", badConversion, { conversionStart, unit(L"km") } },
        { L"[km- >mi]", badConversion, { conversionStart, unit(L"km") } },
        { L"[km2->mi]", badConversion, { conversionStart, unit(L"km") } },
        { L"[km_h->mi]", badConversion, { conversionStart, unit(L"km") } },
        { L"[km->]", badConversion, { conversionStart, unit(L"km"), arrow } },
        { L"[km->", badConversion, { conversionStart, unit(L"km"), arrow } },
        { L"1+[km->mi", badConversion,
            { number(L"1"), plus, conversionStart, unit(L"km"), arrow, unit(L"mi") } },
        { L"[km->mi m]", badConversion, { conversionStart, unit(L"km"), arrow, unit(L"mi") } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::PrintToString(row.input));
        // Lives outside the lambda so that its contents can be examined after the throw.
        std::list<Token> tokens;
        EXPECT_TRUE(
            throwsExactly(row.expected, [&] { tokenizeInto(row.input, defaultFormat, tokens); }));
        EXPECT_EQ(Tokens(tokens.begin(), tokens.end()), row.before);
    }
}

TEST(Lexer, SeparatorOfTheOtherFormatIsAnUnknownToken)
{
    // Mirror image of the L"1,5" row above: under the comma format the 1 is delivered and the
    // point is what fails.
    std::list<Token> tokens;
    EXPECT_TRUE(throwsExactly(
        typeid(UnknownTokenException), [&] { tokenizeInto(L"1.5", commaSeparator, tokens); }));
    EXPECT_EQ(Tokens(tokens.begin(), tokens.end()), Tokens { number(L"1") });
}

TEST(Lexer, AppendsToTheTokensAlreadyInTheList)
{
    // The list starts with a token because expectSequences, which always passes an empty list,
    // could not notice a tokenize that clears it first.
    std::list<Token> tokens = { name(L"old") };
    tokenizeInto(L"2*x", defaultFormat, tokens);
    EXPECT_EQ(Tokens(tokens.begin(), tokens.end()),
        (Tokens { name(L"old"), number(L"2"), times, name(L"x") }));
}
