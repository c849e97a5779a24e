// Timings of the numeric core: decimal arithmetic, the elementary functions,
// the start-up constant pi and the complex functions.

#include "OrvaneEngine.h"

#include <benchmark/benchmark.h>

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

void BM_ComputePi(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(computePi());
}
BENCHMARK(BM_ComputePi)->Unit(benchmark::kMicrosecond);

const BigComplex nonReal(BigDecimal("0.7"), BigDecimal("1.3"));

void BM_ComplexExp(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(exp(nonReal));
}
BENCHMARK(BM_ComplexExp)->Unit(benchmark::kMicrosecond);

void BM_ComplexLn(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(ln(nonReal));
}
BENCHMARK(BM_ComplexLn)->Unit(benchmark::kMicrosecond);

void BM_ComplexSin(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(sin(nonReal));
}
BENCHMARK(BM_ComplexSin)->Unit(benchmark::kMicrosecond);

} // namespace
