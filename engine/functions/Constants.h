#pragma once

#include "BigDecimal.h"

namespace OrvaneEngine {

/// Pi, e and their kin, correctly rounded to 136 digits, computed at their first use on
/// whichever thread comes first (the others wait for it), never during
/// start-up, whose order across files is not defined.
const BigDecimal& pi();
const BigDecimal& e();
/// Euler's constant, gamma = 0.5772...
const BigDecimal& euler();
/// Catalan's constant, 0.9159...
const BigDecimal& catalan();

/// Frees the binary constants and caches the functions keep for the calling
/// thread (Arb's and MPFR's pi and logarithm of 2, among others): a thread that has
/// evaluated calls it before it ends, or they outlive it unreachable. They
/// are made again where the thread evaluates after all.
void releaseThreadConstants();

} // namespace OrvaneEngine
