#include "ExactSums.h"

#include "StopFlag.h"

#include <algorithm>
#include <limits>

namespace OrvaneEngine {

namespace {

/// The exponent of a term's first digit, or one above it: GMP's count of
/// digits may be one too many, which only ever widens a cluster.
long leadingExponent(const ScaledTerm& term)
{
    return term.exponent + static_cast<long>(mpz_sizeinbase(term.coefficient, 10)) - 1;
}

struct RankedTerm {
    const ScaledTerm* term;
    long leading;
};

/// The non-zero terms, largest first where they may fall into more than one
/// cluster of the gap. Where every term's first digit lies within gap of
/// the highest last digit, every order makes one cluster, and so does this.
std::vector<RankedTerm> ranked(std::span<const ScaledTerm> terms, long gap)
{
    std::vector<RankedTerm> result;
    result.reserve(terms.size());
    long lowestLeading = std::numeric_limits<long>::max();
    long highestLast = std::numeric_limits<long>::min();
    for (const ScaledTerm& term : terms)
        if (term.coefficient.sign() != 0) {
            result.push_back({ &term, leadingExponent(term) });
            lowestLeading = std::min(lowestLeading, result.back().leading);
            highestLast = std::max(highestLast, term.exponent);
        }
    if (!result.empty() && lowestLeading < highestLast - gap)
        std::ranges::sort(result, std::ranges::greater(), &RankedTerm::leading);
    return result;
}

/// The exact sum of the terms on the scale of the lowest last digit among them.
ScaledTerm exactSum(std::span<const RankedTerm> cluster)
{
    ScaledTerm sum;
    sum.exponent = std::ranges::min(cluster, {}, [](const RankedTerm& ranked) {
        return ranked.term->exponent;
    }).term->exponent;
    Integer scale;
    for (const RankedTerm& ranked : cluster) {
        throwIfStopped();
        mpz_ui_pow_ui(scale, 10, static_cast<unsigned long>(ranked.term->exponent - sum.exponent));
        mpz_addmul(sum.coefficient, scale, ranked.term->coefficient);
    }
    return sum;
}

long digitsOf(std::size_t count)
{
    long digits = 1;
    for (; count >= 10; count /= 10)
        ++digits;
    return digits;
}

} // namespace

ScaledTerm termOf(const BigDecimal& x)
{
    ScaledTerm term;
    term.exponent = lastDigitExponent(x);
    setScaled(term.coefficient, x, static_cast<int>(term.exponent));
    return term;
}

ScaledTerm product(const ScaledTerm& a, const ScaledTerm& b, bool negated)
{
    ScaledTerm result;
    mpz_mul(result.coefficient, a.coefficient, b.coefficient);
    if (negated)
        mpz_neg(result.coefficient, result.coefficient);
    result.exponent = a.exponent + b.exponent;
    return result;
}

std::vector<ScaledTerm> clusterSums(std::span<const ScaledTerm> terms, long gap)
{
    const std::vector<RankedTerm> order = ranked(terms, gap);
    std::vector<ScaledTerm> sums;
    for (std::size_t first = 0; first < order.size();) {
        long lowest = order[first].term->exponent;
        std::size_t end = first + 1;
        for (; end < order.size() && order[end].leading >= lowest - gap; ++end)
            lowest = std::min(lowest, order[end].term->exponent);
        ScaledTerm sum = exactSum(std::span(order).subspan(first, end - first));
        if (sum.coefficient.sign() != 0)
            sums.push_back(std::move(sum));
        first = end;
    }
    return sums;
}

long setStickySum(mpz_ptr result, std::span<const ScaledTerm> terms, long guardDigits)
{
    // Everything after a cluster lies below 10^(lowest - gap + digitsOf(count)),
    // which is below 10^(lowest - guardDigits - 3).
    const long gap = guardDigits + digitsOf(terms.size()) + 3;
    const std::vector<ScaledTerm> sums = clusterSums(terms, gap);
    if (sums.empty()) {
        mpz_set_ui(result, 0);
        return 0;
    }
    mpz_set(result, sums[0].coefficient);
    if (sums.size() == 1)
        return sums[0].exponent;
    // The next cluster's sum outweighs all after it, so its sign is theirs together.
    Integer scale;
    mpz_ui_pow_ui(scale, 10, static_cast<unsigned long>(guardDigits));
    mpz_mul(result, result, scale);
    if (sums[1].coefficient.sign() > 0)
        mpz_add_ui(result, result, 1);
    else
        mpz_sub_ui(result, result, 1);
    return sums[0].exponent - guardDigits;
}

long guardDigitsFor(mpz_srcptr divisor)
{
    return guardDigitsFor(static_cast<long>(mpz_sizeinbase(divisor, 10)));
}

} // namespace OrvaneEngine
