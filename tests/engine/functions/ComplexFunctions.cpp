/*
 * Checks the engine's complex functions in four ways: against the decimal functions on real input,
 * against known digit strings, through identities at non-real points, and by the exception each
 * pole or domain error raises. Tables of rows hold the calls as callables, so nothing is computed
 * until a loop or helper runs the row under its own trace label. The helpers for text, closeness
 * and exceptions are shared by several tests. The identity table feeds a parameterised suite,
 * which yields a separately named test per identity. Comparisons are by 50-digit text, by absolute
 * tolerance or by full value, depending on how exact a result has to be.
 */
#include "OrvaneEngine.h"

#include "EngineTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

using namespace OrvaneEngine;
using namespace OrvaneEngineTest;

// Expected digits are the known values of the constants and functions
// involved (sinh(1), cosh(1), sqrt(3), pi/2, ...), rounded half-up to the 50
// significant digits that toString writes.

namespace {

// Bare magnitudes: rows add a leading minus or a trailing i themselves, so one constant serves for
// example arg(i), arg(-i) and ln(i). Rounding matters in the last digit: pi/2 goes on
// ...99687552..., so halfPiText ends in 6876 and not 6875.
const char* const piText = "3.1415926535897932384626433832795028841971693993751";
const char* const halfPiText = "1.5707963267948966192313216916397514420985846996876";
const char* const quarterPiText = "0.78539816339744830961566084581987572104929234984378";
const char* const sinh1Text = "1.1752011936438014568823818505956008151557179813341";
const char* const cosh1Text = "1.5430806348152437784779056207570616826015291123659";
const char* const sin1Text = "0.84147098480789650665250232163029899962256306079837";
const char* const cos1Text = "0.54030230586813971740093660744297660373231042061792";
const char* const tanh1Text = "0.76159415595576488811945828260479359041276859725794";
const char* const arccosh2Text = "1.3169578969248167086250463473079684440269819714675";
const char* const arctanhHalfText = "0.54930614433405484569762261846126285232374527891137";

const BigComplex minusI = cx("0", "-1");

/// Expects each part of actual to lie within 1E-48 of that of expected:
/// agreement to about 50 significant digits for values of order one.
void expectClose(const BigComplex& actual, const BigComplex& expected)
{
    // The tolerance is absolute, not relative. A result near 1E-48 would pass with hardly a
    // correct digit, and one near 1E+10 would need almost 60 matching digits.
    const BigDecimal tolerance("1E-48");
    // The parts are checked separately, so a failure shows which of them is off. A difference of
    // exactly 1E-48 still passes.
    EXPECT_LE(abs(actual.re - expected.re).compare(tolerance), 0)
        << actual.toString() << " vs " << expected.toString();
    EXPECT_LE(abs(actual.im - expected.im).compare(tolerance), 0)
        << actual.toString() << " vs " << expected.toString();
}

/// Writes the text of a purely imaginary value with the given magnitude.
std::string imaginary(const char* magnitude)
{
    // The conversion to std::string is needed because a character pointer and a literal cannot be
    // added. The caller supplies any sign, as in "-" + imaginary(arccosh2Text) for arccos(2).
    return std::string(magnitude) + "i";
}

// One table row. The call is stored and not its result, so that an exception surfaces inside the
// checking loop, under the row's label, instead of while the table is being built.
struct ValueRow {
    const char* label;
    std::function<BigComplex()> call;
    std::string expected;
};

/// Evaluates each row and compares its 50-digit text with the expected one.
void expectTexts(const std::vector<ValueRow>& rows)
{
    for (const ValueRow& row : rows) {
        SCOPED_TRACE(row.label);
        // Starts afresh for each row, so a call that throws cannot leave the previous row's result
        // to be compared.
        BigComplex value;
        // A throw is recorded as a failure and the loop goes on with the default value. For rows
        // that expect "0" this line is the one that notices the throw, because the text comparison
        // after it then matches.
        EXPECT_NO_THROW(value = row.call());
        EXPECT_EQ(value.toString(), row.expected);
    }
}

// Like ValueRow but with no expected value: the exception class is the template argument of
// expectEachThrows, so all rows of one list share it.
struct FailingRow {
    const char* label;
    std::function<BigComplex()> call;
};

/// Expects every row to throw exactly the given exception class.
template <typename Exception> void expectEachThrows(const std::vector<FailingRow>& rows)
{
    for (const FailingRow& row : rows) {
        SCOPED_TRACE(row.label);
        EXPECT_THROW(row.call(), Exception);
    }
}

} // namespace

