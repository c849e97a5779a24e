#pragma once

// The conversions of BinaryConversion.h for both parts of a complex value,
// which only the Ziv loop of the MPFR and MPC functions takes.

#include "BigComplex.h"
#include "BinaryConversion.h"

#include <mpc.h>

#include <optional>

namespace OrvaneEngine::Multiprecision {

/// Both parts, with log2 of a bound on the error of either.
double toBinary(const BigComplex& z, mpc_ptr result);

/// Throws for a part that the decimals cannot hold.
void checkRange(mpc_srcptr value);

/// Each part with its own error bound.
std::optional<BigComplex> roundToDecimal(
    mpc_srcptr y, double log2ReError, double log2ImError, bool last);
std::optional<BigComplex> roundToDecimal(mpc_srcptr y, double log2InputError, bool last);

} // namespace OrvaneEngine::Multiprecision
