#pragma once

#include "BigDecimal.h"

#include <string>
#include <string_view>

namespace OrvaneEngine {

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
