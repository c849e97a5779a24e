#pragma once

#include "BigDecimal.h"

#include <span>
#include <string>
#include <string_view>

namespace OrvaneEngine {

// Integer arithmetic done exactly in GMP's integers, whatever the size of the
// operands; a result longer than 136 digits is then rounded once, half-up,
// and one beyond the exponent range throws OverflowException.

/// a - b floor(a/b), with the sign of b, exact on decimals (mod(7.5; 2) is
/// 1.5); throws DivisionByZeroException for b = 0.
BigDecimal modulo(const BigDecimal& a, const BigDecimal& b);
/// floor(a/b); throws DivisionByZeroException for b = 0.
BigDecimal flooredQuotient(const BigDecimal& a, const BigDecimal& b);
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

/// The widest two's complement that hex, oct and bin write: 65536 bits, or
/// 16384 hexadecimal digits. Far beyond the words that programs keep
/// integers in, it still keeps a mistyped width from asking for a line of
/// megabytes of zeros.
constexpr unsigned widestBitWidth = 65536;

/// A width in bits, an integer from 1 to widestBitWidth; InvalidArgumentException for any other.
unsigned bitWidth(const BigDecimal& bits);
/// Refuses what two's complement in width bits cannot write: a value that is
/// not an integer (InvalidArgumentException), or one outside
/// -2^(width-1) <= x < 2^width (ValueDoesNotFitException), so that a
/// negative value must fit the signed range and any other the unsigned one.
void checkFitsInBits(const BigDecimal& x, unsigned width);

/// x written in base 2, 8 or 16 with its prefix (0b, 0o, 0x) and its digits
/// in upper case. Without a width, an integer is written whole, with an
/// ASCII minus before a negative one (-0xFF), and any other value as its
/// sign, its integer part, a point and its fraction (-0x0.8), which ends in
/// "\u2026" where it goes on beyond the digits that 136 decimal ones carry.
/// With a width in bits, an integer that checkFitsInBits admits is written
/// in two's complement, in all the digits the width takes: -1 in 32 bits is
/// 0xFFFFFFFF, and 5 in 8 bits is 0b00000101.
std::wstring toRadixText(const BigDecimal& x, int radix, unsigned width = 0);
/// The value of digits in a base from 2 to 36 (no prefix, no sign), all of
/// them valid, a point among them or not: exact where 136 digits hold it,
/// else rounded once, half-up, and marked rounded.
BigDecimal fromRadixDigits(std::wstring_view digits, int radix);

} // namespace OrvaneEngine