// On real input inside the domain the complex overload has to return the decimal overload's value
// with an exactly zero imaginary part. Rows with an imaginary part of -0 check that a negative
// zero still counts as real. The end points 1 and -1 of arcsin are included, with pi/2 and -pi/2
// as their values.
TEST(ComplexFunctions, RealArgumentsInsideTheDomainTakeTheDecimalFunction)
{
    struct Row {
        const char* label;
        std::function<BigComplex()> complexCall;
        std::function<BigDecimal()> decimalCall;
    };
    // The sqrt row captures this by reference, so it has to be declared before the table and
    // outlive the loop. That row also ties the complex sqrt of a real number to the decimal pow
    // with exponent 0.5.
    const BigDecimal half("0.5");
    const std::vector<Row> rows = {
        { "exp(1.5)", [] { return exp(cx("1.5")); }, [] { return exp(BigDecimal("1.5")); } },
        { "exp(-1)", [] { return exp(cx("-1", "-0")); }, [] { return exp(BigDecimal("-1")); } },
        { "ln(2)", [] { return ln(cx("2")); }, [] { return ln(BigDecimal(2u)); } },
        { "sqrt(2)", [] { return sqrt(cx("2")); }, [&] { return pow(BigDecimal(2u), half); } },
        { "pow(1.5, 2.5)", [] { return pow(cx("1.5"), cx("2.5")); },
            [] { return pow(BigDecimal("1.5"), BigDecimal("2.5")); } },
        { "sin(1)", [] { return sin(cx("1")); }, [] { return sin(BigDecimal(1u)); } },
        { "sin(1-0i)", [] { return sin(cx("1", "-0")); }, [] { return sin(BigDecimal(1u)); } },
        { "cos(-2.5)", [] { return cos(cx("-2.5")); }, [] { return cos(BigDecimal("-2.5")); } },
        { "arcsin(0.5)", [] { return arcsin(cx("0.5")); },
            [] { return arcsin(BigDecimal("0.5")); } },
        { "arcsin(1)", [] { return arcsin(cx("1")); }, [] { return pi() / BigDecimal(2u); } },
        { "arcsin(-1)", [] { return arcsin(cx("-1")); }, [] { return -pi() / BigDecimal(2u); } },
        { "arccos(-0.5)", [] { return arccos(cx("-0.5")); },
            [] { return arccos(BigDecimal("-0.5")); } },
        { "arccos(1)", [] { return arccos(cx("1")); }, [] { return arccos(BigDecimal(1u)); } },
        { "arctan(-7)", [] { return arctan(cx("-7")); }, [] { return arctan(BigDecimal("-7")); } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        const BigComplex value = row.complexCall();
        EXPECT_TRUE(value.im.isZero()) << value.toString();
        // Compares the values and not their 50-digit texts, so a difference in a late working
        // digit fails here even where both would print the same.
        EXPECT_EQ(value.re.compare(row.decimalCall()), 0) << value.toString();
    }
}

// Here norm is the squared modulus: 1+1i gives 1 + 1 = 2 and -3 gives 9. On the negative real axis
// arg is +pi whichever sign the zero imaginary part has, so -1-0i does not flip to -pi, while
// -1-i, truly below the axis, gives -3pi/4.
TEST(ComplexFunctions, ModulusArgumentAndFactorial)
{
    struct Row {
        const char* label;
        std::function<BigDecimal()> call;
        std::string expected;
    };
    // Expected texts follow toString's form, which drops trailing zeros: 25! is
    // 15511210043330985984 followed by six zeros and is written 1.5511210043330985984E+25.
    const std::vector<Row> rows = {
        { "abs(3+4i)", [] { return abs(cx("3", "4")); }, "5" },
        { "norm(-3)", [] { return norm(cx("-3")); }, "9" },
        { "norm(1+1i)", [] { return norm(cx("1", "1")); }, "2" },
        { "abs(-2.5i)", [] { return abs(cx("0", "-2.5")); }, "2.5" },
        { "abs(0)", [] { return abs(BigComplex()); }, "0" },
        { "arg(-1)", [] { return arg(cx("-1")); }, piText },
        { "arg(-1-0i)", [] { return arg(cx("-1", "-0")); }, piText },
        { "arg(5)", [] { return arg(cx("5")); }, "0" },
        { "arg(i)", [] { return arg(imaginaryOne); }, halfPiText },
        { "arg(-i)", [] { return arg(minusI); }, std::string("-") + halfPiText },
        { "arg(1+i)", [] { return arg(cx("1", "1")); }, quarterPiText },
        { "arg(-1-i)", [] { return arg(cx("-1", "-1")); },
            "-2.3561944901923449288469825374596271631478770495313" },
        { "factorial(0)", [] { return factorial(BigComplex()); }, "1" },
        { "factorial(5)", [] { return factorial(cx("5")); }, "120" },
        { "factorial(25)", [] { return factorial(cx("25", "-0")); }, "1.5511210043330985984E+25" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        BigDecimal value;
        EXPECT_NO_THROW(value = row.call());
        EXPECT_EQ(value.toString(), row.expected);
    }
}

// Logarithms of negative numbers get the imaginary part pi divided by ln of the base: log2(-8) is
// 3 + i pi/ln 2, about 4.53i, and log10(-100) is 2 + i pi/ln 10, about 1.36i. A part that is zero
// is left out of the text, whereas a coefficient of one is written, hence "1i" and not "i". For
// exp(pi i) to read "-1", no imaginary remainder from the rounded pi may be left over.
TEST(ComplexFunctions, KnownValuesOfExponentialsAndLogarithms)
{
    expectTexts({
        { "exp(0)", [] { return exp(BigComplex()); }, "1" },
        { "exp(pi i)", [] { return exp(BigComplex(BigDecimal(), pi())); }, "-1" },
        { "ln(-1)", [] { return ln(cx("-1")); }, imaginary(piText) },
        { "ln(i)", [] { return ln(imaginaryOne); }, imaginary(halfPiText) },
        { "log2(-8)", [] { return log2(cx("-8")); },
            "3+4.5323601418271938096276829457166668101718614677238i" },
        { "log10(-100)", [] { return log10(cx("-100")); },
            "2+1.3643763538418413474857836254313557702101274837239i" },
        { "sqrt(4)", [] { return sqrt(cx("4")); }, "2" },
        { "sqrt(-4)", [] { return sqrt(cx("-4")); }, "2i" },
        { "sqrt(-1)", [] { return sqrt(cx("-1")); }, "1i" },
        { "sqrt(2i)", [] { return sqrt(cx("0", "2")); }, "1+1i" },
    });
}

TEST(ComplexFunctions, LogarithmsNextToTheUnitCircleKeepEveryDigitOfTheirRealPart)
{
    // ln|z| cancels there; mpmath at 500 digits, rounded half-up to 136.
    struct Row {
        // A plain function pointer type selects the BigComplex overload of a name such as ln,
        // which also has a decimal overload. A std::function could not be initialised from the
        // overloaded name.
        BigComplex (*function)(const BigComplex&);
        BigComplex z;
        BigComplex expected;
    };
    // In the third row the squared modulus is 0.36 + 0.64 + 1.6E-31 + 1E-62, so ln|z| is half of
    // about 1.6E-31, the expected 7.99...E-32. Rounding the squared modulus to the working digits
    // before taking the logarithm would lose about 31 of them. The other rows put z close to 1 or
    // -1, on either side of the circle, and cover log10 and log2 as well.
    const std::vector<Row> rows = {
        { ln, cx("0.999999999999999999999999999999999995", "-9.99E-42"),
            cx("-5."
               "00000000000000000000000000000000001249999999995009995000000000000000004166666666616"
               "7666166666666666666666822916666662924162916669156682E-36",
                "-9."
                "9900000000000000000000000000000000499500000000000000000000000000000002497499999996"
                "67665667000000000000001248749999995014985005E-42") },
        { ln, cx("-1.0000000000000000000001", "1E-30"),
            cx("9."
               "99999999999999999999950000000000000005000003333333333333332333333083333333333333483"
               "3333533333333308333133333316666666676666691666668095E-23",
                "3."
                "1415926535897932384626433832785028841971693993751059209749445923078164062762089986"
                "28034825675451401315481419846515639880427177942883936") },
        { ln, cx("0.6", "0.8000000000000000000000000000001"),
            cx("7."
               "99999999999999999999999999999985999999999999999999999999999998826666666666666666666"
               "6666666668774666666666666666666666666666467242666667E-32",
                "0."
                "9272952180016122324285124629224888040570741085722405276218661726403957283314834106"
                "012005679700877851130597045023816750270116229232500223") },
        { log10, cx("0.999999999999999999999999999999999995", "-9.99E-42"),
            cx("-2."
               "17147240951625913825564459458302541690066605278730935984968404092450407720953531917"
               "3991952993452453902450440019926375037842829434120937E-36",
                "-4."
                "3386018742134857582347778999768847938140354590460577866572827937114118146667963346"
                "30915210208449367587464193749036013361628218871028563E-42") },
        { log2, cx("-0.99999999999", "1E-20"),
            cx("-1."
               "44269504089617688256441758786617494508107188424817046497229705855391919082209663378"
               "6430781405386642212369020964409279227643141447535217E-11",
                "4."
                "5323601418271938096132559953076329065941718818779997669532926111250908276175648996"
                "40987939173720229106188435121410384258290198611859467") },
    };
    BigComplexFormat allDigits;
    allDigits.precision = BigDecimal::workingPrecision;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.z.toString(allDigits));
        EXPECT_TRUE(sameComplex(row.function(row.z), row.expected));
    }
}

