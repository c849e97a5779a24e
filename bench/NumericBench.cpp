// Timings of the numeric core: decimal arithmetic, the elementary functions,
// and the complex functions.

#include "OrvaneEngine.h"

#include <benchmark/benchmark.h>
#include <decNumber.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

using namespace OrvaneEngine;

namespace {

const BigDecimal third = BigDecimal(1u) / BigDecimal(3u);
const BigDecimal sevenths = BigDecimal(22u) / BigDecimal(7u);

template <typename Operation>
void runUnary(benchmark::State& state, const BigDecimal& x, Operation operation)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(operation(x));
}

void BM_Add(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(third + sevenths);
}
BENCHMARK(BM_Add);

void BM_Multiply(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(third * sevenths);
}
BENCHMARK(BM_Multiply);

void BM_Divide(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(sevenths / third);
}
BENCHMARK(BM_Divide);

/// Complex products and quotients, each part rounded once from its exact value.
void BM_ComplexMultiply(benchmark::State& state)
{
    const BigComplex a(third, sevenths);
    const BigComplex b(sevenths, -third);
    for (auto _ : state)
        benchmark::DoNotOptimize(a * b);
}
BENCHMARK(BM_ComplexMultiply);

void BM_ComplexDivide(benchmark::State& state)
{
    const BigComplex a(third, sevenths);
    const BigComplex b(sevenths, -third);
    for (auto _ : state)
        benchmark::DoNotOptimize(a / b);
}
BENCHMARK(BM_ComplexDivide);

void BM_Sqrt(benchmark::State& state)
{
    runUnary(state, sevenths, [](const BigDecimal& x) { return sqrt(x); });
}
BENCHMARK(BM_Sqrt);

void BM_Exp(benchmark::State& state)
{
    runUnary(state, BigDecimal("0.84"), [](const BigDecimal& x) { return exp(x); });
}
BENCHMARK(BM_Exp);

void BM_Ln(benchmark::State& state)
{
    runUnary(state, sevenths, [](const BigDecimal& x) { return ln(x); });
}
BENCHMARK(BM_Ln);

void BM_PowFractional(benchmark::State& state)
{
    runUnary(state, sevenths, [](const BigDecimal& x) { return pow(x, third); });
}
BENCHMARK(BM_PowFractional);

void BM_Sin(benchmark::State& state)
{
    runUnary(state, BigDecimal(state.range(0) == 0 ? "1" : "6.28"),
        [](const BigDecimal& x) { return sin(x); });
}
BENCHMARK(BM_Sin)->Arg(0)->Arg(1)->ArgNames({ "x=1|6.28" });

void BM_ArcTan(benchmark::State& state)
{
    runUnary(state, BigDecimal("0.49"), [](const BigDecimal& x) { return arctan(x); });
}
BENCHMARK(BM_ArcTan);

void BM_ArcSin(benchmark::State& state)
{
    runUnary(state, BigDecimal("0.5"), [](const BigDecimal& x) { return arcsin(x); });
}
BENCHMARK(BM_ArcSin);

void BM_Factorial(benchmark::State& state)
{
    runUnary(state, BigDecimal(static_cast<unsigned int>(state.range(0))),
        [](const BigDecimal& x) { return factorial(x); });
}
BENCHMARK(BM_Factorial)->Arg(1000)->Arg(205022)->Unit(benchmark::kMillisecond);

const BigComplex nonReal(BigDecimal("0.7"), BigDecimal("1.3"));

using ComplexFunction = BigComplex (*)(const BigComplex&);

struct NamedFunction {
    const char* name;
    ComplexFunction function;
    const char* realArgument;
};

