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

/// Arguments drawn per function: 6,000 for each of the 35 functions below,
/// 210,000 in all.
constexpr int argumentsPerFunction = 6000;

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

struct Row {
    const char* name;
    Balls::RealFunction ball;
    const Multiprecision::RealRecipe& binary;
    Draw draw;
};

const Row rows[] = {
    { "sqrt", Balls::realSqrt, Multiprecision::realSqrt, positive(999990) },
    { "exp", Balls::realExp, Multiprecision::realExp, anyReal(6) },
    { "ln", Balls::realLn, Multiprecision::realLn, positive(999990) },
    { "log2", Balls::realLog2, Multiprecision::realLog2, positive(999990) },
    { "log10", Balls::realLog10, Multiprecision::realLog10, positive(999990) },
    { "sin", Balls::realSin, Multiprecision::realSin, anyReal(40) },
    { "cos", Balls::realCos, Multiprecision::realCos, anyReal(40) },
    { "tan", Balls::realTan, Multiprecision::realTan, anyReal(40) },
    { "cot", Balls::realCot, Multiprecision::realCot, anyReal(40) },
    { "asin", Balls::realArcSin, Multiprecision::realArcSin, unitInterval(false) },
    { "acos", Balls::realArcCos, Multiprecision::realArcCos, unitInterval(false) },
    { "atan", Balls::realArcTan, Multiprecision::realArcTan, anyReal(999990) },
    { "acot", Balls::realArcCot, Multiprecision::realArcCot, anyReal(999990) },
    { "sin in degrees", Balls::realSinDegrees, Multiprecision::realSinDegrees, reducedDegrees() },
    { "cos in degrees", Balls::realCosDegrees, Multiprecision::realCosDegrees, reducedDegrees() },
    { "tan in degrees", Balls::realTanDegrees, Multiprecision::realTanDegrees, reducedDegrees() },
    { "cot in degrees", Balls::realCotDegrees, Multiprecision::realCotDegrees, reducedDegrees() },
    { "asin in degrees", Balls::realArcSinDegrees, Multiprecision::realArcSinDegrees,
        unitInterval(false) },
    { "acos in degrees", Balls::realArcCosDegrees, Multiprecision::realArcCosDegrees,
        unitInterval(false) },
    { "atan in degrees", Balls::realArcTanDegrees, Multiprecision::realArcTanDegrees,
        anyReal(999990) },
    { "acot in degrees", Balls::realArcCotDegrees, Multiprecision::realArcCotDegrees,
        anyReal(999990) },
    { "sinh", Balls::realSinh, Multiprecision::realSinh, anyReal(6) },
    { "cosh", Balls::realCosh, Multiprecision::realCosh, anyReal(6) },
    { "tanh", Balls::realTanh, Multiprecision::realTanh, anyReal(999990) },
    { "coth", Balls::realCoth, Multiprecision::realCoth, anyReal(999990) },
    { "asinh", Balls::realArcSinh, Multiprecision::realArcSinh, anyReal(999990) },
    { "acosh", Balls::realArcCosh, Multiprecision::realArcCosh, unitInterval(true) },
    { "atanh", Balls::realArcTanh, Multiprecision::realArcTanh, unitInterval(false) },
    { "acoth", Balls::realArcCoth, Multiprecision::realArcCoth, unitInterval(true) },
    { "gamma", Balls::realGamma, Multiprecision::realGamma, gammaArguments() },
    { "lngamma", Balls::realLnGamma, Multiprecision::realLnGamma, positive(8) },
    { "erf", Balls::realErf, Multiprecision::realErf, anyReal(3) },
    { "erfc", Balls::realErfc, Multiprecision::realErfc, anyReal(3) },
    { "degrees", Balls::realDegreesFromRadians, Multiprecision::realDegreesFromRadians,
        anyReal(999990) },
    { "radians", Balls::realRadiansFromDegrees, Multiprecision::realRadiansFromDegrees,
        anyReal(999990) },
};

/// A value, or the class of what was thrown instead.
struct Outcome {
    std::optional<BigDecimal> value;
    std::type_index thrown = typeid(NothingThrown);
};

template <typename Function> Outcome outcomeOf(const Function& f)
{
    Outcome outcome;
    outcome.thrown = thrownClass([&] { outcome.value = f(); });
    return outcome;
}

std::string described(const Outcome& outcome)
{
    return outcome.value ? outcome.value->toString({ .precision = 136 }) : className(outcome.thrown);
}

bool agree(const Outcome& a, const Outcome& b)
{
    if (a.value && b.value)
        return a.value->compare(*b.value) == 0 && a.value->isNegative() == b.value->isNegative();
    return !a.value && !b.value && a.thrown == b.thrown;
}

class BallAgreement : public testing::TestWithParam<Row> { };

TEST_P(BallAgreement, BallsAndBinariesRoundAlike)
{
    const Row& row = GetParam();
    Random random(seed() ^ std::hash<std::string>()(row.name));
    int differences = 0;
    for (int k = 0; k < argumentsPerFunction && differences < 5; ++k) {
        const BigDecimal x = row.draw(random);
        const Outcome ball = outcomeOf([&] { return Balls::evaluate(row.ball, x); });
        const Outcome binary = outcomeOf([&] { return Multiprecision::evaluate(row.binary, x); });
        if (!agree(ball, binary)) {
            ++differences;
            ADD_FAILURE() << row.name << "(" << x.toString({ .precision = 136 }) << "):\n  balls   "
                          << described(ball) << "\n  binary  " << described(binary);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(RealFunctions, BallAgreement, testing::ValuesIn(rows),
    [](const testing::TestParamInfo<Row>& info) {
        std::string name;
        for (const char* c = info.param.name; *c != '\0'; ++c)
            if (std::isalnum(static_cast<unsigned char>(*c)))
                name += *c;
        return name;
    });

} // namespace
