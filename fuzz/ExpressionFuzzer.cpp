// Feeds arbitrary bytes to the parser as lines of one session, so that
// variables and the last result carry between them, and formats each result.

#include "Parser.h"
#include "Utf8.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const std::wstring input
        = OrvaneCli::decodeUtf8(std::string(reinterpret_cast<const char*>(data), size));
    OrvaneEngine::Parser parser;
    std::size_t start = 0;
    while (start <= input.size()) {
        std::size_t end = input.find(L'\n', start);
        if (end == std::wstring::npos)
            end = input.size();
        try {
            parser.setExpression(input.substr(start, end - start));
            parser.parse().getResult().toString();
        } catch (const std::exception&) {
            // Every failure must be an exception; anything worse is what the fuzzer looks for.
        }
        start = end + 1;
    }
    return 0;
}
