#pragma once

#include <string>

namespace OrvaneCli {

/// Decodes UTF-8; every malformed or overlong sequence becomes U+FFFD, which
/// no token of the expression language accepts.
std::wstring decodeUtf8(const std::string& bytes);

} // namespace OrvaneCli
