/*
 * Checks square root, exponential, logarithm and power against fixed values, expected exception
 * types, one exact tie and an independent decimal library. For the last, the helpers turn a
 * BigDecimal into text, the text into a decNumber, run the library function and take the result
 * back the same way. Each helper call works on its own decContext, whose status flags gather
 * errors from every step until fromLibrary inspects them.
 */
#include "PowersAndLogarithms.h"
#include "Constants.h"

#include "EngineExceptions.h"
#include "EngineTestSupport.h"

#include <gtest/gtest.h>

#include <decNumber.h>

#include <functional>
#include <random>
#include <string>
#include <typeindex>
#include <vector>

using namespace OrvaneEngine;
using namespace OrvaneEngineTest;

namespace {

// Asks toString for all 136 digits. Without it the text is cut to 50 digits, and the library would
// be given a different argument from the function under test.
const BigDecimalFormat fullPrecision { .precision = BigDecimal::workingPrecision };

// The decimal library's own square root, exponential, logarithm and power at
// 136 digits, half-up, as an independent check of MPFR's: its numbers are
// read from and written back to the text of the decimals, and it may report
// no error.

decNumber libraryNumber(const BigDecimal& x, decContext& context)
{
    // A plain decNumber has room for DECNUMDIGITS digits, fixed at compile time, which must
    // therefore be at least 136. A text the library cannot read raises a flag in the context
    // rather than an error here.
    decNumber number;
    decNumberFromString(&number, x.toString(fullPrecision).c_str(), &context);
    return number;
}

// Status flags stay set once raised, so this one check covers reading the arguments as well as the
// calculation. DEC_Errors leaves out the inexact and rounded flags, which irrational results raise
// as a matter of course. An ASSERT cannot be used in a function that returns a value.
BigDecimal fromLibrary(const decNumber& number, const decContext& context)
{
    EXPECT_EQ(context.status & DEC_Errors, 0u) << "the decimal library reports an error";
    // decNumberToString needs room for the digits plus 14 characters for sign, point, exponent and
    // terminator. The constructor reads c_str() up to the first null, so unused padding does no
    // harm.
    std::string text(BigDecimal::workingPrecision + 14, '\0');
    decNumberToString(&number, text.data());
    return BigDecimal(text.c_str());
}

using LibraryFunction = decNumber* (*)(decNumber*, const decNumber*, decContext*);

BigDecimal byLibrary(LibraryFunction function, const BigDecimal& x)
{
    decContext context = BigDecimal::libraryContext();
    const decNumber argument = libraryNumber(x, context);
    decNumber result;
    function(&result, &argument, &context);
    return fromLibrary(result, context);
}

// Power needs its own helper because its second operand does not fit LibraryFunction.
BigDecimal libraryPower(const BigDecimal& x, const BigDecimal& y)
{
    decContext context = BigDecimal::libraryContext();
    const decNumber base = libraryNumber(x, context);
    const decNumber exponent = libraryNumber(y, context);
    decNumber result;
    decNumberPower(&result, &base, &exponent, &context);
    return fromLibrary(result, context);
}

} // namespace

// Results are compared as text of at most 50 digits, so the rows also fix the printed form:
// sqrt(4) must print 2 without trailing zeros. In exp(ln(10)) the inner logarithm is already
// rounded, but that error lies far beyond the digits shown. Zero to the power zero is defined as
// 1, whatever the signs of the zeros.
TEST(PowersAndLogarithms, SquareRootExponentialLogarithmAndPowerValues)
{
    const std::vector<DecimalCallRow> rows = {
        { "sqrt(0)", [] { return sqrt(BigDecimal()); }, "0" },
        { "sqrt(4)", [] { return sqrt("4"_dec); }, "2" },
        { "sqrt(0.25)", [] { return sqrt("0.25"_dec); }, "0.5" },
        { "sqrt(2)", [] { return sqrt("2"_dec); },
            "1.4142135623730950488016887242096980785696718753769" },
        { "sqrt(1E-100)", [] { return sqrt("1E-100"_dec); }, "1E-50" },
        { "exp(0)", [] { return exp(BigDecimal()); }, "1" },
        { "exp(-1)", [] { return exp("-1"_dec); },
            "0.36787944117144232159552377016146086744581113103177" },
        { "exp(ln(10))", [] { return exp(ln("10"_dec)); }, "10" },
        { "ln(1)", [] { return ln("1"_dec); }, "0" },
        { "ln(2)", [] { return ln("2"_dec); },
            "0.69314718055994530941723212145817656807550013436026" },
        { "ln(10)", [] { return ln("10"_dec); },
            "2.3025850929940456840179914546843642076011014886288" },
        { "ln(e)", [] { return ln(e()); }, "1" },
        { "pow(0, 0)", [] { return pow(BigDecimal(), BigDecimal()); }, "1" },
        { "pow(-0, -0)", [] { return pow("-0"_dec, "-0"_dec); }, "1" },
        { "pow(0, 2)", [] { return pow(BigDecimal(), "2"_dec); }, "0" },
        { "pow(-2, 3)", [] { return pow("-2"_dec, "3"_dec); }, "-8" },
        { "pow(2, 10)", [] { return pow("2"_dec, "10"_dec); }, "1024" },
        { "pow(10, -3)", [] { return pow("10"_dec, "-3"_dec); }, "0.001" },
        { "pow(4, -0.5)", [] { return pow("4"_dec, "-0.5"_dec); }, "0.5" },
        { "pow(2, 0.5)", [] { return pow("2"_dec, "0.5"_dec); },
            "1.4142135623730950488016887242096980785696718753769" },
    };
    for (const DecimalCallRow& row : rows)
        EXPECT_EQ(row.compute().toString(), row.expected) << row.call;
}