// Every elementary function, with a real argument inside its real domain.
const NamedFunction functions[] = {
    { "sqrt", sqrt, "0.7" },
    { "exp", exp, "0.7" },
    { "ln", ln, "0.7" },
    { "log2", log2, "0.7" },
    { "log10", log10, "0.7" },
    { "sin", sin, "0.7" },
    { "cos", cos, "0.7" },
    { "tan", tan, "0.7" },
    { "cot", cot, "0.7" },
    { "asin", arcsin, "0.7" },
    { "acos", arccos, "0.7" },
    { "atan", arctan, "0.7" },
    { "acot", arccot, "0.7" },
    { "sinh", sinh, "0.7" },
    { "cosh", cosh, "0.7" },
    { "tanh", tanh, "0.7" },
    { "coth", coth, "0.7" },
    { "asinh", arcsinh, "0.7" },
    { "acosh", arccosh, "1.7" },
    { "atanh", arctanh, "0.7" },
    { "acoth", arccoth, "1.7" },
};

/// Each function of a real argument, through the same entry as the parser uses.
void BM_RealFunction(benchmark::State& state)
{
    const NamedFunction& named = functions[state.range(0)];
    state.SetLabel(std::string(named.name) + "(" + named.realArgument + ")");
    const BigComplex x(BigDecimal(named.realArgument));
    for (auto _ : state)
        benchmark::DoNotOptimize(named.function(x));
}
BENCHMARK(BM_RealFunction)->DenseRange(0, std::size(functions) - 1)->Unit(benchmark::kMicrosecond);

/// Each function of the non-real argument 0.7+1.3i.
void BM_ComplexFunction(benchmark::State& state)
{
    const NamedFunction& named = functions[state.range(0)];
    state.SetLabel(std::string(named.name) + "(0.7+1.3i)");
    for (auto _ : state)
        benchmark::DoNotOptimize(named.function(nonReal));
}
BENCHMARK(BM_ComplexFunction)
    ->DenseRange(0, std::size(functions) - 1)
    ->Unit(benchmark::kMicrosecond);

void BM_ComplexPow(benchmark::State& state)
{
    const BigComplex exponent(BigDecimal("0.3"), BigDecimal("-0.2"));
    for (auto _ : state)
        benchmark::DoNotOptimize(pow(nonReal, exponent));
}
BENCHMARK(BM_ComplexPow)->Unit(benchmark::kMicrosecond);

/// Lines of the "arith" kind of compare_with_python.py, a*b+x/y-z with
/// numbers of nine decimals between 0.1 and 99, as the texts of their numbers.
std::vector<std::vector<std::string>> arithLineNumbers()
{
    std::mt19937 random(25);
    std::uniform_real_distribution<double> number(0.1, 99);
    std::vector<std::vector<std::string>> lines(64);
    for (std::vector<std::string>& line : lines)
        for (int k = 0; k < 5; ++k) {
            char text[32];
            std::snprintf(text, sizeof text, "%.9f", number(random));
            line.emplace_back(text);
        }
    return lines;
}

/// What the decimal library alone does for such a line: read its five
/// numbers, multiply, divide, add and subtract at 136 digits, round to 50
/// and write the text. No calculator built on the library can take less
/// per line; Python's decimal takes about as long for the whole line.
void BM_DecimalLibraryAloneOnAnArithLine(benchmark::State& state)
{
    const auto lines = arithLineNumbers();
    decContext context = BigDecimal::libraryContext();
    decContext shown = BigDecimal::libraryContext(50);
    char text[DECNUMDIGITS + 14];
    std::size_t next = 0;
    for (auto _ : state) {
        const std::vector<std::string>& line = lines[next++ % lines.size()];
        decNumber n[5];
        decNumber result;
        decNumber quotient;
        for (std::size_t k = 0; k < 5; ++k)
            decNumberFromString(&n[k], line[k].c_str(), &context);
        decNumberMultiply(&result, &n[0], &n[1], &context);
        decNumberDivide(&quotient, &n[2], &n[3], &context);
        decNumberAdd(&result, &result, &quotient, &context);
        decNumberSubtract(&result, &result, &n[4], &context);
        decNumberPlus(&quotient, &result, &shown);
        benchmark::DoNotOptimize(decNumberToString(&quotient, text));
    }
}
BENCHMARK(BM_DecimalLibraryAloneOnAnArithLine);

} // namespace
