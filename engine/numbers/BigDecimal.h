#pragma once

#include "BigDecimalFormat.h"

#include <decNumber.h>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace OrvaneEngine {

class WideNumber;

/// A decimal floating-point number held to 136 significant digits. Every
/// operation rounds half-up within adjusted exponents of +-999999 and turns
/// an error status into an engine exception.
class BigDecimal {
public:
    static constexpr int workingPrecision = 136;
    static constexpr int maximumExponent = 999999;

    /// The directions in which a value can be made an integer.
    enum class Rounding { HalfUp, TowardZero, Floor, Ceiling };

    /// The exact coefficient and exponent: the value is (-1)^negative * digits * 10^exponent.
    struct Parts {
        bool negative;
        std::string digits;
        int exponent;
    };
    /// The same with the coefficient as a binary integer, words[0] its
    /// lowest 64 bits, for exact conversions without text: 136 digits
    /// are below 10^136 < 2^452, so eight words hold any coefficient.
    struct BinaryParts {
        bool negative;
        std::array<std::uint64_t, 8> words;
        int wordCount;
        int exponent;
    };

    /// Constructs zero.
    BigDecimal();
    /// Constructs the exact integer.
    BigDecimal(unsigned int value);
    /// A double would otherwise become an unsigned integer without a word.
    BigDecimal(double) = delete;
    /// Parses a number; throws ConversionImpossibleException on malformed text.
    explicit BigDecimal(const char* text);
    explicit BigDecimal(std::wstring_view text);
    /// The library's context for these decimals: the precision given,
    /// half-up, the decimals' exponents, no traps; for checks and benchmarks
    /// that call the library directly.
    static decContext libraryContext(int precision = workingPrecision);
    /// The number that binary parts give, of up to eight words, rounded
    /// half-up to 136 digits as the text of it would be read.
    static BigDecimal fromBinaryParts(const BinaryParts& parts);

    /// Writes the number rounded to the format's precision.
    std::string toString(const BigDecimalFormat& format = {}) const;
    std::wstring toWideString(const BigDecimalFormat& format = {}) const;
    /// Converts an integral value in 0..4294967295.
    unsigned int toUnsignedInt() const;
    Parts parts() const;
    BinaryParts binaryParts() const;

    BigDecimal& operator+=(const BigDecimal& other);
    BigDecimal& operator-=(const BigDecimal& other);
    BigDecimal& operator*=(const BigDecimal& other);
    BigDecimal& operator++();
    BigDecimal& operator--();
    BigDecimal operator-() const;

    friend BigDecimal operator+(const BigDecimal& a, const BigDecimal& b);
    friend BigDecimal operator-(const BigDecimal& a, const BigDecimal& b);
    friend BigDecimal operator*(const BigDecimal& a, const BigDecimal& b);
    friend BigDecimal operator/(const BigDecimal& a, const BigDecimal& b);
    friend BigDecimal operator%(const BigDecimal& a, const BigDecimal& b);
    friend BigDecimal abs(const BigDecimal& x);

    /// The library's power when it is exact, as integer powers of short
    /// numbers are (1.1^2 is 1.21); nothing when it had to round.
    std::optional<BigDecimal> exactlyRaisedTo(const BigDecimal& exponent) const;

    /// Rounds to the given number of significant digits and strips trailing zeros.
    BigDecimal reduced(int precision = workingPrecision) const;
    /// The integer next to this in the given direction; exact. The rounding
    /// functions of DecimalRounding.h are made of it.
    BigDecimal toIntegral(Rounding rounding) const;
    /// Rounded half-up to a multiple of 10^exponent (exact when it already is one).
    BigDecimal quantized(int exponent) const;
    /// Whether the value has no fractional digits.
    bool isInteger() const;

    /// The number of digits in the coefficient: 3 for 1.23 and for 12300 (made from text).
    int significantDigits() const;
    /// The exponent of the first digit: 2 for 123, -3 for 0.00123, 0 for zero.
    int adjustedExponent() const;
    /// This times 10^power, exactly unless the result leaves the exponent range.
    BigDecimal scaledByPowerOfTen(int power) const;

