// The real functions on Arb's balls against the same functions on MPFR,
// kept for this check alone. Both claim the correct rounding at 136 digits,
// so on every argument they must agree digit for digit, or throw alike; a
// difference is a fault in one of them. The arguments are drawn at random
// from each function's domain: short and long, tiny and huge, next to the
// points where the functions bend (the branch points at +-1, the poles),
// and on both sides of zero. The seed is fixed, so that a failure repeats;
// ORVANE_AGREEMENT_SEED draws others.

#include "BigComplex.h"
#include "EngineTestSupport.h"
#include "Multiprecision.h"
#include "ComplexBallFunctions.h"
#include "ComplexRecipes.h"
#include "EngineExceptions.h"
#include "RealBallFunctions.h"
#include "RealRecipes.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <typeindex>
#include <vector>

using namespace OrvaneEngine;
using namespace OrvaneEngineTest;

namespace {

using Random = std::mt19937_64;

/// Arguments drawn per function: 4,000 for each of the 64 functions below,
/// 256,000 in all.
constexpr int argumentsPerFunction = 4000;

std::uint64_t seed()
{
    const char* chosen = std::getenv("ORVANE_AGREEMENT_SEED");
    return chosen != nullptr ? std::strtoull(chosen, nullptr, 10) : 20261218;
}

int uniform(Random& random, int low, int high)
{
    return std::uniform_int_distribution<int>(low, high)(random);
}

/// A decimal of 1 to 136 random digits, half of them short, whose first
/// digit lies at 10^exponent, exponent drawn from [low, high].
BigDecimal randomDecimal(Random& random, int low, int high, bool signed_ = false)
{
    const int digits = uniform(random, 0, 1) == 0 ? uniform(random, 1, 20) : uniform(random, 21, 136);
    std::string text = signed_ && uniform(random, 0, 1) == 0 ? "-" : "";
    text += static_cast<char>('0' + uniform(random, 1, 9));
    text += '.';
    for (int k = 1; k < digits; ++k)
        text += static_cast<char>('0' + uniform(random, 0, 9));
    text += 'E';
    text += std::to_string(uniform(random, low, high));
    return BigDecimal(text.c_str());
}

/// 1 - d or -1 + d for a small d: next to the branch points and poles at +-1.
BigDecimal besideOne(Random& random, bool outside)
{
    const BigDecimal offset = randomDecimal(random, -135, -1);
    const BigDecimal one(1u);
    const BigDecimal near = outside ? one + offset : one - offset;
    return uniform(random, 0, 1) == 0 ? near : -near;
}

/// Draws an argument inside a function's domain.
using Draw = std::function<BigDecimal(Random&)>;

/// Mostly moderate values, with tiny and large ones among them.
Draw anyReal(int largest)
{
    return [largest](Random& random) {
        switch (uniform(random, 0, 3)) {
        case 0:
            return randomDecimal(random, -999999, -20, true);
        case 1:
            return randomDecimal(random, 1, largest, true);
        default:
            return randomDecimal(random, -3, 1, true);
        }
    };
}

Draw positive(int largest)
{
    return [largest](Random& random) {
        switch (uniform(random, 0, 4)) {
        case 0:
            return randomDecimal(random, -999999, -20);
        case 1:
            return randomDecimal(random, 1, largest);
        case 2:
            return abs(besideOne(random, uniform(random, 0, 1) == 0));
        default:
            return randomDecimal(random, -3, 1);
        }
    };
}

/// Inside [-1, 1], or outside it (|x| > 1) where outside.
Draw unitInterval(bool outside)
{
    return [outside](Random& random) {
        if (uniform(random, 0, 2) == 0)
            return besideOne(random, outside);
        const BigDecimal x = outside ? randomDecimal(random, 0, 30, true)
                                     : randomDecimal(random, -40, -1, true);
        return outside && abs(x).compare(BigDecimal(1u)) <= 0 ? x + BigDecimal(2u) : x;
    };
}

/// An angle in [0, 360), as the degree functions take it, avoiding the
/// multiples of 90 where the tangent or cotangent has its poles; multiples
/// of 15 and 18, where the values are algebraic, come often.
Draw reducedDegrees()
{
    return [](Random& random) {
        BigDecimal x = uniform(random, 0, 3) == 0
            ? BigDecimal(static_cast<unsigned int>(uniform(random, 0, 71) * 5))
            : randomDecimal(random, -30, 2);
        x = x % BigDecimal(360u);
        return (x % BigDecimal(90u)).isZero() ? x + BigDecimal(1u) : x;
    };
}

/// Gamma's real axis: moderate and negative non-integers, and large ones.
Draw gammaArguments()
{
    return [](Random& random) {
        BigDecimal x = randomDecimal(random, -2, 2, true);
        if (uniform(random, 0, 4) == 0)
            x = randomDecimal(random, 3, 5);
        return x.isInteger() && (x.isNegative() || x.isZero()) ? x + "0.5"_dec : x;
    };
}

/// A value, or the class of what was thrown instead.
struct Outcome {
    std::optional<BigComplex> value;
    std::type_index thrown = typeid(NothingThrown);
};

template <typename Function> Outcome outcomeOf(const Function& f)
{
    Outcome outcome;
    outcome.thrown = thrownClass([&] { outcome.value = BigComplex(f()); });
    return outcome;
}

/// One argument drawn, as text, and what each path gives for it.
struct Trial {
    std::string argument;
    Outcome ball;
    Outcome binary;
};

struct Row {
    const char* name;
    std::function<Trial(Random&)> trial;
};

std::string written(const BigDecimal& x)
{
    return x.toString({ .precision = 136 });
}

std::string written(const BigComplex& z)
{
    return z.toString({ .precision = 136 });
}

/// A real function on both paths.
Row realRow(const char* name, Balls::RealFunction ball, const Multiprecision::RealRecipe& binary,
    Draw draw)
{
    return { name, [=, &binary](Random& random) {
                const BigDecimal x = draw(random);
                return Trial { written(x), outcomeOf([&] { return Balls::evaluate(ball, x); }),
                    outcomeOf([&] { return Multiprecision::evaluate(binary, x); }) };
            } };
}

/// Draws a complex argument.
using ComplexDraw = std::function<BigComplex(Random&)>;

/// Both parts moderate, one of them tiny beside the other, both large, or
/// one of them exactly zero; largest is the exponent of the large ones.
ComplexDraw anyComplex(int largest)
{
    return [largest](Random& random) {
        const BigDecimal a = randomDecimal(random, -3, 1, true);
        const BigDecimal b = randomDecimal(random, -3, 1, true);
        switch (uniform(random, 0, 6)) {
        case 0:
            return BigComplex(a, randomDecimal(random, -999999, -20, true));
        case 1:
            return BigComplex(randomDecimal(random, -999999, -20, true), b);
        case 2:
            return BigComplex(
                randomDecimal(random, 1, largest, true), randomDecimal(random, 1, largest, true));
        case 3:
            return BigComplex(BigDecimal(), uniform(random, 0, 1) == 0 ? b : b * "10"_dec);
        case 4:
            return BigComplex(uniform(random, 0, 1) == 0 ? a : a * "10"_dec, BigDecimal());
        default:
            return BigComplex(a, b);
        }
    };
}

/// Next to the branch points and poles +-1 and +-i, a hair off the axes.
ComplexDraw besideUnits()
{
    return [](Random& random) {
        const BigDecimal near = besideOne(random, uniform(random, 0, 1) == 0);
        const BigDecimal hair = randomDecimal(random, -300, -1, true);
        return uniform(random, 0, 1) == 0 ? BigComplex(near, hair) : BigComplex(hair, near);
    };
}

/// One draw or the other, the first three times in four; none of those
/// the product takes elsewhere (its real path, its poles).
ComplexDraw mixed(ComplexDraw first, ComplexDraw second, bool (*elsewhere)(const BigComplex&))
{
    return [=](Random& random) {
        for (;;) {
            const BigComplex z = uniform(random, 0, 3) == 0 ? second(random) : first(random);
            if (!elsewhere(z))
                return z;
        }
    };
}

bool isReal(const BigComplex& z)
{
    return z.isReal();
}

bool isRealWithin(const BigComplex& z, int sign)
{
    return z.isReal() && (sign * abs(z.re).compare(BigDecimal(1u))) <= 0;
}

/// asin, acos, atanh take the real path inside [-1, 1], where their poles also lie.
bool realInsideUnit(const BigComplex& z)
{
    return isRealWithin(z, 1);
}

/// acoth takes it outside (-1, 1), and has its poles at +-1.
bool realOutsideUnit(const BigComplex& z)
{
    return isRealWithin(z, -1);
}

/// acosh takes it from 1 on.
bool realFromOne(const BigComplex& z)
{
    return z.isReal() && z.re.compare(BigDecimal(1u)) >= 0;
}

/// atan and acot take it on the whole real axis, and have poles at +-i.
bool realOrImaginaryUnit(const BigComplex& z)
{
    return z.isReal() || (z.re.isZero() && abs(z.im).compare(BigDecimal(1u)) == 0);
}

/// Every complex argument but zero.
bool isZero(const BigComplex& z)
{
    return z.isZero();
}

Row complexRow(const char* name, Balls::ComplexFunction ball,
    const Multiprecision::ComplexRecipe& binary, ComplexDraw draw)
{
    return { name, [=, &binary](Random& random) {
                const BigComplex z = draw(random);
                return Trial { written(z), outcomeOf([&] { return Balls::evaluate(ball, z); }),
                    outcomeOf([&] { return Multiprecision::evaluate(binary, z); }) };
            } };
}

Row partRow(const char* name, Balls::PartFunction ball, const Multiprecision::PartRecipe& binary,
    ComplexDraw draw)
{
    return { name, [=, &binary](Random& random) {
                const BigComplex z = draw(random);
                return Trial { written(z), outcomeOf([&] { return Balls::evaluate(ball, z); }),
                    outcomeOf([&] { return Multiprecision::evaluate(binary, z); }) };
            } };
}

/// The principal z^w, its base and exponent both complex.
Row powerRow()
{
    return { "complex power", [](Random& random) {
                const BigComplex z = mixed(anyComplex(30), besideUnits(), isZero)(random);
                const BigComplex w(randomDecimal(random, -3, 1, true),
                    uniform(random, 0, 1) == 0 ? BigDecimal() : randomDecimal(random, -3, 1, true));
                return Trial { written(z) + "^" + written(w),
                    outcomeOf([&] { return Balls::evaluate(Balls::complexPower, z, w); }),
                    outcomeOf([&] { return Multiprecision::evaluatePower(z, w); }) };
            } };
}

/// x^y for a positive x on the real path, against the complex one on MPC.
Row realPowerRow()
{
    return { "real power", [](Random& random) {
                const BigDecimal x = positive(30)(random);
                const BigDecimal y = randomDecimal(random, -3, 2, true);
                return Trial { written(x) + "^" + written(y),
                    outcomeOf([&] { return Balls::evaluate(Balls::realPower, x, y); }),
                    outcomeOf([&] {
                        return Multiprecision::evaluatePower(BigComplex(x), BigComplex(y));
                    }) };
            } };
}

/// z^n for an integer n, on the balls' product rather than the exact one.
Row integerPowerRow()
{
    return { "integer power", [](Random& random) {
                const BigComplex z = mixed(anyComplex(30), besideUnits(), isZero)(random);
                const long n = uniform(random, -40, 40);
                return Trial { written(z) + "^" + std::to_string(n),
                    outcomeOf([&] { return Balls::evaluateIntegerPower(z, n); }),
                    outcomeOf([&] { return Multiprecision::evaluateIntegerPower(z, n); }) };
            } };
}

/// The principal n-th root, of real and complex arguments.
Row rootRow()
{
    return { "root", [](Random& random) {
                const BigComplex z = mixed(anyComplex(30), besideUnits(), isZero)(random);
                const unsigned long n = static_cast<unsigned long>(uniform(random, 2, 9));
                return Trial { "root(" + written(z) + "; " + std::to_string(n) + ")",
                    outcomeOf([&] {
                        return z.isReal() && !z.re.isNegative()
                            ? BigComplex(Balls::evaluateRoot(z.re, n))
                            : Balls::evaluateRoot(z, n);
                    }),
                    outcomeOf([&] { return Multiprecision::evaluateRoot(z, n); }) };
            } };
}

/// The logarithm of z to the base b, real and complex.
Row logarithmRow()
{
    return { "logarithm", [](Random& random) {
                const BigComplex b = mixed(anyComplex(30), besideUnits(), isZero)(random);
                const BigComplex z = mixed(anyComplex(30), besideUnits(), isZero)(random);
                return Trial { "log(" + written(b) + "; " + written(z) + ")",
                    outcomeOf([&] { return Balls::evaluate(Balls::complexLogarithm, b, z); }),
                    outcomeOf([&] { return Multiprecision::evaluateLogarithm(b, z); }) };
            } };
}

const Row rows[] = {
    realRow("sqrt", Balls::realSqrt, Multiprecision::realSqrt, positive(999990)),
    realRow("exp", Balls::realExp, Multiprecision::realExp, anyReal(6)),
    realRow("ln", Balls::realLn, Multiprecision::realLn, positive(999990)),
    realRow("log2", Balls::realLog2, Multiprecision::realLog2, positive(999990)),
    realRow("log10", Balls::realLog10, Multiprecision::realLog10, positive(999990)),
    realRow("sin", Balls::realSin, Multiprecision::realSin, anyReal(40)),
    realRow("cos", Balls::realCos, Multiprecision::realCos, anyReal(40)),
    realRow("tan", Balls::realTan, Multiprecision::realTan, anyReal(40)),
    realRow("cot", Balls::realCot, Multiprecision::realCot, anyReal(40)),
    realRow("asin", Balls::realArcSin, Multiprecision::realArcSin, unitInterval(false)),
    realRow("acos", Balls::realArcCos, Multiprecision::realArcCos, unitInterval(false)),
    realRow("atan", Balls::realArcTan, Multiprecision::realArcTan, anyReal(999990)),
    realRow("acot", Balls::realArcCot, Multiprecision::realArcCot, anyReal(999990)),
    realRow("sin in degrees", Balls::realSinDegrees, Multiprecision::realSinDegrees, reducedDegrees()),
    realRow("cos in degrees", Balls::realCosDegrees, Multiprecision::realCosDegrees, reducedDegrees()),
    realRow("tan in degrees", Balls::realTanDegrees, Multiprecision::realTanDegrees, reducedDegrees()),
    realRow("cot in degrees", Balls::realCotDegrees, Multiprecision::realCotDegrees, reducedDegrees()),
    realRow("asin in degrees", Balls::realArcSinDegrees, Multiprecision::realArcSinDegrees, unitInterval(false)),
    realRow("acos in degrees", Balls::realArcCosDegrees, Multiprecision::realArcCosDegrees, unitInterval(false)),
    realRow("atan in degrees", Balls::realArcTanDegrees, Multiprecision::realArcTanDegrees, anyReal(999990)),
    realRow("acot in degrees", Balls::realArcCotDegrees, Multiprecision::realArcCotDegrees, anyReal(999990)),
    realRow("sinh", Balls::realSinh, Multiprecision::realSinh, anyReal(6)),
    realRow("cosh", Balls::realCosh, Multiprecision::realCosh, anyReal(6)),
    realRow("tanh", Balls::realTanh, Multiprecision::realTanh, anyReal(999990)),
    realRow("coth", Balls::realCoth, Multiprecision::realCoth, anyReal(999990)),
    realRow("asinh", Balls::realArcSinh, Multiprecision::realArcSinh, anyReal(999990)),
    realRow("acosh", Balls::realArcCosh, Multiprecision::realArcCosh, unitInterval(true)),
    realRow("atanh", Balls::realArcTanh, Multiprecision::realArcTanh, unitInterval(false)),
    realRow("acoth", Balls::realArcCoth, Multiprecision::realArcCoth, unitInterval(true)),
    realRow("gamma", Balls::realGamma, Multiprecision::realGamma, gammaArguments()),
    realRow("lngamma", Balls::realLnGamma, Multiprecision::realLnGamma, positive(8)),
    realRow("erf", Balls::realErf, Multiprecision::realErf, anyReal(3)),
    realRow("erfc", Balls::realErfc, Multiprecision::realErfc, anyReal(3)),
    realRow("degrees", Balls::realDegreesFromRadians, Multiprecision::realDegreesFromRadians, anyReal(999990)),
    realRow("radians", Balls::realRadiansFromDegrees, Multiprecision::realRadiansFromDegrees, anyReal(999990)),
    complexRow("complex exp", Balls::complexExp, Multiprecision::complexExp, mixed(anyComplex(5), besideUnits(), isReal)),
    complexRow("complex ln", Balls::complexLn, Multiprecision::complexLn, mixed(anyComplex(999990), besideUnits(), isZero)),
    complexRow("complex log2", Balls::complexLog2, Multiprecision::complexLog2, mixed(anyComplex(999990), besideUnits(), isZero)),
    complexRow("complex log10", Balls::complexLog10, Multiprecision::complexLog10, mixed(anyComplex(999990), besideUnits(), isZero)),
    complexRow("complex sqrt", Balls::complexSqrt, Multiprecision::complexSqrt, mixed(anyComplex(999990), besideUnits(), isZero)),
    complexRow("complex sin", Balls::complexSin, Multiprecision::complexSin, mixed(anyComplex(5), besideUnits(), isReal)),
    complexRow("complex cos", Balls::complexCos, Multiprecision::complexCos, mixed(anyComplex(5), besideUnits(), isReal)),
    complexRow("complex tan", Balls::complexTan, Multiprecision::complexTan, mixed(anyComplex(5), besideUnits(), isReal)),
    complexRow("complex cot", Balls::complexCot, Multiprecision::complexCot, mixed(anyComplex(5), besideUnits(), isReal)),
    complexRow("complex sinh", Balls::complexSinh, Multiprecision::complexSinh, mixed(anyComplex(5), besideUnits(), isReal)),
    complexRow("complex cosh", Balls::complexCosh, Multiprecision::complexCosh, mixed(anyComplex(5), besideUnits(), isReal)),
    complexRow("complex tanh", Balls::complexTanh, Multiprecision::complexTanh, mixed(anyComplex(5), besideUnits(), isReal)),
    complexRow("complex coth", Balls::complexCoth, Multiprecision::complexCoth, mixed(anyComplex(5), besideUnits(), isReal)),
    complexRow("complex asin", Balls::complexArcSin, Multiprecision::complexArcSin, mixed(anyComplex(999990), besideUnits(), realInsideUnit)),
    complexRow("complex acos", Balls::complexArcCos, Multiprecision::complexArcCos, mixed(anyComplex(999990), besideUnits(), realInsideUnit)),
    complexRow("complex atan", Balls::complexArcTan, Multiprecision::complexArcTan, mixed(anyComplex(999990), besideUnits(), realOrImaginaryUnit)),
    complexRow("complex acot", Balls::complexArcCot, Multiprecision::complexArcCot, mixed(anyComplex(999990), besideUnits(), realOrImaginaryUnit)),
    complexRow("complex asinh", Balls::complexArcSinh, Multiprecision::complexArcSinh, mixed(anyComplex(999990), besideUnits(), isReal)),
    complexRow("complex acosh", Balls::complexArcCosh, Multiprecision::complexArcCosh, mixed(anyComplex(999990), besideUnits(), realFromOne)),
    complexRow("complex atanh", Balls::complexArcTanh, Multiprecision::complexArcTanh, mixed(anyComplex(999990), besideUnits(), realInsideUnit)),
    complexRow("complex acoth", Balls::complexArcCoth, Multiprecision::complexArcCoth, mixed(anyComplex(999990), besideUnits(), realOutsideUnit)),
    partRow("abs", Balls::modulus, Multiprecision::complexModulus, mixed(anyComplex(999990), besideUnits(), isZero)),
    partRow("arg", Balls::angle, Multiprecision::complexAngle, mixed(anyComplex(999990), besideUnits(), isZero)),
    partRow("arg in degrees", Balls::angleInDegrees, Multiprecision::complexAngleInDegrees, mixed(anyComplex(999990), besideUnits(), isZero)),
    powerRow(),
    realPowerRow(),
    integerPowerRow(),
    rootRow(),
    logarithmRow(),
};

std::string described(const Outcome& outcome)
{
    return outcome.value ? written(*outcome.value) : className(outcome.thrown);
}

bool sameValue(const BigDecimal& a, const BigDecimal& b)
{
    return a.compare(b) == 0 && a.isNegative() == b.isNegative();
}

/// Alike in every digit of both parts, or thrown alike. Where only the
/// binary path refuses with an arithmetic error, it is the binary path's
/// own limit, the raising of a part too small for MPC to settle; that is no
/// digit to disagree with.
bool agree(const Outcome& ball, const Outcome& binary)
{
    if (ball.value && binary.value)
        return sameValue(ball.value->re, binary.value->re)
            && sameValue(ball.value->im, binary.value->im);
    if (ball.value)
        return binary.thrown == std::type_index(typeid(ArithmeticException));
    return !binary.value && ball.thrown == binary.thrown;
}

class BallAgreement : public testing::TestWithParam<Row> { };

TEST_P(BallAgreement, BallsAndBinariesRoundAlike)
{
    const Row& row = GetParam();
    Random random(seed() ^ std::hash<std::string>()(row.name));
    int differences = 0;
    for (int k = 0; k < argumentsPerFunction && differences < 5; ++k) {
        const Trial trial = row.trial(random);
        if (!agree(trial.ball, trial.binary)) {
            ++differences;
            ADD_FAILURE() << row.name << "(" << trial.argument << "):\n  balls   "
                          << described(trial.ball) << "\n  binary  " << described(trial.binary);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Functions, BallAgreement, testing::ValuesIn(rows),
    [](const testing::TestParamInfo<Row>& info) {
        std::string name;
        for (const char* c = info.param.name; *c != '\0'; ++c)
            if (std::isalnum(static_cast<unsigned char>(*c)))
                name += *c;
        return name;
    });

} // namespace
