#pragma once

// The limits the functions share, derived from the decimals' precision and
// exponent range so that they move with them.

#include "BigDecimal.h"

#include <numbers>

namespace OrvaneEngine::Limits {

constexpr int digits = BigDecimal::workingPrecision;

/// A result of 10^overflowExponent or more is refused as too large before
/// its digits are asked for. The decimals end below 10^(maximumExponent + 1);
/// the margin beyond lets a rough bound (a binary exponent, say) refuse only
/// what they cannot hold, and their own rounding decides the rest.
constexpr int overflowExponent = BigDecimal::maximumExponent + 2;

/// A result below 10^underflowExponent is refused as too small, likewise:
/// below their normal numbers the decimals keep fewer digits, down to
/// 10^-(maximumExponent + digits - 1), and the bound keeps the same margin.
constexpr int underflowExponent = -(BigDecimal::maximumExponent + digits + 2);

/// Where |x| reaches a period times 10^reductionExponent, the 136-digit x no
/// longer says where in the period it lies.
constexpr int reductionExponent = digits;

/// A sine or cosine below min(10^snapAbsoluteExponent, |x| 10^snapRelativeExponent)
/// is the rounding residue of an argument that stands for a multiple of pi
/// (or of pi/2): the argument is off by half a unit in its 136th digit, and
/// the relative bound leaves two digits of margin above that.
constexpr int snapRelativeExponent = -(digits - 2);
constexpr int snapAbsoluteExponent = -50;

/// The bits of a decimal digit, and the digits of a bit. Constant, not
/// computed at start: other files' static values use them, and the order in
/// which files start is not given.
constexpr double log2Of10 = std::numbers::ln10 / std::numbers::ln2;
constexpr double log10Of2 = std::numbers::ln2 / std::numbers::ln10;

/// The bits that hold count decimal digits, ceil(count log2(10)): 452 for
/// 136. The product is never an integer, log2(10) being irrational.
constexpr long bitsOfDigits(long count)
{
    return static_cast<long>(static_cast<double>(count) * log2Of10) + 1;
}

/// The binary precision of the first attempt at a function: the bits of the
/// digits and 28 guard bits, which almost always decide the rounding.
constexpr long initialPrecision = bitsOfDigits(digits) + 28;

/// The highest binary precision a function tries, 15360 bits: each attempt
/// that cannot decide the rounding doubles the precision, up to five times,
/// which bounds the time and memory any argument takes.
constexpr long finalPrecision = initialPrecision << 5;

/// The highest precision of the special functions, 3840 bits: an attempt
/// of theirs at finalPrecision may take seconds where their parameters are
/// large (zeta at 0.5 + 10000i, 1.7 s), and a stop must be seen within half
/// a second. Some take less where a parameter makes each attempt dear.
constexpr long specialPrecision = initialPrecision << 3;

} // namespace OrvaneEngine::Limits
