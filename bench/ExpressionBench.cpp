// Timings of whole evaluations: lexing, parsing, dispatch, unit lookup and
// result formatting on typical lines, and the console calculator on a long
// mixed script; the peak memory that one very long line takes; the lines
// whose single steps once took seconds, and how soon a raised stop flag
// ends a long line.

#include "ConsoleCalculator.h"
#include "OrvaneEngine.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace OrvaneEngine;

namespace {

const std::vector<std::wstring> typicalLines = {
    L"2+3*4",
    L"sin(pi/6)+cos(1)^2",
    L"a=5",
    L"100[c->f]",
    L"pow(2;0.5)*(1+2i)/(3-4i)",
    L"fact(100)",
};

/// One whole evaluation as a front end runs it, result text included.
void BM_Evaluate(benchmark::State& state)
{
    Parser parser;
    const std::wstring& line = typicalLines[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(std::string(line.begin(), line.end()));
    for (auto _ : state)
        benchmark::DoNotOptimize(parser.evaluate(line));
}
BENCHMARK(BM_Evaluate)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

void BM_Tokenize(benchmark::State& state)
{
    const std::wstring& line = typicalLines[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(std::string(line.begin(), line.end()));
    for (auto _ : state)
        benchmark::DoNotOptimize(Lexer(line).tokenize());
}
BENCHMARK(BM_Tokenize)->DenseRange(0, 5);

/// The arithmetic that "sin(pi/6)+cos(1)^2" needs, without the engine around it.
void BM_FunctionsAlone(benchmark::State& state)
{
    const BigComplex six(BigDecimal(6u));
    const BigComplex one(BigDecimal(1u));
    const BigComplex two(BigDecimal(2u));
    for (auto _ : state)
        benchmark::DoNotOptimize(sin(BigComplex(pi()) / six) + pow(cos(one), two));
}
BENCHMARK(BM_FunctionsAlone)->Unit(benchmark::kMicrosecond);

/// Every built-in function on an ordinary non-real argument (pow with 0.5).
void BM_FunctionCall(benchmark::State& state)
{
    const std::wstring name(builtinFunctions()[static_cast<std::size_t>(state.range(0))].name());
    const std::wstring line = name + (name == L"pow" ? L"(0.7+1.3i;0.5)" : L"(0.7+1.3i)");
    state.SetLabel(std::string(line.begin(), line.end()));
    Parser parser;
    // fact of a non-real value is refused; its time still counts.
    for (auto _ : state)
        benchmark::DoNotOptimize(parser.evaluate(line));
}
BENCHMARK(BM_FunctionCall)->DenseRange(0, 24)->Unit(benchmark::kMicrosecond);

/// Every built-in function on a real argument inside its real domain.
void BM_RealFunctionCall(benchmark::State& state)
{
    const std::wstring name(builtinFunctions()[static_cast<std::size_t>(state.range(0))].name());
    const bool beyondOne = name == L"acosh" || name == L"acoth";
    const std::wstring line = name
        + (name == L"pow"         ? L"(0.7;0.3)"
                : name == L"fact" ? L"(20)"
                : beyondOne       ? L"(1.7)"
                                  : L"(0.7)");
    state.SetLabel(std::string(line.begin(), line.end()));
    Parser parser;
    for (auto _ : state)
        benchmark::DoNotOptimize(parser.evaluate(line));
}
BENCHMARK(BM_RealFunctionCall)->DenseRange(0, 24)->Unit(benchmark::kMicrosecond);

/// A call of a user's function against its body written inline: the call
/// may cost at most twice as much.
void BM_UserFunction(benchmark::State& state)
{
    Parser parser;
    parser.evaluate(L"f(x; y) = x^2 + 2*x*y + y");
    parser.evaluate(L"a = 1.25");
    const bool inline_ = state.range(0) == 1;
    const std::wstring line = inline_ ? L"a^2 + 2*a*3 + 3" : L"f(a; 3)";
    state.SetLabel(std::string(line.begin(), line.end()));
    for (auto _ : state)
        benchmark::DoNotOptimize(parser.evaluate(line));
}
BENCHMARK(BM_UserFunction)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);

/// Lines of many calls of the user's functions: a polynomial called at ten
/// points, and a function that calls it twice for each of its own calls.
void BM_UserFunctionCalls(benchmark::State& state)
{
    Parser parser;
    parser.evaluate(L"f(x) = x^2 + 2*x + 1");
    parser.evaluate(L"g(x) = f(x) + f(x + 1)");
    const std::wstring name = state.range(0) == 0 ? L"f" : L"g";
    std::wstring line;
    for (int k = 0; k < 10; ++k)
        line += (k > 0 ? L" + " : L"") + name + L"(" + std::to_wstring(k) + L".5)";
    state.SetLabel(std::string(line.begin(), line.end()));
    for (auto _ : state)
        benchmark::DoNotOptimize(parser.evaluate(line));
}
BENCHMARK(BM_UserFunctionCalls)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);

/// Every function added after the original 25, on an argument it takes.
void BM_NewFunctionCall(benchmark::State& state)
{
    const std::vector<std::wstring> lines = { L"re(0.7+1.3i)", L"arg(0.7+1.3i)", L"floor(-2.5)",
        L"round(2.675;2)", L"mod(7.5;2)", L"gcd(12;18;8)", L"ncr(100;50)", L"max(3;1;2)",
        L"cbrt(0.7)", L"cbrt(0.7+1.3i)", L"root(0.7;5)", L"log(3;0.7)", L"gamma(0.7)",
        L"lngamma(7.5)", L"erf(0.7)", L"erfc(0.7)", L"deg(0.7)", L"rad(0.7)", L"sin(30.5\u00b0)",
        L"hex(255)", L"0xff+1", L"5!" };
    const std::wstring& line = lines[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(std::string(line.begin(), line.end()));
    Parser parser;
    for (auto _ : state)
        benchmark::DoNotOptimize(parser.evaluate(line));
}
BENCHMARK(BM_NewFunctionCall)->DenseRange(0, 21)->Unit(benchmark::kMicrosecond);

void BM_UnitConversion(benchmark::State& state)
{
    const BigDecimal value(100u);
    for (auto _ : state)
        benchmark::DoNotOptimize(UnitConversion::convert(value, L"km/h", L"knot"));
}
BENCHMARK(BM_UnitConversion);

void BM_FormatResult(benchmark::State& state)
{
    const BigComplex value(BigDecimal(2u) / BigDecimal(3u), BigDecimal(1u) / BigDecimal(7u));
    for (auto _ : state)
        benchmark::DoNotOptimize(value.toWideString());
}
BENCHMARK(BM_FormatResult);

/// A script of the kind people feed the console calculator: arithmetic,
/// variables, functions of real and complex arguments, conversions, errors.
std::vector<std::string> mixedScript(std::size_t lineCount)
{
    const std::vector<std::string> mix = {
        "2+3*4",
        "x=1.5",
        "x^2-2*x+1",
        "sqrt(2)",
        "sin(pi/6)+cos(1)^2",
        "ln(10)",
        "exp(0.84)",
        "atan(0.49)",
        "100[c->f]",
        "5[km->mi]",
        "pow(2;0.5)*(1+2i)/(3-4i)",
        "fact(100)",
        "res/7",
        "1/0",
        "sqrt(-4)",
        "ln(-1)",
        "sin(1+i)",
        "y",
        "(1+2i)*(3-4i)",
        "log10(12345)",
    };
    std::vector<std::string> lines;
    for (std::size_t k = 0; k < lineCount; ++k)
        lines.push_back(mix[k % mix.size()]);
    return lines;
}

void BM_ConsoleScript(benchmark::State& state)
{
    const std::vector<std::string> script = mixedScript(2000);
    for (auto _ : state) {
        OrvaneCli::ConsoleCalculator calculator;
        for (const std::string& line : script)
            benchmark::DoNotOptimize(calculator.evaluateLine(line));
    }
}
BENCHMARK(BM_ConsoleScript)->Unit(benchmark::kMillisecond);

/// "1+1+...+1", a token for every character, as long as asked.
std::string longSum(std::size_t length)
{
    std::string line(length, '1');
    for (std::size_t k = 1; k + 1 < length; k += 2)
        line[k] = '+';
    return line;
}

long peakResidentKilobytes()
{
    rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

/// How far running the step raises the peak resident size of a child
/// process, in bytes; -1 when no child could be started. A child starts with
/// this process's pages, so only the rise is the step's.
long peakRiseInAChild(const std::function<void()>& step)
{
    int ends[2];
    if (::pipe(ends) != 0)
        return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        const long before = peakResidentKilobytes();
        step();
        const long rise = (peakResidentKilobytes() - before) * 1024;
        const bool sent = ::write(ends[1], &rise, sizeof rise) == sizeof rise;
        ::_exit(sent ? 0 : 1);
    }
    long rise = -1;
    if (child > 0 && ::read(ends[0], &rise, sizeof rise) != sizeof rise)
        rise = -1;
    if (child > 0)
        ::waitpid(child, nullptr, 0);
    ::close(ends[0]);
    ::close(ends[1]);
    return rise;
}

/// The peak memory of one line of 1+1+... (10 MiB unless given), per
/// character, the line's own text included: as the engine holds it (0), and
/// as the console calculator reads it from UTF-8 (1). Not a timing: each
/// evaluation runs once, in a child process of its own.
void BM_LongLinePeakMemory(benchmark::State& state)
{
    const std::size_t length = static_cast<std::size_t>(state.range(1));
    const bool console = state.range(0) == 1;
    state.SetLabel(console ? "console calculator" : "engine");
    long rise = -1;
    for (auto _ : state) {
        rise = peakRiseInAChild([&] {
            const std::string utf8 = longSum(length);
            if (console) {
                OrvaneCli::ConsoleCalculator calculator;
                benchmark::DoNotOptimize(calculator.evaluateLine(utf8));
                return;
            }
            const std::wstring line(utf8.begin(), utf8.end());
            Parser parser;
            benchmark::DoNotOptimize(parser.evaluate(line));
        });
    }
    if (rise < 0)
        state.SkipWithError("no child process");
    state.counters["peak_bytes_per_character"] = static_cast<double>(rise) / length;
}
BENCHMARK(BM_LongLinePeakMemory)
    ->ArgsProduct({ { 0, 1 }, { (10 << 20) + 1 } })
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

/// Lines whose single steps once took seconds, one library call or one
/// loop that nothing could stop: each must now answer in a fraction of a second.
const std::vector<std::wstring> onceSlowLines = {
    L"ncr(3321928; 1660964)",
    L"log(1E+999999+i; 1E+999999+2i)",
    L"gamma(1E-5000)",
    L"lngamma(1E-400)",
    L"gamma(-2.5)",
    L"fact(205022)",
};

void BM_OnceSlowStep(benchmark::State& state)
{
    const std::wstring& line = onceSlowLines[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(std::string(line.begin(), line.end()));
    for (auto _ : state) {
        Parser parser;
        benchmark::DoNotOptimize(parser.evaluate(line));
    }
}
BENCHMARK(BM_OnceSlowStep)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

/// "name(first; 2; 3; ...; last)".
std::wstring callOnCounts(const std::wstring& name, const std::wstring& first, int last)
{
    std::wstring line = name + L"(" + first;
    for (int k = 2; k <= last; ++k)
        line += L";" + std::to_wstring(k);
    return line + L")";
}

std::wstring tenCopies(const std::wstring& value)
{
    std::wstring line = L"product(" + value;
    for (int k = 1; k < 10; ++k)
        line += L";" + value;
    return line + L")";
}

/// Statistics of values a million digits apart, which put every value on
/// one scale of millions of digits and took seconds; and angles in degrees
/// of points whose parts lie that far apart, which took MPFR's angle in
/// degrees seconds. The label names the line, not its whole text.
const std::vector<std::pair<std::string, std::wstring>> farApartLines = {
    { "sum(1E-999999;2;...;500)", callOnCounts(L"sum", L"1E-999999", 500) },
    { "mean(1E+999999;1E-999999;2;...;500)", callOnCounts(L"mean", L"1E+999999;1E-999999", 500) },
    { "pstdev(1E+999999;1E-999999;2;...;200)",
        callOnCounts(L"pstdev", L"1E+999999;1E-999999", 200) },
    { "var(1E-999999;2;...;500)", callOnCounts(L"var", L"1E-999999", 500) },
    { "harmean(1E+999999;1E-999999;2;...;200)",
        callOnCounts(L"harmean", L"1E+999999;1E-999999", 200) },
    { "product of ten 1E+999999+1E-999999i", tenCopies(L"1E+999999+1E-999999i") },
    { "product of ten 1+1E-999999i", tenCopies(L"1+1E-999999i") },
    { "arg(-1E+999999+1E-999999i) in degrees", L"arg(-1E+999999+1E-999999i)" },
    { "arg(-1-1E-999999i) in degrees", L"arg(-1-1E-999999i)" },
    { "acot(1E-999999) in degrees", L"acot(1E-999999)" },
};

void BM_FarApartValues(benchmark::State& state)
{
    const auto& [label, line] = farApartLines[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(label);
    for (auto _ : state) {
        Parser parser;
        parser.context().setAnglesInDegrees(true);
        // Some of these are refused as too large; the time to say so counts.
        benchmark::DoNotOptimize(parser.evaluate(line));
    }
}
BENCHMARK(BM_FarApartValues)->DenseRange(0, 9)->Unit(benchmark::kMillisecond);

/// A function of as many parameters as asked, called once: binding them
/// took time in the square of their number.
void BM_ManyParameters(benchmark::State& state)
{
    const auto count = static_cast<std::size_t>(state.range(0));
    std::wstring parameters;
    std::wstring arguments;
    for (std::size_t k = 0; k < count; ++k) {
        parameters += (k > 0 ? L";p" : L"p") + std::to_wstring(k);
        arguments += (k > 0 ? L";" : L"") + std::to_wstring(k);
    }
    const std::wstring definition = L"f(" + parameters + L") = p0 + p" + std::to_wstring(count - 1);
    for (auto _ : state) {
        Parser parser;
        benchmark::DoNotOptimize(parser.evaluate(definition));
        benchmark::DoNotOptimize(parser.evaluate(L"f(" + arguments + L")"));
    }
}
BENCHMARK(BM_ManyParameters)->Arg(40000)->Unit(benchmark::kMillisecond);

/// From raising the stop flag to the return of a line that would run for
/// minutes: 5,120 calls of the remainder of 10^999999 (the worst single step
/// it waits for), measured at several moments of the line.
void BM_StopLatency(benchmark::State& state)
{
    Parser parser;
    parser.evaluate(L"g0(x) = mod(1E+999999 + 0*x; 7)");
    for (int n = 1; n < 10; ++n)
        parser.evaluate(L"g" + std::to_wstring(n) + L"(x) = g" + std::to_wstring(n - 1) + L"(x) + g"
            + std::to_wstring(n - 1) + L"(x + 1)");
    for (auto _ : state) {
        StopFlag flag;
        std::chrono::steady_clock::time_point raised;
        std::thread stopper([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            raised = std::chrono::steady_clock::now();
            flag.raise();
        });
        benchmark::DoNotOptimize(parser.evaluate(L"g9(1)*g9(2)", &flag));
        const auto returned = std::chrono::steady_clock::now();
        stopper.join();
        state.SetIterationTime(std::chrono::duration<double>(returned - raised).count());
    }
}
BENCHMARK(BM_StopLatency)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace
