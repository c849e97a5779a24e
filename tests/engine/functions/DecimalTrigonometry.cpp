/*
 * Checks the decimal sine, cosine and inverse functions against known digits, and at the limits of
 * their range and domain. Most tests loop over rows or argument texts and name the failing call in
 * the message. Two of them belong together: one requires rounding remainders at multiples of pi/2
 * to become exact zeros, the other requires genuinely small results to survive. The remaining
 * tests cover argument reduction, exception classes, and round trips between functions and their
 * inverses.
 */
#include "DecimalTrigonometry.h"

#include "Constants.h"
#include "EngineExceptions.h"
#include "EngineTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <typeindex>
#include <vector>

using namespace OrvaneEngine;
using namespace OrvaneEngineTest;

namespace {

const char* const sinOfOne = "0.84147098480789650665250232163029899962256306079837";
const char* const piAt50Digits = "3.1415926535897932384626433832795028841971693993751";

BigDecimal halfPi()
{
    return pi() / BigDecimal(2u);
}

} // namespace

TEST(DecimalTrigonometry, KnownValuesAt50Digits)
{
    struct Row {
        const char* call;
        std::function<BigDecimal()> compute;
        std::string expected;
    };
    // Texts may show fewer than 50 digits because toString drops trailing zeros: pi/3 ends in
    // ...1331250 at 50 digits and is expected as ...133125. For sin(1E-40) the cubic term is only
    // about 1.7E-121, so the result rounds back to 1E-40.
    const std::vector<Row> rows = {
        { "sin(0)", [] { return sin(BigDecimal()); }, "0" },
        { "cos(0)", [] { return cos(BigDecimal()); }, "1" },
        { "sin(pi/6)", [] { return sin(pi() / BigDecimal(6u)); }, "0.5" },
        { "cos(pi)", [] { return cos(pi()); }, "-1" },
        { "sin(1)", [] { return sin("1"_dec); }, sinOfOne },
        { "sin(-1)", [] { return sin("-1"_dec); }, std::string("-") + sinOfOne },
        { "cos(1)", [] { return cos("1"_dec); },
            "0.54030230586813971740093660744297660373231042061792" },
        { "sin(1E-40)", [] { return sin("1E-40"_dec); }, "1E-40" },
        { "sin(1E-50)", [] { return sin("1E-50"_dec); }, "1E-50" },
        { "arctan(0)", [] { return arctan(BigDecimal()); }, "0" },
        { "arctan(1)", [] { return arctan("1"_dec); },
            "0.78539816339744830961566084581987572104929234984378" },
        { "arctan(0.5)", [] { return arctan("0.5"_dec); },
            "0.46364760900080611621425623146121440202853705428612" },
        { "arctan(-7)", [] { return arctan("-7"_dec); },
            "-1.4288992721907326964184700745371983590908029409591" },
        { "arctan(1E+6)", [] { return arctan("1E+6"_dec); },
            "1.570795326794896619564655024972884775431918175878" },
        { "arcsin(0.5)", [] { return arcsin("0.5"_dec); },
            "0.52359877559829887307710723054658381403286156656252" },
        { "arcsin(-0.5)", [] { return arcsin("-0.5"_dec); },
            "-0.52359877559829887307710723054658381403286156656252" },
        { "arccos(0.5)", [] { return arccos("0.5"_dec); },
            "1.047197551196597746154214461093167628065723133125" },
        { "arccos(-1)", [] { return arccos("-1"_dec); }, piAt50Digits },
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.compute().toString(), row.expected) << row.call;
}

// The computed pi is rounded, so the sine of it is a tiny remainder and not zero. For sin(pi) the
// bound |x| * 1E-134 is about 3.1E-134, above the error of a pi held to 136 digits, so the
// remainder becomes zero.
TEST(DecimalTrigonometry, SineAndCosineOfMultiplesOfPiSnapToExactZero)
{
    struct Row {
        const char* call;
        std::function<BigDecimal()> compute;
    };
    const std::vector<Row> rows = {
        { "sin(pi)", [] { return sin(pi()); } },
        { "sin(-pi)", [] { return sin(-pi()); } },
        { "cos(pi/2)", [] { return cos(halfPi()); } },
        { "cos(-pi/2)", [] { return cos(-halfPi()); } },
        { "cos(3pi/2)", [] { return cos(halfPi() * BigDecimal(3u)); } },
        { "arccos(1)", [] { return arccos("1"_dec); } },
    };
    for (const Row& row : rows) {
        const BigDecimal result = row.compute();
        // On failure the message prints 136 digits, which shows the size of the remainder that was
        // not removed.
        EXPECT_TRUE(result.isZero())
            << row.call << " gave " << result.toString({ .precision = 136 });
    }
}

