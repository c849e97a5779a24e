// Writes a libFuzzer dictionary of the expression language to standard
// output. The names come from the engine's own tables, so that the fuzzers
// learn a new function, unit or reserved name as soon as the engine does.

#include "BuiltinFunctions.h"
#include "ReservedNames.h"
#include "UnitConversion.h"
#include "Utf8.h"

#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>

namespace {

/// The punctuation of the grammar, which lives in the lexer's code, not in a table.
const char* const operators[]
    = { "+", "-", "*", "/", "^", "(", ")", ";", "=", "+=", "-=", "*=", "/=", "^=", "[", "->", "]",
          "!", "\u00B0", "%", "\u221A", "f(x)=", "f(x;y)=" };

/// Number shapes the lexer reads in different ways: a leading point, an
/// exponent of either sign and case, the imaginary suffix, the exponent
/// limits, the bases' prefixes and subscripts.
const char* const numbers[] = { "1e-5", ".5", "2.", "6.02E+23", "3i", "1.5e-3i", "1E999999",
    "1e-999999", "0.000", "0xFF", "0o17", "0b101", "0x.8", "0b1.1", "FF\u2081\u2086", "10.1\u2082",
    "z\u2083\u2086", "\u2083\u2087" };

/// UTF-8, since the fuzzers decode their input as UTF-8.
std::string utf8(std::wstring_view text)
{
    return OrvaneCli::encodeUtf8(std::wstring(text));
}

/// One dictionary line, `kind="value"`, with the quoting libFuzzer reads back.
void writeEntry(const char* kind, const std::string& value)
{
    std::cout << kind << "=\"";
    for (const char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            std::cout << '\\' << c;
        } else if (byte < 0x20 || byte >= 0x7F) {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            std::cout << escaped;
        } else {
            std::cout << c;
        }
    }
    std::cout << "\"\n";
}

} // namespace

int main()
{
    for (const OrvaneEngine::BuiltinFunction& function : OrvaneEngine::builtinFunctions())
        for (std::wstring_view spelling : function.spellings())
            writeEntry("function", utf8(spelling));
    for (const OrvaneEngine::Unit& unit : OrvaneEngine::UnitConversion::units())
        writeEntry("unit", utf8(unit.name));
    for (const OrvaneEngine::ReservedName& reserved : OrvaneEngine::reservedNames())
        writeEntry("name", utf8(reserved.name));
    for (const char* text : operators)
        writeEntry("operator", text);
    for (const char* text : numbers)
        writeEntry("number", text);
    return std::cout.flush() ? 0 : 1;
}
