/*
 * Tests the factorial of decimals and a set of special functions of complex numbers. The factorial
 * tests cover exact values, the last argument that fits the exponent range, and refusals. The
 * complex tests each run a table of functions through one shared property: a real value has an
 * exactly zero imaginary part, a value that is an exact decimal carries no rounding mark, and a
 * value on a branch cut equals the limit from the agreed side. Where functions take several
 * parameters, a lambda fixes the others so that one argument varies.
 */
#include "SpecialFunctions.h"

#include "EngineExceptions.h"
#include "EngineTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <typeindex>
#include <vector>

using namespace OrvaneEngine;
using namespace OrvaneEngineTest;

// What counts is the value, not how it is written: 3.0 is accepted as 3, and -0 as 0.
TEST(SpecialFunctions, FactorialIsExactWhileItFits)
{
    struct Row {
        const char* argument;
        const char* expected;
    };
    const std::vector<Row> rows = {
        { "0", "1" },
        { "-0", "1" },
        { "1", "1" },
        { "3.0", "6" },
        { "10", "3628800" },
        { "13", "6227020800" },
        { "25", "15511210043330985984000000" }, // 26 digits, the last six zeros
        { "30", "265252859812191058636308480000000" },
    };
    for (const Row& row : rows)
        EXPECT_TRUE(equalValues(factorial(BigDecimal(row.argument)), BigDecimal(row.expected)))
            << "factorial(" << row.argument << ")";
}

// 205022! is the last factorial below 1E+1000000. The next one multiplies it by 205023, giving
// about 2.5E+1000004, so the two checks pin the limit from both sides.
TEST(SpecialFunctions, FactorialReachesTheTopOfTheExponentRange)
{
    EXPECT_EQ(factorial("205022"_dec).toString(),
        "1.2212770916808699252775016332139305594679390344452E+999999");
    EXPECT_TRUE(throwsExactly(typeid(OverflowException), [] { factorial("205023"_dec); }));
}

// A negative or fractional argument is invalid, but a natural number that is too large is an
// overflow. 5000000000 does not fit in 32 bits, nor 1E+60 in 64, so the size must be judged before
// the argument is narrowed to a machine integer.
TEST(SpecialFunctions, FactorialRefusesWhatIsNoNaturalNumberAndOverflowsBeyondTheRange)
{
    struct Row {
        const char* argument;
        // type_info cannot be copied, so the row stores a type_index, which can be kept in a
        // vector.
        std::type_index expected;
    };
    const std::vector<Row> rows = {
        { "-1", typeid(InvalidFactorialArgumentException) },
        { "2.5", typeid(InvalidFactorialArgumentException) },
        { "-2.5", typeid(InvalidFactorialArgumentException) },
        // Too large a result, however large the argument.
        { "5000000000", typeid(OverflowException) },
        { "1E+60", typeid(OverflowException) },
    };
    for (const Row& row : rows)
        EXPECT_TRUE(throwsExactly(row.expected, [&row] { factorial(BigDecimal(row.argument)); }))
            << "factorial(" << row.argument << ")";
}

namespace {

// Leaving out the imaginary part gives an exact zero, which puts the point on the real axis. Text
// keeps offsets such as 1E-60 exact.
BigComplex complexOf(const char* re, const char* im = "0")
{
    return BigComplex(BigDecimal(re), BigDecimal(im));
}

} // namespace

