/*
 * Wraps decNumber's decimal arithmetic in a value type that reports errors as engine exceptions.
 * An operation runs with a fresh context, and the status flags it leaves there are then turned
 * into an exception or ignored. Parsed numbers lose their trailing zeros, but sums, products and
 * the like may keep theirs, so code that depends on the exponent reduces the value first. Printing
 * rounds to the precision of the format and only then lays out the digits.
 */
#include "BigDecimal.h"

#include "AsciiText.h"
#include "EngineExceptions.h"

#include <cstdint>
#include <cstdlib>
#include <locale>
#include <new>
#include <sstream>

namespace OrvaneEngine {

namespace {

/// Builds the context of one operation: half-up, exponents within +-999999,
/// no traps, no clamping, status clear.
decContext makeContext(int precision, rounding roundingMode = DEC_ROUND_HALF_UP)
{
    decContext context;
    decContextDefault(&context, DEC_INIT_BASE);
    context.digits = precision;
    // decNumber's exponential and logarithm refuse a context whose exponent limits go beyond
    // 999999, so these limits cannot simply be raised.
    context.emax = BigDecimal::maximumExponent;
    context.emin = -BigDecimal::maximumExponent;
    context.round = roundingMode;
    // With traps set, decNumber would raise SIGFPE on an error; without them it only records
    // flags, which checkStatus reads after the call.
    context.traps = 0;
    context.status = 0;
    context.clamp = 0;
    return context;
}

template <typename Exception> [[noreturn]] void raise()
{
    throw Exception();
}

// Pairs status flags with a function that throws the matching exception. One flag in common with
// the context is enough for a row to apply.
struct StatusRule {
    uint32_t flags;
    void (*raise)();
};

// Checked in order: the first row whose flags are set decides the exception.
const StatusRule statusRules[] = {
    { DEC_Division_by_zero | DEC_Division_undefined, raise<DivisionByZeroException> },
    { DEC_Division_impossible, raise<DivisionImpossibleException> },
    { DEC_Overflow, raise<OverflowException> },
    { DEC_Underflow, raise<UnderflowException> },
    { DEC_Conversion_syntax, raise<ConversionImpossibleException> },
    { DEC_Insufficient_storage, raise<std::bad_alloc> },
    { DEC_Invalid_operation | DEC_Invalid_context, raise<ArithmeticException> },
};

/// Turns an operation's error status into its engine exception; information flags pass.
void checkStatus(const decContext& context)
{
    for (const StatusRule& rule : statusRules)
        if (context.status & rule.flags)
            rule.raise();
}

/// Narrows a number text; characters outside ASCII can be part of no number,
/// so they become a character the conversion rejects.
std::string narrow(const std::wstring& text)
{
    // A null character also becomes '?', since it would otherwise end the text early when it is
    // passed on as a C string.
    std::string result;
    result.reserve(text.size());
    for (wchar_t c : text)
        result += (c > 0 && c < 0x80) ? static_cast<char>(c) : '?';
    return result;
}

/// The exponent that lays a number out in engineering notation: E lowered
/// to the nearest multiple of three, and how many digits that moves before the point.
int engineeringShift(int exponent)
{
    if (exponent >= 0)
        return exponent % 3;
    // The remainder of a negative number is negative in C++, so the sign is turned first. Exponent
    // -5 gives 5 % 3 = 2 and a shift of 1, down to -6; exponent 4 shifts by 1, down to 3.
    int shift = (-exponent) % 3;
    return shift == 0 ? 0 : 3 - shift;
}

} // namespace

BigDecimal::BigDecimal()
{
    decNumberZero(&number);
}

BigDecimal::BigDecimal(unsigned int value)
{
    decNumberFromUInt32(&number, value);
}

BigDecimal::BigDecimal(const char* text, const BigDecimalFormat& format)
{
    parse(text, format);
}

BigDecimal::BigDecimal(const std::wstring& text, const BigDecimalFormat& format)
{
    parse(narrow(text), format);
}

BigDecimal::BigDecimal(double value)
{
    // The stream writes six significant digits by default, so 0.1 becomes exactly 0.1 and
    // 1234567.0 becomes 1234570. The classic locale keeps the point and leaves out digit grouping,
    // whatever the global locale is.
    std::ostringstream stream;
    stream.imbue(std::locale::classic());
    stream << value;
    parse(stream.str(), BigDecimalFormat());
}

void BigDecimal::parse(std::string text, const BigDecimalFormat& format)
{
    // Only the first comma becomes a point, so "1,5" reads as 1.5 while "1,5,2" still fails as bad
    // syntax.
    if (format.decimalSeparator != BigDecimalFormat::Point) {
        std::string::size_type comma = text.find(',');
        if (comma != std::string::npos)
            text[comma] = '.';
    }
    decContext context = makeContext(workingPrecision);
    decNumberFromString(&number, text.c_str(), &context);
    checkStatus(context);
    *this = reduced();
}

BigDecimal BigDecimal::apply(UnaryOperation operation, const BigDecimal& x, int precision)
{
    BigDecimal result;
    decContext context = makeContext(precision);
    operation(&result.number, &x.number, &context);
    checkStatus(context);
    return result;
}

BigDecimal BigDecimal::apply(BinaryOperation operation, const BigDecimal& a, const BigDecimal& b)
{
    BigDecimal result;
    decContext context = makeContext(workingPrecision);
    operation(&result.number, &a.number, &b.number, &context);
    checkStatus(context);
    return result;
}

// decNumber lets the result share storage with an operand, so this also works when other is the
// same object, as in x += x.
BigDecimal& BigDecimal::applyInPlace(BinaryOperation operation, const BigDecimal& other)
{
    decContext context = makeContext(workingPrecision);
    operation(&number, &number, &other.number, &context);
    checkStatus(context);
    return *this;
}

// Rounds to the precision and strips trailing zeros into the exponent: 1200 becomes coefficient 12
// with exponent 2. layOut and isInteger rely on this form.
BigDecimal BigDecimal::reduced(int precision) const
{
    return apply(decNumberReduce, *this, precision);
}

std::string BigDecimal::toString(const BigDecimalFormat& format) const
{
    BigDecimal rounded = reduced(format.precision);
    // decNumberMinus subtracts from zero, which turns -0 into plain 0, so no "-0" is printed.
    if (rounded.isZero() && rounded.isNegative())
        rounded = -rounded;
    std::string text = rounded.layOut(format);
    if (format.exponentCase == BigDecimalFormat::Lower) {
        std::string::size_type letter = text.find('E');
        if (letter != std::string::npos)
            text[letter] = 'e';
    }
    return text;
}

std::wstring BigDecimal::toWideString(const BigDecimalFormat& format) const
{
    return widenAscii(toString(format));
}

/// Writes the number in the notation of the format, without rounding it.
std::string BigDecimal::layOut(const BigDecimalFormat& format) const
{
    std::string text = isNegative() ? "-" : "";
    if (decNumberIsInfinite(&number))
        return text + "Infinity";

    const std::string digits = coefficient();
    if (decNumberIsNaN(&number)) {
        text += decNumberIsSNaN(&number) ? "sNaN" : "NaN";
        return digits == "0" ? text : text + digits;
    }

    const int digitCount = number.digits;
    const int q = number.exponent;
    // The number of digits that stand before the point in plain notation: 1234.5 has coefficient
    // 12345 and exponent -1, which gives 4. Zero or less means that zeros follow the point first.
    int before = digitCount + q;
    int shownExponent = 0;
    if (q == 0)
        return text + digits;
    // Trailing zeros or a very small value call for an exponent. 0.00001 has before = -4 and stays
    // plain, while 0.000001 has -5 and becomes 1E-6.
    if (q > 0 || before <= -5) {
        shownExponent = q + digitCount - 1;
        before = 1;
        if (format.notation == BigDecimalFormat::Engineering) {
            int shift = engineeringShift(shownExponent);
            shownExponent -= shift;
            before += shift;
        } else if (format.notation != BigDecimalFormat::Scientific && shownExponent >= -5
            && shownExponent <= 5) {
            // Short runs of zeros are written out: 12 with exponent 4 has shownExponent 5, so
            // before is 6 and the text is 120000. One zero more gives 1.2E+6.
            before = shownExponent + 1;
            shownExponent = 0;
        }
    }

    if (before > 0) {
        // The padding serves plain integers and engineering notation, where 1E+5 has before = 3
        // and exponent 3 and prints as 100E+3.
        if (digitCount <= before)
            text += digits + std::string(before - digitCount, '0');
        else
            text += digits.substr(0, before) + "." + digits.substr(before);
    } else {
        text += "0." + std::string(-before, '0') + digits;
    }
    if (shownExponent != 0)
        text += (shownExponent > 0 ? "E+" : "E-")
            + std::to_string(shownExponent > 0 ? shownExponent : -shownExponent);
    return text;
}

unsigned int BigDecimal::toUnsignedInt() const
{
    if (!fractionalPart(*this).isZero())
        throw ConversionImpossibleException();
    const int integerPrecision = 50;
    BigDecimal integer = *this;
    // decNumberToUInt32 accepts only exponent 0, so 12 with exponent 2 is first rewritten as 1200.
    // A value that needs more than 50 digits fails in the rescale.
    if (integer.number.exponent != 0) {
        BigDecimal zeroExponent;
        decContext context = makeContext(integerPrecision);
        decNumberRescale(&integer.number, &integer.number, &zeroExponent.number, &context);
        checkStatus(context);
    }
    decContext context = makeContext(integerPrecision);
    unsigned int value = decNumberToUInt32(&integer.number, &context);
    // Tested ahead of checkStatus, which would report a negative or too large value as a general
    // ArithmeticException.
    if (context.status & DEC_Invalid_operation)
        throw ConversionImpossibleException();
    checkStatus(context);
    return value;
}

BigDecimal& BigDecimal::operator+=(const BigDecimal& other)
{
    return applyInPlace(decNumberAdd, other);
}

BigDecimal& BigDecimal::operator-=(const BigDecimal& other)
{
    return applyInPlace(decNumberSubtract, other);
}

BigDecimal& BigDecimal::operator*=(const BigDecimal& other)
{
    return applyInPlace(decNumberMultiply, other);
}

BigDecimal& BigDecimal::operator++()
{
    return *this += BigDecimal(1u);
}

BigDecimal& BigDecimal::operator--()
{
    return *this -= BigDecimal(1u);
}

BigDecimal BigDecimal::operator-() const
{
    return apply(decNumberMinus, *this);
}

BigDecimal operator+(const BigDecimal& a, const BigDecimal& b)
{
    return BigDecimal::apply(decNumberAdd, a, b);
}

BigDecimal operator-(const BigDecimal& a, const BigDecimal& b)
{
    return BigDecimal::apply(decNumberSubtract, a, b);
}

BigDecimal operator*(const BigDecimal& a, const BigDecimal& b)
{
    return BigDecimal::apply(decNumberMultiply, a, b);
}

BigDecimal operator/(const BigDecimal& a, const BigDecimal& b)
{
    if (b.isZero())
        throw DivisionByZeroException();
    return BigDecimal::apply(decNumberDivide, a, b);
}

BigDecimal operator%(const BigDecimal& a, const BigDecimal& b)
{
    // decNumber calls a non-zero number modulo zero an invalid operation, not a division by zero,
    // so without this test the exception would differ from that of operator/.
    if (b.isZero())
        throw DivisionByZeroException();
    return BigDecimal::apply(decNumberRemainder, a, b);
}

BigDecimal abs(const BigDecimal& x)
{
    return BigDecimal::apply(decNumberAbs, x);
}

// Halves go away from zero under the default rounding of makeContext: 2.5 gives 3 and -2.5 gives
// -3.
BigDecimal round(const BigDecimal& x)
{
    return BigDecimal::apply(decNumberToIntegralValue, x);
}

BigDecimal BigDecimal::squareRoot() const
{
    return apply(decNumberSquareRoot, *this);
}

BigDecimal BigDecimal::exponential() const
{
    return apply(decNumberExp, *this);
}

// A number below zero throws ArithmeticException, but zero sets no error flag and gives -Infinity.
BigDecimal BigDecimal::naturalLogarithm() const
{
    return apply(decNumberLn, *this);
}

BigDecimal BigDecimal::raisedTo(const BigDecimal& exponent) const
{
    return apply(decNumberPower, *this, exponent);
}

// Does not use apply because it needs the context afterwards. Errors are checked first, since an
// overflow is also inexact and would otherwise return nothing instead of throwing. 2 to the 10
// gives 1024; 3 to the -1 gives nothing.
std::optional<BigDecimal> BigDecimal::exactlyRaisedTo(const BigDecimal& exponent) const
{
    BigDecimal result;
    decContext context = makeContext(workingPrecision);
    decNumberPower(&result.number, &number, &exponent.number, &context);
    checkStatus(context);
    if (context.status & DEC_Inexact)
        return std::nullopt;
    return result;
}

BigDecimal BigDecimal::toIntegral(Rounding rounding) const
{
    // Indexed by the value of Rounding, so both must keep the same order. The word enum is needed
    // because the parameter hides decNumber's type of the same name.
    static const enum rounding modes[]
        = { DEC_ROUND_HALF_UP, DEC_ROUND_DOWN, DEC_ROUND_FLOOR, DEC_ROUND_CEILING };
    BigDecimal result;
    decContext context = makeContext(workingPrecision, modes[static_cast<int>(rounding)]);
    decNumberToIntegralValue(&result.number, &number, &context);
    checkStatus(context);
    return result.reduced();
}

BigDecimal BigDecimal::quantized(int exponent) const
{
    if (isZero() || number.exponent >= exponent)
        return *this;
    // Every digit from 10^exponent on stays, and one more when rounding carries.
    if (adjustedExponent() + 1 < exponent)
        return BigDecimal();
    BigDecimal scale;
    decNumberFromInt32(&scale.number, exponent);
    // The coefficient only gets shorter here, so it fits the working precision. 9.96 at exponent
    // -1 becomes 10.0, which reduces to 1 with exponent 1.
    return apply(decNumberRescale, *this, scale).reduced();
}

bool BigDecimal::isInteger() const
{
    // Reducing matters because 2.5 * 2 is held as 5.0 with exponent -1, though it is whole.
    return isZero() || reduced().number.exponent >= 0;
}

BigDecimal::Parts BigDecimal::parts() const
{
    return { isNegative(), coefficient(), number.exponent };
}

std::string BigDecimal::coefficient() const
{
    uint8_t bcd[DECNUMDIGITS];
    decNumberGetBCD(&number, bcd);
    std::string digits(static_cast<std::size_t>(number.digits), '0');
    // decNumberGetBCD gives one digit from 0 to 9 per byte, highest first, so adding it to '0'
    // makes the character.
    for (int k = 0; k < number.digits; ++k)
        digits[static_cast<std::size_t>(k)] += static_cast<char>(bcd[k]);
    return digits;
}

int BigDecimal::significantDigits() const
{
    return number.digits;
}

int BigDecimal::adjustedExponent() const
{
    // The power of ten of the leading digit: 1234.5 gives -1 + 5 - 1 = 3. Zero has no leading
    // digit and counts as 0.
    return isZero() ? 0 : number.exponent + number.digits - 1;
}

BigDecimal BigDecimal::scaledByPowerOfTen(int power) const
{
    const BigDecimal magnitude(static_cast<unsigned int>(std::abs(power)));
    return apply(decNumberScaleB, *this, power < 0 ? -magnitude : magnitude);
}

int BigDecimal::compare(const BigDecimal& other) const
{
    BigDecimal difference = apply(decNumberCompare, *this, other);
    // decNumberCompare gives -1, 0 or 1, or NaN when an operand is NaN and no order exists.
    if (decNumberIsNaN(&difference.number))
        throw ArithmeticException();
    return difference.isZero() ? 0 : (difference.isNegative() ? -1 : 1);
}

bool BigDecimal::isZero() const
{
    return decNumberIsZero(&number);
}

bool BigDecimal::isNegative() const
{
    return decNumberIsNegative(&number);
}

// Cuts toward zero by rounding and then stepping back if that went too far: 2.7 rounds to 3 and
// returns to 2, -2.7 goes to -3 and back to -2, and 2.3 needs no step.
BigDecimal integerPart(const BigDecimal& x)
{
    BigDecimal rounded = round(x);
    if (!x.isZero() && !x.isNegative() && rounded.compare(x) > 0)
        --rounded;
    if (x.isNegative() && rounded.compare(x) < 0)
        ++rounded;
    return rounded;
}

// The sign is dropped, so -2.7 gives 0.7; toUnsignedInt only asks whether the result is zero.
BigDecimal fractionalPart(const BigDecimal& x)
{
    return abs(x - integerPart(x));
}

} // namespace OrvaneEngine
