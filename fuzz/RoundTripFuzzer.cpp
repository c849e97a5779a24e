// Checks that every value the engine writes at its full precision reads back
// as the same value: each line of the input is evaluated in one session, and
// each result is written at 136 digits and evaluated in a parser of its own.

#include "FuzzInput.h"
#include "Parser.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

namespace {

/// The value as the engine writes it at full precision, or nothing when it
/// cannot be written so (a part too large once rounded throws).
std::optional<std::wstring> fullPrecisionText(const OrvaneEngine::BigComplex& value)
{
    OrvaneEngine::BigComplexFormat format;
    format.precision = OrvaneEngine::BigDecimal::workingPrecision;
    try {
        return value.toWideString(format);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

/// Equal parts by value, so that a negative zero equals zero.
bool sameValue(const OrvaneEngine::BigComplex& a, const OrvaneEngine::BigComplex& b)
{
    return a.re.compare(b.re) == 0 && a.im.compare(b.im) == 0;
}

/// Stops the fuzzer, saying on standard error what was written and what
/// reading it gave; both are plain ASCII, being numbers or reasons about them.
[[noreturn]] void reportMismatch(const std::wstring& written, const std::wstring& readBack)
{
    std::fprintf(stderr, "Round trip failed: %s read back as %s\n",
        std::string(written.begin(), written.end()).c_str(),
        std::string(readBack.begin(), readBack.end()).c_str());
    __builtin_trap();
}

void checkRoundTrip(const OrvaneEngine::BigComplex& value)
{
    const std::optional<std::wstring> text = fullPrecisionText(value);
    if (!text)
        return;
    OrvaneEngine::Parser reader;
    const OrvaneEngine::Evaluation evaluation = reader.evaluate(*text);
    if (!evaluation.succeeded())
        reportMismatch(*text, evaluation.failureText());
    const OrvaneEngine::BigComplex readBack = reader.context().getResult();
    if (!sameValue(readBack, value))
        reportMismatch(*text, fullPrecisionText(readBack).value_or(L"a value too large to write"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    OrvaneEngine::Parser parser;
    forEachLine(data, size, [&parser](std::wstring_view line) {
        // A definition succeeds without a value of its own.
        const OrvaneEngine::Evaluation evaluation = parser.evaluate(line);
        if (evaluation.succeeded() && !evaluation.defined)
            checkRoundTrip(parser.context().getResult());
    });
    return 0;
}