TEST(DecimalTrigonometry, SmallResultsKeepTheirValue)
{
    // Below min(1E-50, |x| * 1E-134) only: a small argument keeps its small sine.
    struct Row {
        const char* call;
        std::function<BigDecimal()> compute;
        const char* expected;
    };
    // The bound shrinks with the argument: for sin(1E-60) it is 1E-194, so the result stays. For
    // cos(pi/2 + 1E-60) it is about 1.6E-134, again far below the 1E-60 to be kept. An absolute
    // bound of 1E-50 alone would turn these sines and this cosine into zero.
    const std::vector<Row> rows = {
        { "sin(1E-51)", [] { return sin("1E-51"_dec); }, "1E-51" },
        { "sin(1E-60)", [] { return sin("1E-60"_dec); }, "1E-60" },
        { "sin(-1E-300)", [] { return sin("-1E-300"_dec); }, "-1E-300" },
        { "cos(pi/2 + 1E-60)", [] { return cos(halfPi() + "1E-60"_dec); }, "-1E-60" },
        // Results in range are values, however far the argument is from 1.
        { "sin(1E-600000)", [] { return sin("1E-600000"_dec); }, "1E-600000" },
        { "arctan(1E+500000)", [] { return arctan("1E+500000"_dec); },
            "1.5707963267948966192313216916397514420985846996876" },
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.compute().toString(), row.expected) << row.call;
}

TEST(DecimalTrigonometry, ResultsAboveTheSnapKeepAll136Digits)
{
    // Asks for 120 digits, so that errors which the 50-digit texts of the other tests would round
    // away become visible.
    EXPECT_EQ(sin("1"_dec).toString({ .precision = 120 }),
        "0.84147098480789650665250232163029899962256306079837106567275170999191040439123966"
        "8948639743543052695854349037907920674293");
}

// Uses equalValues and not a 50-digit text, because the end points have to agree with the halved
// pi in value.
TEST(DecimalTrigonometry, ArcsinOfOneIsExactlyHalfPi)
{
    EXPECT_TRUE(equalValues(arcsin("1"_dec), halfPi()));
    EXPECT_TRUE(equalValues(arcsin("-1"_dec), (-pi()) / BigDecimal(2u)));
}

// Dividing 1E+136 by 2 pi gives about 1.6E+135, a whole part of 136 digits; 1E+137 gives 137
// digits, more than the working precision holds. At 1E+136 only the range of the sine is checked,
// since an error in the last digit of pi, multiplied by that many turns, can shift the whole
// angle.
TEST(DecimalTrigonometry, ReductionWorksUpToAbout6E136)
{
    const BigDecimal large = sin("1E+136"_dec);
    EXPECT_LE(abs(large).compare(BigDecimal(1u)), 0) << large.toString();
    for (const char* text : { "1E+137", "-1E+137" }) {
        const BigDecimal x(text);
        EXPECT_TRUE(throwsExactly(typeid(DivisionImpossibleException), [&] { sin(x); }))
            << "sin(" << text << ")";
        EXPECT_TRUE(throwsExactly(typeid(DivisionImpossibleException), [&] { cos(x); }))
            << "cos(" << text << ")";
    }
}

TEST(DecimalTrigonometry, DomainAndRangeErrorsThrowTheirOwnClass)
{
    struct Row {
        const char* call;
        std::function<void()> compute;
        // Held as a type_index because the expected class varies by row at run time, whereas
        // EXPECT_THROW needs it as a compile-time type.
        std::type_index expected;
    };
    const std::vector<Row> rows = {
        { "arcsin(1.0000001)", [] { arcsin("1.0000001"_dec); },
            typeid(InvalidArcSinArgumentException) },
        { "arcsin(-2)", [] { arcsin("-2"_dec); }, typeid(InvalidArcSinArgumentException) },
        { "arccos(-1.5)", [] { arccos("-1.5"_dec); }, typeid(InvalidArcCosArgumentException) },
        { "arccos(1.0000001)", [] { arccos("1.0000001"_dec); },
            typeid(InvalidArcCosArgumentException) },
    };
    for (const Row& row : rows)
        EXPECT_TRUE(throwsExactly(row.expected, row.compute)) << row.call;
}

// The identity holds for any angle, so an error that shifts the reduced angle of both functions
// equally would not show here. It tests that sine and cosine fit together, from 0.1 up to 1E+20.
TEST(DecimalTrigonometry, SineSquaredPlusCosineSquaredIsOne)
{
    for (const char* text : { "0.1", "1", "2", "3", "-4.5", "10", "100", "1E+20" }) {
        const BigDecimal x(text);
        const BigDecimal sine = sin(x);
        const BigDecimal cosine = cos(x);
        EXPECT_EQ((sine * sine + cosine * cosine).toString(), "1") << "x = " << text;
    }
}

TEST(DecimalTrigonometry, InverseFunctionsUndoSineAndCosine)
{
    // Arguments have to lie in the principal range, here -pi/2 to pi/2 and for arccos 0 to pi: 1.5
    // and 3 fit, but arcsin(sin(2)) would give pi - 2. They also have to be spelled as toString
    // writes them, since the input text is itself the expected value.
    for (const char* text : { "0.3", "-0.7", "1.5", "1E-20" })
        EXPECT_EQ(arcsin(sin(BigDecimal(text))).toString(), text) << "arcsin(sin(" << text << "))";
    for (const char* text : { "0.001", "0.3", "2", "3" })
        EXPECT_EQ(arccos(cos(BigDecimal(text))).toString(), text) << "arccos(cos(" << text << "))";
}

TEST(DecimalTrigonometry, InverseFunctionsRecoverPi)
{
    EXPECT_EQ((arctan("1"_dec) * BigDecimal(4u)).toString(), piAt50Digits);
    EXPECT_EQ((arcsin("0.5"_dec) * BigDecimal(6u)).toString(), piAt50Digits);
}
