#include "BigDecimal.h"

#include "AsciiText.h"
#include "EngineExceptions.h"

#include <gmp.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <new>
#include <string>
#include <utility>

namespace OrvaneEngine {

namespace {

/// Builds the context of one operation: half-up, exponents within +-999999,
/// no traps, no clamping, status clear.
decContext makeContext(int precision, rounding roundingMode = DEC_ROUND_HALF_UP)
{
    // Every field is set here, so the library's defaults need not be laid first.
    decContext context {};
    context.digits = precision;
    context.emax = BigDecimal::maximumExponent;
    context.emin = -BigDecimal::maximumExponent;
    context.round = roundingMode;
    context.traps = 0;
    context.status = 0;
    context.clamp = 0;
    return context;
}

template <typename Exception> [[noreturn]] void raise()
{
    throw Exception();
}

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

/// Calls a library operation on its operands in the context, then raises the
/// exception of the error status it left: every call that can fail goes
/// through here. Gives the status, whose Inexact flag callers may want.
template <typename Operation, typename... Operands>
uint32_t run(decContext context, Operation operation, Operands... operands)
{
    operation(operands..., &context);
    checkStatus(context);
    return context.status;
}

/// Narrows a number text; characters outside ASCII can be part of no number,
/// so they become a character the conversion rejects.
std::string narrow(std::wstring_view text)
{
    std::string result(text.size(), '?');
    for (std::size_t k = 0; k < text.size(); ++k)
        if (text[k] > 0 && text[k] < 0x80)
            result[k] = static_cast<char>(text[k]);
    return result;
}

/// The bytes of a decNumber of the given digits: its own, and those of the
/// units beyond its declared array.
constexpr std::size_t bytesFor(int digits)
{
    const int units = (digits + DECDPUN - 1) / DECDPUN;
    const int beyond = std::max(0, units - DECNUMUNITS);
    return sizeof(decNumber) + static_cast<std::size_t>(beyond) * sizeof(decNumberUnit);
}

} // namespace

/// A decimal of any length, for the exact intermediate results of complex
/// products and quotients. decNumber keeps the units of a long coefficient
/// beyond its declared array in whatever storage follows it, so a decNumber
/// is made at the start of a buffer, aligned for it, that has room for them.
class WideNumber {
public:
    explicit WideNumber(int digits)
        : capacity(digits)
        , heap(bytesFor(digits) > sizeof(local) ? std::make_unique<std::byte[]>(bytesFor(digits))
                                                : nullptr)
        , number(new (heap ? heap.get() : local) decNumber)
    {
        decNumberZero(number);
    }
    WideNumber(const WideNumber& other)
        : WideNumber(other.capacity)
    {
        decNumberCopy(number, other.number);
    }
    WideNumber& operator=(const WideNumber&) = delete;

    decNumber* get() { return number; }
    const decNumber* get() const { return number; }

    /// a times b, exactly.
    static WideNumber product(const decNumber* a, const decNumber* b)
    {
        const int digits = a->digits + b->digits;
        WideNumber result(digits);
        run(wideContext(digits, DEC_ROUND_HALF_UP), decNumberMultiply, result.get(), a, b);
        return result;
    }
    /// -x, exactly.
    static WideNumber negated(const WideNumber& x)
    {
        WideNumber result(x.get()->digits);
        run(wideContext(x.get()->digits, DEC_ROUND_HALF_UP), decNumberMinus, result.get(), x.get());
        return result;
    }
    /// The sum of the terms, exactly: as many digits as lie between the
    /// highest and the lowest of them, and one for a carry per term.
    static WideNumber exactSum(std::initializer_list<const WideNumber*> terms)
    {
        int highest = -BigDecimal::maximumExponent * 4;
        int lowest = BigDecimal::maximumExponent * 4;
        for (const WideNumber* term : terms) {
            if (decNumberIsZero(term->get()))
                continue;
            highest = std::max(highest, term->get()->exponent + term->get()->digits);
            lowest = std::min(lowest, term->get()->exponent);
        }
        const int digits = std::max(1, highest - lowest + static_cast<int>(terms.size()));
        WideNumber sum(digits);
        const decContext context = wideContext(digits, DEC_ROUND_HALF_UP);
        for (const WideNumber* term : terms)
            run(context, decNumberAdd, sum.get(), sum.get(), term->get());
        return sum;
    }