    /// a b + c d from the exact products, rounded once.
    static BigDecimal sumOfProducts(
        const BigDecimal& a, const BigDecimal& b, const BigDecimal& c, const BigDecimal& d);
    /// The parts of (a + b i) / (c + d i): (a c + b d) / (c^2 + d^2) and
    /// (b c - a d) / (c^2 + d^2), each from the exact sums of products,
    /// rounded once; throws DivisionByZeroException when c and d are zero.
    static std::pair<BigDecimal, BigDecimal> complexQuotient(
        const BigDecimal& a, const BigDecimal& b, const BigDecimal& c, const BigDecimal& d);

    /// Gives -1, 0 or +1, the sign of this minus other, without rounding.
    int compare(const BigDecimal& other) const;
    bool isZero() const;
    /// True below zero; a zero is never negative, whatever sign the library
    /// keeps on it (0 * -1 and ceil(-0.5) carry one).
    bool isNegative() const;

    /// Whether some operation on the way to this value rounded it, so that
    /// it may differ from the exact value of what was written: set by an
    /// operation whose result was inexact or any of whose operands was
    /// rounded. Function results of MPFR count as rounded unless known exact.
    bool isRounded() const { return rounded; }
    /// The same value, marked as rounded (or, given false, as exact).
    BigDecimal markedRounded(bool wasRounded = true) const;
    /// This value, counted as rounded also where a value it came from was.
    BigDecimal inheritingRounding(std::span<const BigDecimal> sources) const;
    /// The sum of the values where the decimals add it without dropping a
    /// digit, as they do values of like magnitude; nothing where any step
    /// would round, which an exact sum of far-apart values must then decide.
    static std::optional<BigDecimal> exactSum(std::span<const BigDecimal> values);
    /// Whether the value may have lost digits of its integer part: it was
    /// rounded and its last kept digit lies above the units, at or above
    /// 1E+136. Integer functions refuse such a value; below that a rounded
    /// value has lost fractional digits at most.
    bool hasRoundedIntegerDigits() const;

private:
    using UnaryOperation = decNumber* (*)(decNumber*, const decNumber*, decContext*);
    using BinaryOperation
        = decNumber* (*)(decNumber*, const decNumber*, const decNumber*, decContext*);

    static BigDecimal apply(
        UnaryOperation operation, const BigDecimal& x, int precision = workingPrecision);
    static BigDecimal apply(BinaryOperation operation, const BigDecimal& a, const BigDecimal& b);
    BigDecimal& applyInPlace(BinaryOperation operation, const BigDecimal& other);
    void parse(const char* text);
    bool readPlainDigits(std::wstring_view text);
    std::string layOut(const BigDecimalFormat& format) const;
    std::optional<std::string> fixedText(int decimals) const;
    /// The digits of the coefficient, most significant first.
    std::string coefficient() const;

    /// The working-precision number nearest a longer one, half-up.
    static BigDecimal nearest(const decNumber* longer);
    static bool anyRounded(std::initializer_list<const BigDecimal*> values);
    /// A divisor e f + g h: its exact products, their sticky sum and its reciprocal.
    struct Divisor {
        const WideNumber& ef;
        const WideNumber& gh;
        const WideNumber& sum;
        const WideNumber& reciprocal;
    };
    static BigDecimal quotientOfSums(
        const WideNumber& ab, const WideNumber& cd, const Divisor& divisor);
    static BigDecimal closerToExact(BigDecimal low, BigDecimal high, const WideNumber& ab,
        const WideNumber& cd, const WideNumber& ef, const WideNumber& gh, bool negativeDivisor);

    decNumber number;
    bool rounded = false;
};

// The decimal library holds exactly the working precision, no more and no less.
static_assert(DECNUMDIGITS == BigDecimal::workingPrecision);

} // namespace OrvaneEngine
