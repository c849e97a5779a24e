#pragma once

#include "BigDecimal.h"

namespace OrvaneEngine {

/// Pi and e, correctly rounded to 136 digits, computed at their first use on
/// whichever thread comes first (the others wait for it), never during
/// start-up, whose order across files is not defined.
const BigDecimal& pi();
const BigDecimal& e();

} // namespace OrvaneEngine
