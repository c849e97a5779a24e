/*
 * Tests the engine's complex numbers: their text form, negation, the four operations, and what
 * happens at the ends of the exponent range. One table of operands and results drives both the
 * plain operators and the compound ones, so the two forms are held to the same answers. Failing
 * operations are checked twice, for the exception and for a left operand that keeps its value.
 */
#include "OrvaneEngine.h"

#include "EngineTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace OrvaneEngine;
using namespace OrvaneEngineTest;

namespace {

// A value with the text it must give. The defaults let a row name only the settings it changes,
// but as rows are filled by position, a row that sets the precision must also give the two
// settings before it.
struct TextRow {
    BigComplex value;
    std::string expected;
    int imaginaryUnit = 0;
    int exponentCase = BigDecimalFormat::Upper;
    int precision = 50;
};

// An operator in its plain and its compound form, so that one loop can run every row. The pointer
// types pick the overloads that take BigComplex operands; the symbol serves only the failure
// messages.
struct Operation {
    const char* symbol;
    BigComplex (*plain)(const BigComplex&, const BigComplex&);
    BigComplex& (BigComplex::*compound)(const BigComplex&);
};

const Operation plus { "+", &OrvaneEngine::operator+, &BigComplex::operator+= };
const Operation minus { "-", &OrvaneEngine::operator-, &BigComplex::operator-= };
const Operation times { "*", &OrvaneEngine::operator*, &BigComplex::operator*= };
const Operation divided { "/", &OrvaneEngine::operator/, &BigComplex::operator/= };

struct ArithmeticRow {
    BigComplex a;
    // Refers to one of the constants above, which must therefore outlive the table.
    const Operation& operation;
    BigComplex b;
    std::string expected;
};

// The quotient 0.44+0.08i comes from multiplying by the conjugate: (1+2i)(3-4i) = 11+2i, over
// 3*3+4*4 = 25.
const std::vector<ArithmeticRow> arithmeticRows = {
    { cx("1", "2"), plus, cx("3", "4"), "4+6i" },
    { cx("1", "2"), minus, cx("3", "4"), "-2-2i" },
    { cx("0.5", "-1"), plus, cx("-0.5", "1"), "0" },
    { cx("1", "2"), times, cx("3", "4"), "-5+10i" },
    { cx("0", "1"), times, cx("0", "1"), "-1" },
    { cx("1", "2"), divided, cx("3", "4"), "0.44+0.08i" },
    { cx("1"), divided, cx("0", "1"), "-1i" },
    { cx("1", "1"), divided, cx("1", "-1"), "1i" },
    { cx("2"), divided, cx("3"), "0.66666666666666666666666666666666666666666666666667" },
};

} // namespace

TEST(BigComplex, DefaultValueAndImaginaryOne)
{
    EXPECT_TRUE(BigComplex().isZero());
    EXPECT_EQ(BigComplex().toString(), "0");
    EXPECT_TRUE(sameComplex(imaginaryOne, cx("0", "1")));
    EXPECT_EQ(imaginaryOne.toString(), "1i");
}

TEST(BigComplex, TextForm)
{
    // A zero part is left out along with its sign, so -0-1i reads "-1i", and only when both are
    // zero does "0" remain. A coefficient of one is still written: "1i", not "i".
    const std::vector<TextRow> rows = {
        { cx("-0", "-0"), "0" },
        { cx("0", "1"), "1i" },
        { cx("0", "-1"), "-1i" },
        { cx("-0", "-1"), "-1i" },
        { cx("2", "1"), "2+1i" },
        { cx("2", "-1"), "2-1i" },
        { cx("-2", "0"), "-2" },
        { cx("3", "-0"), "3" },
        { cx("-0", "3"), "3i" },
        { cx("0", "0.5"), "0.5i" },
        { cx("1", "1E-100"), "1+1E-100i" },
        { cx("1E-100", "-1"), "1E-100-1i" },
        { cx("0", "-1E-100"), "-1E-100i" },
        { cx("1E+6", "1234567"), "1E+6+1234567i" },
        // Each part is rounded half-up to 50 digits on its own; the sign of
        // the imaginary part is written apart from its rounded magnitude.
        { cx("1.0000000000000000000000000000000000000000000000000049",
              "-2.00000000000000000000000000000000000000000000000005"),
            "1-2.0000000000000000000000000000000000000000000000001i" },
        { cx("2", "1"), "2+1j", 1 },
        { cx("0", "-2.5"), "-2.5j", 1 },
        { cx("1E+6", "-1E-7"), "1e+6-1e-7i", 0, BigDecimalFormat::Lower },
        { cx("3.14159265", "-2.71828"), "3.1416-2.7183i", 0, BigDecimalFormat::Upper, 5 },
    };
    for (const TextRow& row : rows) {
        BigComplexFormat format;
        format.imaginaryUnit = row.imaginaryUnit;
        format.exponentCase = row.exponentCase;
        format.precision = row.precision;
        SCOPED_TRACE(row.expected);
        EXPECT_EQ(row.value.toString(format), row.expected);
        // Widening the expected text char by char is enough because every row is plain ASCII.
        EXPECT_EQ(
            row.value.toWideString(format), std::wstring(row.expected.begin(), row.expected.end()));
    }
}