// An imaginary argument swaps the two families, so the constants are used twice: sin(i) = i
// sinh(1), cos(i) = cosh(1), sinh(i) = i sin(1). For 1+i both families meet: the real part is
// sin(1)cosh(1), about 0.8415 * 1.5431 = 1.2985, and the imaginary part is cos(1)sinh(1), about
// 0.6350.
TEST(ComplexFunctions, KnownValuesOfCircularAndHyperbolicFunctions)
{
    const BigComplex onePlusI = cx("1", "1");
    expectTexts({
        { "sin(i)", [] { return sin(imaginaryOne); }, imaginary(sinh1Text) },
        { "cos(i)", [] { return cos(imaginaryOne); }, cosh1Text },
        { "tan(i)", [] { return tan(imaginaryOne); }, imaginary(tanh1Text) },
        { "sinh(i)", [] { return sinh(imaginaryOne); }, imaginary(sin1Text) },
        { "cosh(i)", [] { return cosh(imaginaryOne); }, cos1Text },
        { "sin(1+i)", [&] { return sin(onePlusI); },
            "1.2984575814159772948260423658078156203134365616352"
            "+0.63496391478473610825508220299150978151708195141938i" },
        { "tan(0)", [] { return tan(BigComplex()); }, "0" },
        { "tan(1)", [] { return tan(cx("1")); },
            "1.5574077246549022305069748074583601730872507723815" },
        { "sinh(1)", [] { return sinh(cx("1")); }, sinh1Text },
        { "cosh(1)", [] { return cosh(cx("1")); }, cosh1Text },
        { "tanh(1)", [] { return tanh(cx("1")); }, tanh1Text },
        { "coth(1)", [] { return coth(cx("1")); },
            "1.3130352854993313036361612469308478329120139412405" },
        { "arcsinh(1)", [] { return arcsinh(cx("1")); },
            "0.88137358701954302523260932497979230902816032826164" },
        { "arccosh(2)", [] { return arccosh(cx("2")); }, arccosh2Text },
        { "arctanh(0.5)", [] { return arctanh(cx("0.5")); }, arctanhHalfText },
        // Outside [-1, 1] the inverse sine and cosine leave the real line:
        // arcsin(2) = pi/2 + i ln(2 + sqrt 3), arccos(2) = -i ln(2 + sqrt 3).
        { "arcsin(2)", [] { return arcsin(cx("2")); },
            std::string(halfPiText) + "+" + imaginary(arccosh2Text) },
        { "arccos(2)", [] { return arccos(cx("2")); }, "-" + imaginary(arccosh2Text) },
    });
}

