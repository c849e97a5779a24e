/*
 * Converts between UTF-8 bytes and wide strings that hold one code point per character. Both
 * directions copy pure ASCII straight across and take anything else one character at a time.
 * Decoding gets a length from the lead byte, gathers the continuation bytes and then checks the
 * finished value; bad input becomes a replacement character, not an error.
 */
#include "Utf8.h"

#include <algorithm>

namespace OrvaneCli {

namespace {

constexpr wchar_t replacementCharacter = 0xFFFD;

/// The length of the sequence a lead byte starts, and the bits it carries; 0 if it starts none.
int sequenceLength(unsigned char lead, char32_t& codePoint)
{
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    // C0 and C1 could start only overlong forms of ASCII, so they fall through to 0, as stray
    // continuation bytes do.
    if (lead >= 0xC2 && lead <= 0xDF) {
        codePoint = lead & 0x1F;
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        codePoint = lead & 0x0F;
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        codePoint = lead & 0x07;
        return 4;
    }
    return 0;
}

bool isValidCodePoint(char32_t codePoint, int length)
{
    // Indexed by sequence length; a value below its entry was written overlong. E0 80 80 gives 0,
    // which is below 0x800, and is rejected.
    static const char32_t smallest[] = { 0, 0, 0x80, 0x800, 0x10000 };
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    return codePoint >= smallest[length] && codePoint <= 0x10FFFF && !surrogate;
}

} // namespace

std::wstring decodeUtf8(const std::string& bytes)
{
    // Most lines are ASCII, whose bytes are their characters.
    if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) == 0; }))
        return std::wstring(bytes.begin(), bytes.end());
    std::wstring text;
    text.reserve(bytes.size());
    std::size_t position = 0;
    while (position < bytes.size()) {
        char32_t codePoint = 0;
        const int length = sequenceLength(static_cast<unsigned char>(bytes[position]), codePoint);
        int consumed = 1;
        while (length > 1 && consumed < length && position + consumed < bytes.size()) {
            const unsigned char next = static_cast<unsigned char>(bytes[position + consumed]);
            // A byte that does not continue the sequence stays unconsumed for the next round, so
            // E2 41 gives the replacement character and then A.
            if ((next & 0xC0) != 0x80)
                break;
            codePoint = (codePoint << 6) | (next & 0x3F);
            ++consumed;
        }
        const bool complete
            = length > 0 && consumed == length && isValidCodePoint(codePoint, length);
        text += complete ? static_cast<wchar_t>(codePoint) : replacementCharacter;
        position += consumed;
    }
    return text;
}

std::string encodeUtf8(const std::wstring& text)
{
    if (std::all_of(text.begin(), text.end(), [](wchar_t c) { return c >= 0 && c < 0x80; }))
        return std::string(text.begin(), text.end());
    std::string bytes;
    bytes.reserve(text.size());
    for (const wchar_t c : text) {
        const auto codePoint = static_cast<char32_t>(c);
        if (codePoint < 0x80) {
            bytes += static_cast<char>(codePoint);
            continue;
        }
        const int length = codePoint < 0x800 ? 2 : codePoint < 0x10000 ? 3 : 4;
        static const unsigned char leadMarks[] = { 0, 0, 0xC0, 0xE0, 0xF0 };
        // U+20AC has length 3: E0 | 2 gives E2, then shifts 6 and 0 give 82 and AC.
        bytes += static_cast<char>(leadMarks[length] | (codePoint >> (6 * (length - 1))));
        for (int shift = 6 * (length - 2); shift >= 0; shift -= 6)
            bytes += static_cast<char>(0x80 | ((codePoint >> shift) & 0x3F));
    }
    return bytes;
}

} // namespace OrvaneCli
