/*
 * Checks the summing of integers scaled by powers of ten: clusterSums adds up groups of nearby
 * terms exactly, and setStickySum reduces a whole sum to one coefficient and exponent that still
 * shows the sign of what lies far below. termsFrom reads terms from text and written puts results
 * back into the same form, so that expectations compare as text.
 */
#include "ExactSums.h"

#include "EngineTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace OrvaneEngine;
using namespace OrvaneEngineTest;

namespace {

/// Terms written as "coefficient:exponent".
std::vector<ScaledTerm> termsFrom(const std::vector<std::string>& written)
{
    std::vector<ScaledTerm> terms;
    for (const std::string& text : written) {
        const std::size_t colon = text.find(':');
        ScaledTerm term;
        mpz_set_str(term.coefficient, text.substr(0, colon).c_str(), 10);
        // Each text needs its colon, as both halves are cut around it; either may carry a minus
        // sign, as in -2:-300.
        term.exponent = std::stol(text.substr(colon + 1));
        terms.push_back(std::move(term));
    }
    return terms;
}

std::string written(mpz_srcptr coefficient, long exponent)
{
    // Room for every digit, a sign and the terminating zero.
    std::string digits(mpz_sizeinbase(coefficient, 10) + 2, '\0');
    mpz_get_str(digits.data(), 10, coefficient);
    // mpz_sizeinbase leaves out the sign and may be one too large in base ten, so the string is
    // cut at the terminator: 5 gets three characters and keeps one.
    digits.resize(digits.find('\0'));
    return digits + ":" + std::to_string(exponent);
}

} // namespace

// With ten guard digits the gap between clusters is 10 + 1 + 3 digits for
// fewer than ten terms; the expected stand-ins are worked by hand.
TEST(ExactSums, TheStandInIsTheLeadingClusterWithTheSignOfTheRest)
{
    struct Row {
        const char* label;
        std::vector<std::string> terms;
        std::string standIn;
    };
    const std::vector<Row> rows = {
        { "one cluster, exact", { "123:0", "45:-2" }, "12345:-2" },
        { "terms within the gap add up exactly", { "5:10", "7:-3" }, "50000000000007:-3" },
        { "a far positive rest", { "1:50", "3:-100" }, "10000000001:40" },
        { "a far negative rest", { "1:50", "-3:-100" }, "9999999999:40" },
        { "a negative sum", { "-2:50", "3:-100" }, "-19999999999:40" },
        { "the leading cluster cancels", { "1:50", "-1:50", "7:-100", "-2:-300" },
            "69999999999:-110" },
        { "the next cluster outweighs all after it", { "1:50", "1:-100", "-9:-200" },
            "10000000001:40" },
        { "everything cancels", { "4:7", "-4:7", "1:-500", "-1:-500" }, "0:0" },
        { "zero terms count for nothing", { "0:999999", "3:1" }, "3:1" },
    };
    for (const Row& row : rows) {
        const std::vector<ScaledTerm> terms = termsFrom(row.terms);
        Integer standIn;
        // The coefficient goes into standIn and its exponent is returned. For 1:50 and 3:-100 the
        // leading 1 gets ten guard zeros, 10000000000:40, and the positive rest adds one; a
        // negative rest takes one away, giving 9999999999:40.
        const long exponent = setStickySum(standIn, terms, 10);
        EXPECT_EQ(written(standIn, exponent), row.standIn) << row.label;
    }
}

TEST(ExactSums, ClustersAreExactSumsOfTermsWithinTheGapLargestFirst)
{
    // The two terms at exponent 3 cancel and leave no entry. The terms at -40 and -45 are within
    // the gap of six and add up at the lower exponent: -200000 + 3 = -199997.
    const std::vector<ScaledTerm> terms = termsFrom({ "7:3", "-2:-40", "5:10", "3:-45", "-7:3" });
    const std::vector<ScaledTerm> sums = clusterSums(terms, 6);
    ASSERT_EQ(sums.size(), 2u);
    EXPECT_EQ(written(sums[0].coefficient, sums[0].exponent), "5:10");
    EXPECT_EQ(written(sums[1].coefficient, sums[1].exponent), "-199997:-45");
}