// On the real line where a function is real, its imaginary part is an
// exact zero, not a residue the rounding loop chased to its last attempt;
// the arguments are written as people write them.
TEST(SpecialFunctions, RealArgumentsWhereTheValueIsRealGiveAnExactlyRealValue)
{
    struct Row {
        const char* name;
        std::function<BigComplex(const BigComplex&)> function;
        std::vector<const char*> arguments;
    };
    // Some lambdas below hold this by reference, so it must be declared before the table and
    // outlive it.
    const BigComplex two = complexOf("2.0");
    const std::vector<Row> rows = {
        { "gamma", [](const BigComplex& x) { return gamma(x); }, { "5.0", "-2.5", ".5" } },
        { "lngamma", [](const BigComplex& x) { return lnGamma(x); }, { "5.0", "0.25" } },
        { "digamma", [](const BigComplex& x) { return digamma(x); }, { "2.50", "-0.5" } },
        { "beta", [&](const BigComplex& x) { return beta(x, two); }, { "0.3", "-2.5" } },
        { "gammainc", [](const BigComplex& x) { return upperGamma(x, complexOf("1.5")); },
            { "2.5", "-1.5" } },
        { "erf", [](const BigComplex& x) { return erf(x); }, { "0.3", "-3.0" } },
        { "erfi", [](const BigComplex& x) { return erfi(x); }, { "0.3", "-3.0" } },
        { "zeta", [](const BigComplex& x) { return zeta(x); }, { "0.5", "-3.5", "30.0" } },
        { "hurwitz zeta", [](const BigComplex& x) { return zeta(x, complexOf("0.25")); },
            { "2.5", "-1.5" } },
        { "polylog", [&](const BigComplex& x) { return polylog(two, x); }, { "0.5", "-3.3", "1.0" } },
        { "besselj", [&](const BigComplex& x) { return besselJ(two, x); }, { "2.7", "-2.7" } },
        { "bessely", [](const BigComplex& x) { return besselY(complexOf("0.3"), x); }, { "2.7" } },
        { "besseli", [&](const BigComplex& x) { return besselI(two, x); }, { "2.7", "-2.7" } },
        { "besselk", [](const BigComplex& x) { return besselK(complexOf("0.3"), x); }, { "2.7" } },
        { "airyai", [](const BigComplex& x) { return airyAi(x); }, { "0.3", "-5.0" } },
        { "airybi", [](const BigComplex& x) { return airyBi(x); }, { "0.3", "-5.0" } },
        { "lambertw", [](const BigComplex& x) { return lambertW(x, BigComplex()); },
            { "0.3", "-0.3", "1E+300" } },
        { "lambertw branch -1", [](const BigComplex& x) { return lambertW(x, complexOf("-1")); },
            { "-0.3", "-0.01" } },
        { "agm", [&](const BigComplex& x) { return agm(x, two); }, { "0.3", "2.0" } },
        { "ellipk", [](const BigComplex& x) { return ellipticK(x); }, { "0.3", "-2.3" } },
        { "ellipe", [](const BigComplex& x) { return ellipticE(x); }, { "0.3", "-2.3" } },
        { "ei", [](const BigComplex& x) { return ei(x); }, { "0.3", "-0.3" } },
        { "e1", [](const BigComplex& x) { return e1(x); }, { "0.3" } },
        { "li", [](const BigComplex& x) { return li(x); }, { "0.3", "2.3" } },
        { "si", [](const BigComplex& x) { return si(x); }, { "0.3", "-30" } },
        { "ci", [](const BigComplex& x) { return ci(x); }, { "0.3" } },
        { "shi", [](const BigComplex& x) { return shi(x); }, { "-0.3" } },
        { "chi", [](const BigComplex& x) { return chi(x); }, { "0.3" } },
    };
    for (const Row& row : rows) {
        for (const char* argument : row.arguments) {
            const BigComplex value = row.function(complexOf(argument));
            // None of the chosen values is zero, so this catches a function that returns plain
            // zero and would pass the check on the imaginary part.
            EXPECT_FALSE(value.re.isZero()) << row.name << "(" << argument << ")";
            // A zero marked as rounded is a tiny residue that was rounded away, not a part known
            // to be zero, so both conditions are needed.
            EXPECT_TRUE(value.im.isZero() && !value.im.isRounded())
                << row.name << "(" << argument << ") = " << value.toString();
        }
    }
}

// The values that are exact decimals come out exact, so that the integer
// functions take them.
TEST(SpecialFunctions, ExactValuesAreExact)
{
    // The row stores a finished value rather than a function, so all calls run while the table is
    // built. An exception in one of them ends the test before any row is checked.
    struct Row {
        const char* name;
        BigComplex value;
        const char* expected;
    };
    const BigComplex zero;
    const BigComplex one = complexOf("1");
    // These are points where a series or quotient collapses. For example, beta(0.5; -1.5) divides
    // by gamma(-1), which is a pole, so the result is exactly 0, and gammainc(1; 0) is the
    // complete gamma(1) = 1.
    const std::vector<Row> rows = {
        { "zeta(0)", zeta(zero), "-0.5" },
        { "zeta(-2)", zeta(complexOf("-2.0")), "0" },
        { "besselj(0; 0)", besselJ(zero, zero), "1" },
        { "besselj(2.5; 0)", besselJ(complexOf("2.5"), zero), "0" },
        { "besseli(0; 0)", besselI(zero, zero), "1" },
        { "lambertw(0)", lambertW(zero, zero), "0" },
        { "agm(1; 1)", agm(one, one), "1" },
        { "agm(2.5; 0)", agm(complexOf("2.5"), zero), "0" },
        { "ellipe(1)", ellipticE(one), "1" },
        { "beta(0.5; -1.5)", beta(complexOf("0.5"), complexOf("-1.5")), "0" },
        { "gammainc(1; 0)", upperGamma(one, zero), "1" },
        { "polylog(3; 0)", polylog(complexOf("3"), zero), "0" },
        { "si(0)", si(zero), "0" },
        { "li(0)", li(zero), "0" },
    };
    for (const Row& row : rows) {
        EXPECT_EQ(row.value.toString(), row.expected) << row.name;
        // The text alone is not enough: a value off by 1E-100 would still print as 1 but carry the
        // rounding mark.
        EXPECT_FALSE(row.value.re.isRounded() || row.value.im.isRounded()) << row.name;
    }
}

