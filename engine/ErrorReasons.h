#pragma once

#include <exception>

namespace OrvaneEngine {

/// A short plain-English reason for a failed evaluation, in lower case, chosen
/// by the class of the exception; every front end shows this text.
const char* errorReason(const std::exception& error);

} // namespace OrvaneEngine
