#pragma once

#include "Utf8.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

/// Decodes the fuzzer's bytes as UTF-8, as orvane-cli does, and hands each
/// line to `handle` in order, so that the lines form one session.
template <typename LineHandler>
void forEachLine(const uint8_t* data, std::size_t size, LineHandler handle)
{
    const std::wstring input
        = OrvaneCli::decodeUtf8(std::string(reinterpret_cast<const char*>(data), size));
    std::size_t start = 0;
    while (start <= input.size()) {
        std::size_t end = input.find(L'\n', start);
        if (end == std::wstring::npos)
            end = input.size();
        handle(std::wstring_view(input).substr(start, end - start));
        start = end + 1;
    }
}