// Demands a true zero in one part, where a remainder in the last working digits would make the
// value count as non-real. The rows with modulus 1 rest on exact decimal sums: 0.36 + 0.64 = 1 and
// 0.0784 + 0.9216 = 1, so the logarithm has no real part. For 0.5, which is below 1, arccosh is
// purely imaginary.
TEST(ComplexFunctions, ExactlyZeroPartsOfNotableValues)
{
    struct Row {
        const char* label;
        std::function<BigComplex()> call;
        // Selects the part that must be zero: true for the real part, false for the imaginary one.
        bool realPartIsZero;
    };
    const std::vector<Row> rows = {
        { "ln(-1)", [] { return ln(cx("-1")); }, true },
        { "sin(i)", [] { return sin(imaginaryOne); }, true },
        { "sqrt(-4)", [] { return sqrt(cx("-4")); }, true },
        { "arccos(2)", [] { return arccos(cx("2")); }, true },
        { "cos(i)", [] { return cos(imaginaryOne); }, false },
        { "exp(pi i)", [] { return exp(BigComplex(BigDecimal(), pi())); }, false },
        // The modulus is exactly 1, though no binary number shows it.
        { "ln(0.6+0.8i)", [] { return ln(cx("0.6", "0.8")); }, true },
        { "ln(-0.28-0.96i)", [] { return ln(cx("-0.28", "-0.96")); }, true },
        { "log2(0.8-0.6i)", [] { return log2(cx("0.8", "-0.6")); }, true },
        { "log10(-0.6+0.8i)", [] { return log10(cx("-0.6", "0.8")); }, true },
        { "acosh(0.5)", [] { return arccosh(cx("0.5")); }, true },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        const BigComplex value = row.call();
        const BigDecimal& zeroPart = row.realPartIsZero ? value.re : value.im;
        const BigDecimal& otherPart = row.realPartIsZero ? value.im : value.re;
        EXPECT_TRUE(zeroPart.isZero()) << value.toString();
        // Without this check a function that returned plain zero would pass every row.
        EXPECT_FALSE(otherPart.isZero()) << value.toString();
    }
}