// On a cut the value is the limit from the side reached counterclockwise:
// from above on a cut along the negative reals, from below on one from 1 to
// infinity. The value on the cut is checked against a point 1E-60 to that
// side, which it must match in 40 digits of each part, and not match on the
// other side.
TEST(SpecialFunctions, AValueOnACutIsTheLimitFromTheCounterclockwiseSide)
{
    struct Row {
        const char* name;
        std::function<BigComplex(const BigComplex&)> function;
        const char* onCut;
        bool fromAbove;
    };
    const BigComplex two = complexOf("2");
    // The fixed parameters must leave a cut to test. Bessel J has order 0.5 because with an
    // integer order it has no cut, while Y and K have one even at order 1. Lambert W at -1 is past
    // -1/e, where the cut of the main branch begins.
    const std::vector<Row> rows = {
        { "lngamma", [](const BigComplex& x) { return lnGamma(x); }, "-2.5", true },
        { "e1", [](const BigComplex& x) { return e1(x); }, "-1", true },
        { "ci", [](const BigComplex& x) { return ci(x); }, "-1.0", true },
        { "chi", [](const BigComplex& x) { return chi(x); }, "-1", true },
        { "li", [](const BigComplex& x) { return li(x); }, "-1", true },
        { "besselj", [](const BigComplex& x) { return besselJ(complexOf("0.5"), x); }, "-2",
            true },
        { "bessely", [](const BigComplex& x) { return besselY(complexOf("1"), x); }, "-2", true },
        { "besselk", [](const BigComplex& x) { return besselK(complexOf("1"), x); }, "-2", true },
        { "lambertw", [](const BigComplex& x) { return lambertW(x, BigComplex()); }, "-1", true },
        { "lambertw branch -1", [](const BigComplex& x) { return lambertW(x, complexOf("-1")); },
            "-1", true },
        { "gammainc", [](const BigComplex& x) { return upperGamma(complexOf("0.5"), x); }, "-1",
            true },
        { "agm", [](const BigComplex& x) { return agm(complexOf("1"), x); }, "-2", true },
        { "polylog", [&](const BigComplex& x) { return polylog(two, x); }, "2", false },
        { "ellipk", [](const BigComplex& x) { return ellipticK(x); }, "2", false },
        { "ellipe", [](const BigComplex& x) { return ellipticE(x); }, "2.5", false },
    };
    // Each part to 40 digits, one that the offset alone makes (below 1E-50) as 0.
    const auto shown = [](const BigComplex& z) {
        // A part that is exactly zero on the cut becomes roughly 1E-60 beside it. Bessel J of
        // order 0.5 at -2 is purely imaginary, for instance, and without this threshold its real
        // part would differ between the two points. For other parts, 40 digits hide a change that
        // starts near the 60th.
        const auto part = [](const BigDecimal& x) {
            return x.isZero() || x.adjustedExponent() < -50 ? std::string("0")
                                                             : x.toString({ 40 });
        };
        return part(z.re) + " " + part(z.im);
    };
    for (const Row& row : rows) {
        const std::string onCut = shown(row.function(complexOf(row.onCut)));
        const std::string above = shown(row.function(complexOf(row.onCut, "1E-60")));
        const std::string below = shown(row.function(complexOf(row.onCut, "-1E-60")));
        EXPECT_EQ(onCut, row.fromAbove ? above : below) << row.name;
        // Without this check a function that is continuous at the point would pass, and the row
        // would say nothing about which side was chosen.
        EXPECT_NE(onCut, row.fromAbove ? below : above) << row.name;
    }
}
