#pragma once

#include <string>

namespace OrvaneCli {

/// Decodes UTF-8; every malformed or overlong sequence becomes U+FFFD, which
/// no token of the expression language accepts.
std::wstring decodeUtf8(const std::string& bytes);

/// Encodes text that came from decodeUtf8 or from the engine, so every
/// character is a valid code point.
std::string encodeUtf8(const std::wstring& text);

} // namespace OrvaneCli