// A third rounded to 136 digits is just a fraction, so -8 has no real power there, although its
// cube root is -2. exp(2400000) is about 10^1042306, beyond the largest exponent of 999999, and
// its reciprocal must raise an underflow instead of turning into 0.
TEST(PowersAndLogarithms, DomainAndRangeErrorsThrowTheirOwnClass)
{
    expectFailures({
        { "sqrt(-1)", [] { sqrt("-1"_dec); }, typeid(InvalidSqrtArgumentException) },
        { "ln(0)", [] { ln(BigDecimal()); }, typeid(InvalidLogArgumentException) },
        { "ln(-0)", [] { ln("-0"_dec); }, typeid(InvalidLogArgumentException) },
        { "ln(-1)", [] { ln("-1"_dec); }, typeid(InvalidLogArgumentException) },
        { "pow(0, -1)", [] { pow(BigDecimal(), "-1"_dec); }, typeid(InvalidPowArgumentException) },
        // The library could give -0.5; the domain check comes first.
        { "pow(-2, -1)", [] { pow("-2"_dec, "-1"_dec); }, typeid(InvalidPowArgumentException) },
        { "pow(-8, 1/3)", [] { pow("-8"_dec, BigDecimal(1u) / BigDecimal(3u)); },
            typeid(ArithmeticException) },
        { "pow(10, 1000000)", [] { pow("10"_dec, "1000000"_dec); }, typeid(OverflowException) },
        { "exp(2400000)", [] { exp("2400000"_dec); }, typeid(OverflowException) },
        { "exp(-2400000)", [] { exp("-2400000"_dec); }, typeid(UnderflowException) },
    });
}

// The exact digits end in 0625. Dropping the final 5 half-up gives the 063 expected here, where
// rounding half to even would leave 062.
TEST(PowersAndLogarithms, AnExactTieRoundsHalfUp)
{
    // 1.5^116 = 15^116 / 10^116 has 137 digits, the last a 5: the decimal
    // library cannot hold it exactly, and no binary precision settles it.
    EXPECT_EQ(pow("1.5"_dec, "116"_dec).toString(fullPrecision),
        "267045983563077972399.7416035552983338525078678868189276485655949787449623781528348"
        "822076442874249441183920339426549617201089859008789063");
}

TEST(PowersAndLogarithms, AgreeWithTheDecimalLibraryAtAll136Digits)
{
    // The decimal library's own exp, power and square root are correctly
    // rounded too, by another method: an independent check on random
    // arguments. Its ln is off by one unit in the 136th digit on about one
    // argument in fifty (mpmath sides with MPFR on those), so it is held to that.
    const auto withinOneUnit = [](const BigDecimal& actual, const BigDecimal& library) {
        // One unit in the last of 136 digits: for a library result of 3.9 the adjusted exponent is
        // 0, and the unit is 1E-135.
        const BigDecimal unit = BigDecimal(1u).scaledByPowerOfTen(
            library.adjustedExponent() - (BigDecimal::workingPrecision - 1));
        return abs(actual - library).compare(unit) <= 0;
    };
    // The fixed seed gives the same arguments on each run. The digits come straight from the
    // generator because its sequence is laid down by the C++ standard, while that of
    // uniform_int_distribution differs between implementations.
    std::mt19937_64 random(136);
    const auto number = [&random](int integerDigits, int fractionDigits) {
        std::string text;
        for (int k = 0; k < integerDigits + fractionDigits; ++k) {
            if (k == integerDigits)
                text += '.';
            text += static_cast<char>('0' + random() % 10);
        }
        return BigDecimal(text.c_str());
    };
    for (int k = 0; k < 100; ++k) {
        // Adding 1 keeps the base between 1 and 11, so it is valid for any exponent. With y below
        // 100 the power stays under 11^100, about 1.4E+104, far from overflow. Separate statements
        // also fix the order of the random draws.
        const BigDecimal x = number(1, 40) + BigDecimal(1u);
        const BigDecimal y = number(2, 30);
        const BigDecimal negative = -number(2, 50);
        EXPECT_TRUE(equalValues(exp(y), byLibrary(decNumberExp, y))) << "exp " << y.toString();
        EXPECT_TRUE(equalValues(exp(negative), byLibrary(decNumberExp, negative)))
            << "exp " << negative.toString();
        EXPECT_TRUE(withinOneUnit(ln(y), byLibrary(decNumberLn, y))) << "ln " << y.toString();
        EXPECT_TRUE(equalValues(sqrt(y), byLibrary(decNumberSquareRoot, y)))
            << "sqrt " << y.toString();
        EXPECT_TRUE(equalValues(pow(x, y), libraryPower(x, y)))
            << "pow " << x.toString() << " " << y.toString();
    }
}