TEST(BigComplex, NegationNegatesBothParts)
{
    EXPECT_TRUE(sameComplex(-cx("1", "-2"), cx("-1", "2")));
    EXPECT_EQ((-cx("0", "0")).toString(), "0");
    EXPECT_EQ((-imaginaryOne).toString(), "-1i");
}

TEST(BigComplex, Arithmetic)
{
    for (const ArithmeticRow& row : arithmeticRows) {
        SCOPED_TRACE(row.a.toString() + " " + row.operation.symbol + " " + row.b.toString());
        EXPECT_EQ(row.operation.plain(row.a, row.b).toString(), row.expected);
    }
}

TEST(BigComplex, CompoundAssignmentReplacesAndReturnsLeftOperand)
{
    for (const ArithmeticRow& row : arithmeticRows) {
        SCOPED_TRACE(row.a.toString() + " " + row.operation.symbol + "= " + row.b.toString());
        // Works on a copy, since the compound operator writes to its left operand and the table is
        // shared between tests.
        BigComplex left = row.a;
        BigComplex& returned = (left.*row.operation.compound)(row.b);
        // Equal addresses show that the operator returns the left operand itself and not a copy of
        // it.
        EXPECT_EQ(&returned, &left);
        EXPECT_EQ(left.toString(), row.expected);
        EXPECT_TRUE(sameComplex(left, row.operation.plain(row.a, row.b)));
    }
}

TEST(BigComplex, CompoundAssignmentAcceptsItself)
{
    // The right operand changes along with the left here, so both parts must be worked out before
    // either is stored. (1+2i) squared is -3+4i; with the real part already overwritten by -3, the
    // imaginary part would come out as -3*2+2*(-3) = -12.
    BigComplex z = cx("1", "2");
    const BigComplex& same = z;
    z *= same;
    EXPECT_EQ(z.toString(), "-3+4i");
    z /= same;
    EXPECT_EQ(z.toString(), "1");
}

TEST(BigComplex, DivisionByZeroThrowsAndLeavesLeftOperandUnchanged)
{
    // A zero divisor is refused whatever the signs of its parts.
    for (const BigComplex& zero : { cx("0", "0"), cx("-0", "-0"), cx("-0", "0") }) {
        SCOPED_TRACE(zero.toString());
        EXPECT_THROW(cx("1") / zero, DivisionByZeroException);
        BigComplex left = cx("1", "2");
        EXPECT_THROW(left /= zero, DivisionByZeroException);
        EXPECT_TRUE(sameComplex(left, cx("1", "2")));
    }
}

TEST(BigComplex, DivisorsFarFromOneDivideWithoutOverflowOrUnderflowInBetween)
{
    // Their squared moduli lie beyond the exponent range; the quotients do not.
    struct Row {
        BigComplex a;
        BigComplex b;
        BigComplex quotient;
    };
    // In the last row the squared modulus would be 25E+1400000, past the largest exponent 999999,
    // though the quotient is just 1E-700000. In the first it would be 2E-1200000, too small at the
    // other end.
    const std::vector<Row> rows = {
        { cx("1", "1"), cx("1E-600000", "1E-600000"), cx("1E+600000") },
        { cx("1", "2"), cx("0", "-1E-600000"), cx("-2E+600000", "1E+600000") },
        { cx("1E+600000", "1E+600000"), cx("1E+600000", "-1E+600000"), cx("0", "1") },
        { cx("3", "4"), cx("3E+700000", "4E+700000"), cx("1E-700000") },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.a.toString() + " / " + row.b.toString());
        EXPECT_TRUE(sameComplex(row.a / row.b, row.quotient));
        BigComplex left = row.a;
        left /= row.b;
        EXPECT_TRUE(sameComplex(left, row.quotient));
    }
}

TEST(BigComplex, RealDivisorDividesEachPartWithoutSquaringIt)
{
    struct Row {
        BigComplex a;
        BigComplex b;
        const char* expected;
    };
    // Treating 10 as a full complex divisor would first form 1E+999999 * 10, which overflows,
    // although the quotient 1E+999998 fits. A divisor's imaginary part of -0 must make no
    // difference.
    const std::vector<Row> rows = {
        { cx("1E+999999", "0"), cx("10", "0"), "1E+999998" },
        { cx("1E-600000", "0"), cx("1E-600000", "0"), "1" },
        { cx("1", "0"), cx("1E-600000", "-0"), "1E+600000" },
        { cx("6", "-4"), cx("-2", "0"), "-3+2i" },
    };
    for (const Row& row : rows)
        EXPECT_EQ((row.a / row.b).toString(), row.expected)
            << row.a.toString() << " / " << row.b.toString();
}

TEST(BigComplex, OverflowingProductLeavesLeftOperandUnchanged)
{
    // Squaring this needs 1E+1200000 for the real part, which overflows, while the imaginary part
    // 2E+600000 would fit. Storing the one that fits before the other fails would leave the left
    // operand half changed.
    const BigComplex huge = cx("1E+600000", "1");
    EXPECT_THROW(huge * huge, OverflowException);
    BigComplex left = huge;
    EXPECT_THROW(left *= huge, OverflowException);
    EXPECT_TRUE(sameComplex(left, huge));
}
