#pragma once

// Between the decimals and MPFR's binary numbers, for the function layer's
// Ziv loop: into binary with a bound on the conversion's error, and back to
// the 136-digit decimal that a whole error interval rounds to.

#include "BigDecimal.h"

#include <mpfr.h>

#include <optional>

namespace OrvaneEngine::Multiprecision {

/// Sets MPFR's widest exponent range on this thread, once: no intermediate
/// step of a result that the decimals can hold then overflows or underflows,
/// and checkRange decides. The range is a setting of each thread, so every
/// computation calls this before its first step.
void widenExponentRange();

/// Takes the decimal into binary, rounded to nearest at the precision of
/// result; gives log2 of a bound on the conversion's error, -infinity if exact.
double toBinary(const BigDecimal& x, mpfr_ptr result);
/// Whether the decimal x is exactly the binary y.
bool isExactly(const BigDecimal& x, mpfr_srcptr y);

/// Throws for what the decimals cannot hold, judged from the binary exponent
/// before any digits are asked for: they reach 1E+999999 and, below their
/// normal numbers, 1E-1000134.
void checkRange(mpfr_srcptr part);

/// The 136-digit decimal that every value within 2^log2InputError (and a few
/// units in its own last place) of y rounds to half-up, if they all round
/// alike; on the last attempt the decimal nearest y, which is right for an
/// exact tie too.
std::optional<BigDecimal> roundToDecimal(mpfr_srcptr y, double log2InputError, bool last);

} // namespace OrvaneEngine::Multiprecision
