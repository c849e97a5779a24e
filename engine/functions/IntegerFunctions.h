#pragma once

#include "BigDecimal.h"

#include <span>

namespace OrvaneEngine {

// Integer arithmetic done exactly in GMP's integers, whatever the size of the
// operands; a result longer than 136 digits is then rounded once, half-up,
// and one beyond the exponent range throws OverflowException.

/// The greatest common divisor of integers, never negative; 0 when all are 0.
BigDecimal greatestCommonDivisor(std::span<const BigDecimal> integers);
/// The least common multiple of integers, never negative; 0 when any is 0.
BigDecimal leastCommonMultiple(std::span<const BigDecimal> integers);
/// n choose k for integers n, k >= 0, 0 for k > n; InvalidArgumentException
/// for a negative argument.
BigDecimal binomial(const BigDecimal& n, const BigDecimal& k);
/// n! / (n - k)! for integers n, k >= 0, 0 for k > n.
BigDecimal permutations(const BigDecimal& n, const BigDecimal& k);

// Bits of integers with the two's-complement meaning of a negative one, as
// if it had infinitely many leading ones: and(-1; x) is x, not(x) is -x-1.

/// The bitwise and, or and exclusive or of two or more integers.
BigDecimal bitwiseAnd(std::span<const BigDecimal> integers);
BigDecimal bitwiseOr(std::span<const BigDecimal> integers);
BigDecimal bitwiseXor(std::span<const BigDecimal> integers);
/// -x - 1, every bit flipped.
BigDecimal bitwiseNot(const BigDecimal& x);
/// x 2^n for an n >= 0; InvalidArgumentException for a negative n, and
/// OverflowException where the result passes the decimals' range.
BigDecimal shiftLeft(const BigDecimal& x, const BigDecimal& n);
/// floor(x / 2^n) for an n >= 0; InvalidArgumentException for a negative n.
BigDecimal shiftRight(const BigDecimal& x, const BigDecimal& n);

} // namespace OrvaneEngine
