#pragma once

#include <string>

namespace OrvaneEngine {

/// Widens text that is known to be ASCII, as every number text is.
inline std::wstring widenAscii(const std::string& text)
{
    return std::wstring(text.begin(), text.end());
}

} // namespace OrvaneEngine
