#pragma once

// Exact sums of terms whose magnitudes may lie a million digits apart, as
// the statistics form them. Put on one common scale, such terms make
// integers of millions of digits; a result rounded to 136 digits needs
// only the terms near the largest non-zero part of the sum, and of the rest
// no more than its sign. Internal to the engine.

#include "ExactIntegers.h"

#include <span>
#include <vector>

namespace OrvaneEngine {

/// A term of a sum: coefficient 10^exponent.
struct ScaledTerm {
    Integer coefficient;
    long exponent = 0;
};

/// x as a term: its coefficient and the exponent of its last digit.
ScaledTerm termOf(const BigDecimal& x);

/// The exact product a b, negated where asked.
ScaledTerm product(const ScaledTerm& a, const ScaledTerm& b, bool negated = false);

/// The terms gathered into clusters, each the exact sum of its terms: the
/// terms sorted by magnitude, a cluster ends where the next term lies more
/// than gap digits below the last digit of every term in it. So each
/// cluster's sum, where not zero, is larger than the sum of all the terms
/// after it by more than 10^(gap - digits of the count - 2). Zero terms and
/// clusters are left out; the clusters come largest first.
std::vector<ScaledTerm> clusterSums(std::span<const ScaledTerm> terms, long gap);

/// Sets result to a stand-in for the exact sum S of the terms, whose value
/// is result 10^exponent; gives the exponent. Where S is not zero, the
/// stand-in is V + s 10^(e - guardDigits) for V = C 10^e the first non-zero
/// cluster sum and s the sign of everything after it, which lies below
/// 10^(e - guardDigits - 1); so S and the stand-in lie on one side of V,
/// within 10^(e - guardDigits + 1) of it, and equal it together. Where
/// there is nothing after V, the stand-in is V itself, without the guard.
///
/// That keeps the rounding of q = S / D for an integer 0 < D < 10^d, and
/// of sqrt(q), where guardDigits >= d + 280: every value at which the
/// rounding of q to 136 digits changes or is exact (a multiple of half a
/// unit in its last place, 5 10^(u-1)) has for its preimage D 5 k 10^(u-1)
/// (for the root, D 25 k^2 10^(2u-2)), a multiple of 10^min(e, u - 1)
/// (or 10^min(e, 2u - 2)); with u >= adj(V) - d - 137 for q (and half of
/// that for the root, adj(V) >= e), no such preimage but V itself lies
/// within 10^(e - guardDigits + 1) of V. So the two round alike and are
/// exact alike.
long setStickySum(mpz_ptr result, std::span<const ScaledTerm> terms, long guardDigits);

/// The guard digits of a sum that is then divided by an integer of
/// divisorDigits digits, or whose quotient's square root is taken: 280 more.
constexpr long guardDigitsFor(long divisorDigits)
{
    return 280 + divisorDigits;
}
long guardDigitsFor(mpz_srcptr divisor);

} // namespace OrvaneEngine