// The round trip confirms the size of the imaginary part but not its sign: sin(pi/2 + iy) and
// sin(pi/2 - iy) are both cosh(y), which is 2 for y = ln(2 + sqrt 3). The sign is settled by the
// arcsin(2) and arccos(2) rows of the known values.
TEST(ComplexFunctions, InverseSineAndCosineOfTwoComeBackToTwo)
{
    const BigComplex two = cx("2");
    const BigComplex arcsinOfTwo = arcsin(two);
    const BigComplex arccosOfTwo = arccos(two);
    EXPECT_FALSE(arcsinOfTwo.isReal());
    EXPECT_FALSE(arccosOfTwo.isReal());
    expectClose(sin(arcsinOfTwo), two);
    expectClose(cos(arccosOfTwo), two);
}

namespace {

/// Two expressions in z that agree for every non-real z where both are defined.
struct Identity {
    // Also becomes the suffix of the generated test name, so it has to be unique in the table and
    // made of letters, digits or underscores.
    const char* name;
    std::function<BigComplex(const BigComplex&)> left;
    std::function<BigComplex(const BigComplex&)> right;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of Identity. Without it a failing parameter would be printed as raw bytes.
void PrintTo(const Identity& identity, std::ostream* os)
{
    *os << identity.name;
}

// Multiplies directly instead of calling pow, so the identities built on it do not depend on
// another function under test.
BigComplex square(const BigComplex& z)
{
    return z * z;
}

// Right-hand side for the round trips, where the left side has to give back z itself.
BigComplex same(const BigComplex& z)
{
    return z;
}

// Ignores its argument so that a constant right-hand side fits the same signature as the others.
BigComplex one(const BigComplex&)
{
    return cx("1");
}

// Round trips apply the inverse first and the function second, as in cos(arccos(z)). The other
// order would not give z back in general, since an inverse returns its principal value:
// arccos(cos(-1.25+2i)) is 1.25-2i. PowSplitsComplexExponent uses z^(0.5+2i) = sqrt(z) * exp(2i ln
// z). Building the table only stores callables; the engine's functions run when a test invokes
// them.
const std::vector<Identity> identities = {
    { "ExpOfLn", [](const BigComplex& z) { return exp(ln(z)); }, same },
    { "TwoToLog2", [](const BigComplex& z) { return pow(cx("2"), log2(z)); }, same },
    { "TenToLog10", [](const BigComplex& z) { return pow(cx("10"), log10(z)); }, same },
    { "SqrtSquared", [](const BigComplex& z) { return square(sqrt(z)); }, same },
    { "CubeByPow", [](const BigComplex& z) { return pow(z, cx("3")); },
        [](const BigComplex& z) { return z * z * z; } },
    { "PowSplitsComplexExponent", [](const BigComplex& z) { return pow(z, cx("0.5", "2")); },
        [](const BigComplex& z) { return sqrt(z) * exp(cx("2") * imaginaryOne * ln(z)); } },
    { "SinOfArcsin", [](const BigComplex& z) { return sin(arcsin(z)); }, same },
    { "CosOfArccos", [](const BigComplex& z) { return cos(arccos(z)); }, same },
    { "TanOfArctan", [](const BigComplex& z) { return tan(arctan(z)); }, same },
    { "CotOfArccot", [](const BigComplex& z) { return cot(arccot(z)); }, same },
    { "SinhOfArcsinh", [](const BigComplex& z) { return sinh(arcsinh(z)); }, same },
    { "CoshOfArccosh", [](const BigComplex& z) { return cosh(arccosh(z)); }, same },
    { "TanhOfArctanh", [](const BigComplex& z) { return tanh(arctanh(z)); }, same },
    { "CothOfArccoth", [](const BigComplex& z) { return coth(arccoth(z)); }, same },
    { "PythagoreanIdentity", [](const BigComplex& z) { return square(sin(z)) + square(cos(z)); },
        one },
    { "HyperbolicPythagoreanIdentity",
        [](const BigComplex& z) { return square(cosh(z)) - square(sinh(z)); }, one },
    { "TanIsSinOverCos", [](const BigComplex& z) { return tan(z); },
        [](const BigComplex& z) { return sin(z) / cos(z); } },
    { "CotIsCosOverSin", [](const BigComplex& z) { return cot(z); },
        [](const BigComplex& z) { return cos(z) / sin(z); } },
    { "TanhIsSinhOverCosh", [](const BigComplex& z) { return tanh(z); },
        [](const BigComplex& z) { return sinh(z) / cosh(z); } },
    { "CothIsCoshOverSinh", [](const BigComplex& z) { return coth(z); },
        [](const BigComplex& z) { return cosh(z) / sinh(z); } },
    { "SinOfImaginaryIsImaginarySinh", [](const BigComplex& z) { return sin(imaginaryOne * z); },
        [](const BigComplex& z) { return imaginaryOne * sinh(z); } },
    { "CosOfImaginaryIsCosh", [](const BigComplex& z) { return cos(imaginaryOne * z); },
        [](const BigComplex& z) { return cosh(z); } },
    { "ExpOfSumIsProduct", [](const BigComplex& z) { return exp(z + cx("0.25", "-1.5")); },
        [](const BigComplex& z) { return exp(z) * exp(cx("0.25", "-1.5")); } },
};

// Needs no state of its own; it only binds the parameter type to the suite name that TEST_P and
// the instantiation share.
class ComplexIdentity : public testing::TestWithParam<Identity> { };

} // namespace

// The three points lie in the first, second and fourth quadrants, so both signs of each part
// occur. None of them is at 0, 1, -1, i or -i, where some of the functions have a pole. A new
// point has to keep clear of these too, and of zeros of sin, cos, sinh and cosh, by which the
// quotient identities divide.
TEST_P(ComplexIdentity, HoldsToFiftyDigitsAtNonRealPoints)
{
    const Identity& identity = GetParam();
    for (const BigComplex& z : { cx("0.5", "0.75"), cx("-1.25", "2"), cx("3", "-0.5") }) {
        SCOPED_TRACE(z.toString());
        // A real point could take the decimal path and prove nothing about the complex formulas.
        // ASSERT ends this identity's test at once instead of comparing meaningless values.
        ASSERT_FALSE(z.isReal());
        // Because the tolerance is absolute, points should keep the results moderate. At real part
        // 3, cosh is about 10, but at 100 it would be about 1.3E+43 and over 90 digits would have
        // to agree.
        expectClose(identity.left(z), identity.right(z));
    }
}

// The lambda names each case after its identity, giving names such as
// HoldsToFiftyDigitsAtNonRealPoints/ExpOfLn in place of a running index.
INSTANTIATE_TEST_SUITE_P(ComplexFunctions, ComplexIdentity, testing::ValuesIn(identities),
    [](const testing::TestParamInfo<Identity>& info) { return std::string(info.param.name); });

// Powers are principal values: (-8)^(1/3) is 2 exp(i pi/3) = 1 + i sqrt 3 and not the real root
// -2. Likewise i^i is exp(-pi/2), about 0.2079, and 2^i is cos(ln 2) + i sin(ln 2). A zero base
// gives 0 whenever the exponent has a positive real part, whatever its imaginary part, and 0^0 is
// 1.
TEST(ComplexFunctions, Powers)
{
    // Rounded to the working digits, so the power is not an exact cube root; the error lies far
    // beyond the 50 digits compared.
    const BigComplex oneThird = BigComplex(BigDecimal(1u) / BigDecimal(3u));
    expectTexts({
        { "0^0", [] { return pow(BigComplex(), BigComplex()); }, "1" },
        { "0^2", [] { return pow(BigComplex(), cx("2")); }, "0" },
        { "0^0.5", [] { return pow(BigComplex(), cx("0.5")); }, "0" },
        { "0^(1+i)", [] { return pow(BigComplex(), cx("1", "1")); }, "0" },
        { "0^(2-3i)", [] { return pow(BigComplex(), cx("2", "-3")); }, "0" },
        { "2^10", [] { return pow(cx("2"), cx("10")); }, "1024" },
        { "(-2)^-1", [] { return pow(cx("-2"), cx("-1")); }, "-0.5" },
        { "(1+i)^2", [] { return pow(cx("1", "1"), cx("2")); }, "2i" },
        { "i^i", [] { return pow(imaginaryOne, imaginaryOne); },
            "0.20787957635076190854695561983497877003387784163177" },
        { "2^i", [] { return pow(cx("2"), imaginaryOne); },
            "0.76923890136397212657832999366127070144089599491196"
            "+0.63896127631363480115003291146470178425723053783058i" },
        { "(-8)^(1/3)", [&] { return pow(cx("-8"), oneThird); },
            "1+1.7320508075688772935274463415058723669428052538104i" },
    });
}

// Counterpart of the zero-base rows in Powers. The size of 0^w depends on the real part of w: it
// grows without bound when that is negative and has no limit when w is purely imaginary, so even
// 0^i throws. Only the exponent 0 itself is exempt. A base of -0-0i counts as zero too.
TEST(ComplexFunctions, ZeroToAPowerWithoutPositiveRealPartThrowsInvalidPow)
{
    expectEachThrows<InvalidPowArgumentException>({
        { "0^-1", [] { return pow(BigComplex(), cx("-1")); } },
        { "0^-0.5", [] { return pow(BigComplex(), cx("-0.5")); } },
        { "0^i", [] { return pow(BigComplex(), imaginaryOne); } },
        { "0^-i", [] { return pow(BigComplex(), minusI); } },
        { "0^(-1+i)", [] { return pow(BigComplex(), cx("-1", "1")); } },
        { "(-0)^(-2)", [] { return pow(cx("-0", "-0"), cx("-2")); } },
    });
}

// Signed zeros in both parts still make the argument zero, so ln(-0-0i) has to throw just as ln(0)
// does.
TEST(ComplexFunctions, LogarithmOfZeroThrowsInvalidLog)
{
    expectEachThrows<InvalidLogArgumentException>({
        { "ln(0)", [] { return ln(BigComplex()); } },
        { "ln(-0)", [] { return ln(cx("-0", "-0")); } },
    });
}

// Their formulas would divide by zero or take ln(0) there; the reason names
// the function the user called instead.
TEST(ComplexFunctions, PolesNameTheirOwnFunction)
{
    // Unlike ln(0), which raises InvalidLogArgumentException, the logarithms to base 2 and 10 each
    // have a class of their own.
    expectEachThrows<InvalidLog2ArgumentException>(
        { { "log2(0)", [] { return log2(BigComplex()); } } });
    expectEachThrows<InvalidLog10ArgumentException>(
        { { "log10(-0)", [] { return log10(cx("-0")); } } });
    // At i and -i the term 1 + z*z is zero, so arctan and arccot have no finite value there. The
    // hyperbolic inverses below have their poles where 1 - z*z is zero, at the real points 1 and
    // -1.
    expectEachThrows<InvalidArcTanArgumentException>({
        { "arctan(i)", [] { return arctan(imaginaryOne); } },
        { "arctan(-i)", [] { return arctan(minusI); } },
    });
    expectEachThrows<InvalidArcCotArgumentException>({
        { "arccot(i)", [] { return arccot(imaginaryOne); } },
        { "arccot(-i)", [] { return arccot(minusI); } },
    });
    expectEachThrows<InvalidArcTanhArgumentException>({
        { "arctanh(1)", [] { return arctanh(cx("1")); } },
        { "arctanh(-1)", [] { return arctanh(cx("-1")); } },
    });
    expectEachThrows<InvalidArcCothArgumentException>({
        { "arccoth(1)", [] { return arccoth(cx("1")); } },
        { "arccoth(-1)", [] { return arccoth(cx("-1")); } },
    });
}

TEST(ComplexFunctions, DomainErrorsOfTheirOwn)
{
    // This is pi rounded to the working digits and then halved, so it is not quite the pole. Its
    // exact tangent would be huge but finite; the tan and tanh checks therefore require the pole
    // to be recognised despite the rounding.
    const BigComplex halfPi = BigComplex(pi() / BigDecimal(2u));
    // The real part 5 would be valid by itself; the non-zero imaginary part is what makes the
    // argument invalid.
    EXPECT_THROW(factorial(cx("5", "1")), InvalidFactorialArgumentException);
    EXPECT_THROW(tan(halfPi), InvalidTanArgumentException);
    EXPECT_THROW(cot(BigComplex()), InvalidCotArgumentException);
    // Follows from tanh(iy) = i tan(y), which puts a pole of tanh at i pi/2.
    EXPECT_THROW(tanh(imaginaryOne * halfPi), InvalidTanhArgumentException);
    EXPECT_THROW(coth(BigComplex()), InvalidCothArgumentException);
}
