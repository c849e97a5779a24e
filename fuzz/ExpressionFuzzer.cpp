// Feeds arbitrary bytes to the parser as lines of one session, so that
// variables and the last result carry between them.

#include "FuzzInput.h"
#include "Parser.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    OrvaneEngine::Parser parser;
    // Every failure must come back as a reason; anything worse is what the fuzzer looks for.
    forEachLine(data, size, [&parser](std::wstring_view line) { parser.evaluate(line); });
    return 0;
}