    /// The context of intermediate results: exponents far beyond the
    /// decimals' own, so that nothing overflows before the final rounding.
    static decContext wideContext(int digits, enum rounding mode)
    {
        decContext context = makeContext(digits, mode);
        context.emax = DEC_MAX_EMAX;
        context.emin = -DEC_MAX_EMAX;
        return context;
    }

private:
    int capacity;
    // Room for exact products of working-precision numbers, and the sums of
    // such products, without the heap.
    alignas(decNumber) std::byte local[bytesFor(4 * BigDecimal::workingPrecision)];
    std::unique_ptr<std::byte[]> heap;
    decNumber* number;
};

namespace {

/// Digits of the rounded-to-odd sums and quotients below: more than the
/// working precision, so that rounding them once more is a correct rounding
/// of the exact value, and enough more that a quotient of them is nearly
/// always certain to round as the exact quotient does.
constexpr int stickyDigits = BigDecimal::workingPrecision + 6;

/// x + y rounded for rerounding: toward zero, but away from a last digit of 0
/// or 5 when inexact, the decimal kin of rounding to odd. Rounded again to
/// fewer digits, it gives what rounding the exact x + y would.
WideNumber stickySum(const WideNumber& x, const WideNumber& y)
{
    WideNumber sum(stickyDigits);
    run(WideNumber::wideContext(stickyDigits, DEC_ROUND_05UP), decNumberAdd, sum.get(), x.get(),
        y.get());
    return sum;
}

/// The digits that the sticky results keep beyond the working precision.
constexpr int guardDigits = stickyDigits - BigDecimal::workingPrecision;

/// 10^n, for the digits of a tail.
constexpr std::int64_t powerOfTen(int n)
{
    return n == 0 ? 1 : 10 * powerOfTen(n - 1);
}

// The units of the library that hold the guard digits are read into one
// 64-bit integer, which holds 18 digits.
static_assert((guardDigits + DECDPUN - 1) / DECDPUN * DECDPUN <= 18);

/// The guard digits of a point half-way between two working-precision
/// numbers: a 5 and then zeros, 500000 for six of them.
constexpr std::int64_t halfWay = 5 * powerOfTen(guardDigits - 1);

/// Whether the quotient of two sticky sums, within 100 units of its last of
/// stickyDigits digits of the exact quotient, may lie on the other side of
/// a half-way point between two working-precision numbers than the exact
/// one: its guard digits are then within 100 units of halfWay.
bool mayRoundAcrossHalfWay(const WideNumber& quotient)
{
    const decNumber* q = quotient.get();
    const int beyond = q->digits - BigDecimal::workingPrecision;
    if (beyond <= 0)
        return false;
    // The last digits, from the units that hold them, lowest first.
    std::int64_t tail = 0;
    std::int64_t scale = 1;
    for (int unit = 0; unit * DECDPUN < beyond; ++unit, scale *= powerOfTen(DECDPUN))
        tail += q->lsu[unit] * scale;
    tail %= powerOfTen(beyond);
    tail *= powerOfTen(guardDigits - beyond);
    return tail > halfWay - 100 && tail < halfWay + 100;
}

/// x rounded to the working precision in the given direction.
WideNumber roundedToward(const WideNumber& x, enum rounding mode)
{
    WideNumber result(BigDecimal::workingPrecision);
    run(WideNumber::wideContext(BigDecimal::workingPrecision, mode), decNumberPlus, result.get(),
        x.get());
    return result;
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

BigDecimal::BigDecimal(const char* text)
{
    parse(text);
}

BigDecimal::BigDecimal(std::wstring_view text)
{
    if (!readPlainDigits(text))
        parse(narrow(text).c_str());
}

/// Reads digits with at most one point and at most 136 significant digits,
/// the text of nearly every number typed, straight into the units, reduced
/// as parse reduces it: the library's general reader and its reduction take
/// several times as long. False, and nothing read, for any other text, or
/// a value beyond the normal numbers, which the library rounds or refuses.
bool BigDecimal::readPlainDigits(std::wstring_view text)
{
    const std::size_t none = text.size();
    std::size_t point = none;
    std::size_t first = none; // the first and last digits other than 0
    std::size_t last = 0;
    for (std::size_t k = 0; k < text.size(); ++k) {
        const wchar_t c = text[k];
        if (c == L'.' && point == none) {
            point = k;
            continue;
        }
        if (c < L'0' || c > L'9')
            return false;
        if (c != L'0') {
            first = std::min(first, k);
            last = k;
        }
    }
    if (text.size() == (point == none ? 0 : 1))
        return false;
    decNumberZero(&number);
    rounded = false;
    if (first == none)
        return true;
    const bool pointInside = first < point && point < last;
    const int count = static_cast<int>(last - first + 1) - (pointInside ? 1 : 0);
    // The weight of the last significant digit: the digits between it and the point.
    const int exponent = last < point ? static_cast<int>(point - last - 1)
                                      : -static_cast<int>(last - point);
    const int adjusted = exponent + count - 1;
    if (count > workingPrecision || adjusted < -maximumExponent || adjusted > maximumExponent)
        return false;
    number.digits = count;
    number.exponent = exponent;
    // Units of DECDPUN digits, the least significant first.
    decNumberUnit* unit = number.lsu;
    decNumberUnit value = 0;
    decNumberUnit scale = 1;
    int filled = 0;
    for (std::size_t k = last + 1; k-- > first;) {
        if (k == point)
            continue;
        value += static_cast<decNumberUnit>(text[k] - L'0') * scale;
        scale *= 10;
        if (++filled == DECDPUN) {
            *unit++ = value;
            value = 0;
            scale = 1;
            filled = 0;
        }
    }
    if (filled > 0)
        *unit = value;
    return true;
}

void BigDecimal::parse(const char* text)
{
    const decContext context = makeContext(workingPrecision);
    const uint32_t status = run(context, decNumberFromString, &number, text);
    rounded = (status & DEC_Inexact) != 0;
    run(context, decNumberReduce, &number, &number);
}

BigDecimal BigDecimal::apply(UnaryOperation operation, const BigDecimal& x, int precision)
{
    BigDecimal result;
    const uint32_t status = run(makeContext(precision), operation, &result.number, &x.number);
    result.rounded = x.rounded || (status & DEC_Inexact) != 0;
    return result;
}

BigDecimal BigDecimal::apply(BinaryOperation operation, const BigDecimal& a, const BigDecimal& b)
{
    BigDecimal result;
    const uint32_t status
        = run(makeContext(workingPrecision), operation, &result.number, &a.number, &b.number);
    result.rounded = a.rounded || b.rounded || (status & DEC_Inexact) != 0;
    return result;
}

BigDecimal& BigDecimal::applyInPlace(BinaryOperation operation, const BigDecimal& other)
{
    const uint32_t status
        = run(makeContext(workingPrecision), operation, &number, &number, &other.number);
    rounded = rounded || other.rounded || (status & DEC_Inexact) != 0;
    return *this;
}

BigDecimal BigDecimal::reduced(int precision) const
{
    return apply(decNumberReduce, *this, precision);
}

std::string BigDecimal::toString(const BigDecimalFormat& format) const
{
    if (format.notation == BigDecimalFormat::Fixed) {
        if (std::optional<std::string> fixed = fixedText(format.decimals))
            return std::move(*fixed);
        BigDecimalFormat standard = format;
        standard.notation = BigDecimalFormat::StandardForm;
        return toString(standard);
    }
    return reduced(format.precision).layOut(format);
}

/// The held value rounded half-up to the decimals and written without an
/// exponent, every place shown: the places past the 136th digit are zeros,
/// as in the value held. Nothing where the text would be too long to read.
std::optional<std::string> BigDecimal::fixedText(int decimals) const
{
    const int before = isZero() || adjustedExponent() < 0 ? 1 : adjustedExponent() + 1;
    if (before + decimals + 2 > BigDecimalFormat::longestFixed)
        return std::nullopt;
    // A value with no digit below the last place is written as it is held.
    const BigDecimal value = number.exponent < -decimals ? quantized(-decimals) : *this;
    std::string text = value.isNegative() ? "-" : "";
    const std::string digits = value.coefficient();
    const int places = std::max(-value.number.exponent, 0);
    if (places == 0) {
        text += digits;
        if (!value.isZero())
            text.append(static_cast<std::size_t>(value.number.exponent), '0');
    } else if (digits.size() > static_cast<std::size_t>(places)) {
        text.append(digits, 0, digits.size() - static_cast<std::size_t>(places));
    } else {
        text += '0';
    }
    if (decimals == 0)
        return text;
    text += '.';
    if (digits.size() < static_cast<std::size_t>(places))
        text.append(static_cast<std::size_t>(places) - digits.size(), '0');
    text.append(digits, digits.size() - std::min(digits.size(), static_cast<std::size_t>(places)));
    text.append(static_cast<std::size_t>(decimals - places), '0');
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
    int before = digitCount + q;
    int shownExponent = 0;
    const int notation = format.notation;
    const bool alwaysExponent = notation == BigDecimalFormat::StandardForm
        || notation == BigDecimalFormat::EngineeringForm;
    if (q == 0 && !(alwaysExponent && digitCount > 1))
        return text + digits;
    if (q > 0 || before <= -5 || alwaysExponent) {
        shownExponent = q + digitCount - 1;
        before = 1;
        if (notation == BigDecimalFormat::Engineering
            || notation == BigDecimalFormat::EngineeringForm) {
            // Down to a multiple of 3, the digits before the point making up the rest.
            const int excess = ((shownExponent % 3) + 3) % 3;
            shownExponent -= excess;
            before += excess;
        } else if (notation != BigDecimalFormat::Scientific && !alwaysExponent
            && shownExponent >= -5 && shownExponent <= 5) {
            before = shownExponent + 1;
            shownExponent = 0;
        }
    }

    // Appended in place: the text is written for every result shown.
    text.reserve(text.size() + digits.size() + static_cast<std::size_t>(std::abs(before)) + 12);
    if (before > 0) {
        const std::size_t whole = static_cast<std::size_t>(before);
        if (digits.size() <= whole) {
            text += digits;
            text.append(whole - digits.size(), '0');
        } else {
            text.append(digits, 0, whole);
            text += '.';
            text.append(digits, whole);
        }
    } else {
        text += "0.";
        text.append(static_cast<std::size_t>(-before), '0');
        text += digits;
    }
    if (shownExponent != 0) {
        text += shownExponent > 0 ? "E+" : "E-";
        text += std::to_string(std::abs(shownExponent));
    }
    return text;
}

unsigned int BigDecimal::toUnsignedInt() const
{
    if (!isInteger())
        throw ConversionImpossibleException();
    const int integerPrecision = 50;
    BigDecimal integer = *this;
    if (integer.number.exponent != 0) {
        const BigDecimal zeroExponent;
        run(makeContext(integerPrecision), decNumberRescale, &integer.number, &integer.number,
            &zeroExponent.number);
    }
    decContext context = makeContext(integerPrecision);
    unsigned int value = decNumberToUInt32(&integer.number, &context);
    // The library's invalid operation here is a value beyond 0..4294967295.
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
    // As 0 - x, exact for every value held: only the sign changes, and a
    // zero stays positive.
    BigDecimal result = *this;
    if (!isZero())
        decNumberCopyNegate(&result.number, &number);
    else
        result.number.bits &= static_cast<uint8_t>(~DECNEG);
    return result;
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
    if (b.isZero())
        throw DivisionByZeroException();
    return BigDecimal::apply(decNumberRemainder, a, b);
}

BigDecimal abs(const BigDecimal& x)
{
    return BigDecimal::apply(decNumberAbs, x);
}

std::optional<BigDecimal> BigDecimal::exactlyRaisedTo(const BigDecimal& exponent) const
{
    BigDecimal result;
    const uint32_t status = run(
        makeContext(workingPrecision), decNumberPower, &result.number, &number, &exponent.number);
    if (status & DEC_Inexact)
        return std::nullopt;
    result.rounded = rounded || exponent.rounded;
    return result;
}

BigDecimal BigDecimal::toIntegral(Rounding rounding) const
{
    static const enum rounding modes[]
        = { DEC_ROUND_HALF_UP, DEC_ROUND_DOWN, DEC_ROUND_FLOOR, DEC_ROUND_CEILING };
    BigDecimal result;
    run(makeContext(workingPrecision, modes[static_cast<int>(rounding)]), decNumberToIntegralValue,
        &result.number, &number);
    // Dropping the fraction is what was asked for, not a rounding.
    result.rounded = rounded;
    return result.reduced();
}

BigDecimal BigDecimal::quantized(int exponent) const
{
    if (isZero() || number.exponent >= exponent)
        return *this;
    // Every digit from 10^exponent on stays, and one more when rounding carries.
    if (adjustedExponent() + 1 < exponent)
        return BigDecimal();
    // The one multiple of 10^exponent left, 10^exponent itself, lies beyond the range.
    if (exponent > maximumExponent) {
        if (abs(*this).compare(BigDecimal(5u).scaledByPowerOfTen(maximumExponent)) >= 0)
            throw OverflowException();
        return BigDecimal();
    }
    BigDecimal scale;
    decNumberFromInt32(&scale.number, exponent);
    BigDecimal result = apply(decNumberRescale, *this, scale).reduced();
    result.rounded = rounded;
    return result;
}

bool BigDecimal::isInteger() const
{
    return isZero() || reduced().number.exponent >= 0;
}

BigDecimal::Parts BigDecimal::parts() const
{
    return { isNegative(), coefficient(), number.exponent };
}

std::string BigDecimal::coefficient() const
{
    // Written from the units, the last digit first: every result's text
    // passes here, and the library's BCD form would be one more copy.
    std::string digits(static_cast<std::size_t>(number.digits), '0');
    std::size_t position = digits.size();
    for (const decNumberUnit* unit = number.lsu; position > 0; ++unit) {
        decNumberUnit value = *unit;
        for (int k = 0; k < DECDPUN && position > 0; ++k, value /= 10)
            digits[--position] = static_cast<char>('0' + value % 10);
    }
    return digits;
}

int BigDecimal::significantDigits() const
{
    return number.digits;
}

int BigDecimal::adjustedExponent() const
{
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
    return decNumberIsNegative(&number) && !decNumberIsZero(&number);
}

BigDecimal BigDecimal::markedRounded(bool wasRounded) const
{
    BigDecimal result = *this;
    result.rounded = wasRounded;
    return result;
}

bool BigDecimal::hasRoundedIntegerDigits() const
{
    return rounded && adjustedExponent() >= workingPrecision;
}

BigDecimal BigDecimal::nearest(const decNumber* longer)
{
    BigDecimal result;
    const uint32_t status
        = run(makeContext(workingPrecision), decNumberPlus, &result.number, longer);
    result.rounded = (status & DEC_Inexact) != 0;
    return result;
}

BigDecimal BigDecimal::sumOfProducts(
    const BigDecimal& a, const BigDecimal& b, const BigDecimal& c, const BigDecimal& d)
{
    // Exact products, their sum rounded for rerounding, then rounded once
    // more: the one correct rounding of a b + c d.
    const WideNumber sum = stickySum(
        WideNumber::product(&a.number, &b.number), WideNumber::product(&c.number, &d.number));
    BigDecimal result = nearest(sum.get());
    result.rounded = result.rounded || anyRounded({ &a, &b, &c, &d });
    return result;
}

// The quotient of two sums of products, correctly rounded. Each sum is
// within a unit of its last of stickyDigits digits, so are the reciprocal
// of the divisor and the product of the numerator with it, and together
// they lie within a relative 4E-(stickyDigits - 1) of the exact quotient:
// within 41 units of the quotient's last digit. Unless its digits beyond
// the working precision lie that close to half-way, it rounds as the exact
// quotient does; otherwise the sign of an exact sum of products tells on
// which side of the half-way point the exact quotient lies, or on it.
std::pair<BigDecimal, BigDecimal> BigDecimal::complexQuotient(
    const BigDecimal& a, const BigDecimal& b, const BigDecimal& c, const BigDecimal& d)
{
    const WideNumber cc = WideNumber::product(&c.number, &c.number);
    const WideNumber dd = WideNumber::product(&d.number, &d.number);
    const WideNumber divisor = stickySum(cc, dd);
    // A sum rounded for rerounding is zero only when it is exactly zero.
    if (decNumberIsZero(divisor.get()))
        throw DivisionByZeroException();
    // One division serves both parts: each is its numerator times 1/divisor.
    WideNumber reciprocal(stickyDigits);
    const BigDecimal one(1u);
    run(WideNumber::wideContext(stickyDigits, DEC_ROUND_05UP), decNumberDivide, reciprocal.get(),
        &one.number, divisor.get());
    const WideNumber ac = WideNumber::product(&a.number, &c.number);
    const WideNumber bd = WideNumber::product(&b.number, &d.number);
    const WideNumber bc = WideNumber::product(&b.number, &c.number);
    const WideNumber ad = WideNumber::negated(WideNumber::product(&a.number, &d.number));
    const Divisor shared { cc, dd, divisor, reciprocal };
    // The reciprocal is rounded whenever the divisor is not a product of
    // twos and fives, so an exact quotient may still count as rounded.
    const bool operandsRounded = anyRounded({ &a, &b, &c, &d });
    BigDecimal re = quotientOfSums(ac, bd, shared);
    BigDecimal im = quotientOfSums(bc, ad, shared);
    re.rounded = re.rounded || operandsRounded;
    im.rounded = im.rounded || operandsRounded;
    return { re, im };
}

BigDecimal BigDecimal::inheritingRounding(std::span<const BigDecimal> sources) const
{
    return markedRounded(rounded || std::ranges::any_of(sources, &BigDecimal::isRounded));
}

std::optional<BigDecimal> BigDecimal::exactSum(std::span<const BigDecimal> values)
{
    decContext context = makeContext(workingPrecision);
    BigDecimal sum;
    for (const BigDecimal& value : values)
        decNumberAdd(&sum.number, &sum.number, &value.number, &context);
    decNumberReduce(&sum.number, &sum.number, &context);
    // Any status, even a rounding that dropped only zeros, leaves the sum to the exact path.
    if (context.status != 0)
        return std::nullopt;
    return sum.inheritingRounding(values);
}

bool BigDecimal::anyRounded(std::initializer_list<const BigDecimal*> values)
{
    return std::any_of(
        values.begin(), values.end(), [](const BigDecimal* value) { return value->rounded; });
}

BigDecimal BigDecimal::quotientOfSums(
    const WideNumber& ab, const WideNumber& cd, const Divisor& divisor)
{
    const WideNumber numerator = stickySum(ab, cd);
    WideNumber quotient(stickyDigits);
    run(WideNumber::wideContext(stickyDigits, DEC_ROUND_05UP), decNumberMultiply, quotient.get(),
        numerator.get(), divisor.reciprocal.get());
    if (!mayRoundAcrossHalfWay(quotient))
        return nearest(quotient.get());
    // So near a half-way point, the quotient has more digits than are kept.
    return closerToExact(nearest(roundedToward(quotient, DEC_ROUND_DOWN).get()),
        nearest(roundedToward(quotient, DEC_ROUND_UP).get()), ab, cd, divisor.ef, divisor.gh,
        decNumberIsNegative(divisor.sum.get()))
        .markedRounded();
}

/// Of two adjacent numbers, the one that (ab + cd) / (ef + gh) rounds to,
/// from the sign of ab + cd - m (ef + gh), m the point half-way between them.
BigDecimal BigDecimal::closerToExact(BigDecimal low, BigDecimal high, const WideNumber& ab,
    const WideNumber& cd, const WideNumber& ef, const WideNumber& gh, bool negativeDivisor)
{
    if (low.compare(high) > 0)
        std::swap(low, high);
    const int digits = workingPrecision + 3;
    WideNumber middle(digits);
    const BigDecimal half("0.5");
    const decContext context = WideNumber::wideContext(digits, DEC_ROUND_HALF_UP);
    run(context, decNumberAdd, middle.get(), &low.number, &high.number);
    run(context, decNumberMultiply, middle.get(), middle.get(), &half.number);
    const WideNumber mef = WideNumber::negated(WideNumber::product(middle.get(), ef.get()));
    const WideNumber mgh = WideNumber::negated(WideNumber::product(middle.get(), gh.get()));
    const WideNumber difference = WideNumber::exactSum({ &ab, &cd, &mef, &mgh });
    if (decNumberIsZero(difference.get()))
        // On the half-way point: away from zero.
        return decNumberIsNegative(middle.get()) ? low : high;
    const bool beyondMiddle = decNumberIsNegative(difference.get()) == negativeDivisor;
    return beyondMiddle ? high : low;
}

} // namespace OrvaneEngine

namespace OrvaneEngine {

BigDecimal::BinaryParts BigDecimal::binaryParts() const
{
    if (decNumberIsSpecial(&number))
        throw ArithmeticException();
    static_assert(DECDPUN <= 9, "a unit times its base must fit in 64 bits with a word");
    std::uint64_t unitBase = 1;
    for (int k = 0; k < DECDPUN; ++k)
        unitBase *= 10;
    BinaryParts result { isNegative(), {}, 0, number.exponent };
    // Horner's rule from the most significant unit: words = words * base + unit.
    for (int unit = (number.digits + DECDPUN - 1) / DECDPUN; unit-- > 0;) {
        unsigned __int128 carry = number.lsu[unit];
        for (int word = 0; word < result.wordCount; ++word) {
            const unsigned __int128 sum
                = static_cast<unsigned __int128>(result.words[word]) * unitBase + carry;
            result.words[word] = static_cast<std::uint64_t>(sum);
            carry = sum >> 64;
        }
        if (carry != 0)
            result.words[result.wordCount++] = static_cast<std::uint64_t>(carry);
    }
    return result;
}

decContext BigDecimal::libraryContext(int precision)
{
    return makeContext(precision);
}

BigDecimal BigDecimal::fromBinaryParts(const BinaryParts& parts)
{
    // Each division by 10^18, GMP's division of the words by one word, gives
    // the next 18 digits as its remainder; they fill whole units.
    static_assert(sizeof(mp_limb_t) == sizeof(parts.words[0]) && 18 % DECDPUN == 0);
    constexpr mp_limb_t chunkBase = static_cast<mp_limb_t>(powerOfTen(18));
    constexpr std::uint64_t unitBase = powerOfTen(DECDPUN);
    std::array<mp_limb_t, std::tuple_size_v<decltype(parts.words)>> words {};
    std::copy_n(parts.words.begin(), parts.wordCount, words.begin());
    mp_size_t size = parts.wordCount;
    // 2^(64 words) < 10^(20 words), and each unit holds DECDPUN digits.
    WideNumber exact(static_cast<int>(20 * words.size() + 18));
    decNumber* number = exact.get();
    // The units run past the declared array into the room the wide number
    // keeps after it, so they are written through a pointer, as the library
    // itself does.
    decNumberUnit* const unit = number->lsu;
    int units = 0;
    while (size > 0 && words[static_cast<std::size_t>(size) - 1] == 0)
        --size;
    while (size > 0) {
        std::uint64_t chunk = mpn_divrem_1(words.data(), 0, words.data(), size, chunkBase);
        if (words[static_cast<std::size_t>(size) - 1] == 0)
            --size;
        // A chunk's units, lowest first; the last chunk's top ones may be 0.
        for (int k = 0; k < 18 / DECDPUN; ++k, chunk /= unitBase)
            unit[units++] = static_cast<decNumberUnit>(chunk % unitBase);
    }
    while (units > 0 && unit[units - 1] == 0)
        --units;
    if (units == 0)
        return BigDecimal();
    int digits = (units - 1) * DECDPUN + 1;
    for (decNumberUnit top = unit[units - 1]; top >= 10; top /= 10)
        ++digits;
    number->digits = digits;
    number->exponent = parts.exponent;
    number->bits = parts.negative ? DECNEG : 0;
    return nearest(number).reduced();
}

} // namespace OrvaneEngine
