/*
 * Computes the values that the grammar's steps hand to each other, from literals through operators
 * and built-in calls to the text of the result. Two facts travel beside a number. The angle as
 * written in degrees is recorded by applyPostfix, kept by negated and used by calledBuiltin; the
 * base for display is set by calledBuiltin and read by shown. Binary operators and unit conversion
 * drop both, since they build their result from the number alone.
 */
#include "ReadValue.h"

#include "CharacterClasses.h"
#include "ComplexFunctions.h"
#include "DecimalTrigonometry.h"
#include "EngineExceptions.h"
#include "RadixText.h"
#include "UnitConversion.h"

#include <algorithm>

namespace OrvaneEngine {

std::wstring ReadValue::shown(const BigComplexFormat& format) const
{
    // Outside base 10 only the real part is written, and the format has no say.
    return radix != 10 ? toRadixText(number.re, radix, radixWidth) : number.toWideString(format);
}

std::vector<BigComplex> numbersOf(std::vector<ReadValue> values)
{
    std::vector<BigComplex> numbers;
    numbers.reserve(values.size());
    for (ReadValue& value : values)
        numbers.push_back(std::move(value.number));
    return numbers;
}

namespace {

bool isPlainDecimalCharacter(wchar_t c)
{
    return isDigit(c) || c == decimalSeparator;
}

} // namespace

BigDecimal literalValue(std::wstring_view written)
{
    // Digits and a point, by far the most common literal, read as written.
    if (std::ranges::all_of(written, isPlainDecimalCharacter))
        return BigDecimal(written);
    const std::wstring text = readText(written);
    const BasedDigits based = basedDigits(text);
    if (based.radix != 10)
        return fromRadixDigits(based.digits, based.radix);
    return BigDecimal(based.digits);
}

BigComplex applyBinary(TokenType op, const BigComplex& lhs, const BigComplex& rhs)
{
    switch (op) {
    case TokenType::Plus:
        return lhs + rhs;
    case TokenType::Minus:
        return lhs - rhs;
    case TokenType::Multiply:
        return lhs * rhs;
    case TokenType::Divide:
        return lhs / rhs;
    // Power has no case of its own: whatever is not listed above is raised to a power, so a new
    // operator needs its own case.
    default:
        return pow(lhs, rhs);
    }
}

ReadValue applyPostfix(TokenType op, const ReadValue& value, bool anglesInDegrees)
{
    if (op == TokenType::Factorial)
        return BigComplex(factorial(value.number));
    if (op == TokenType::Percent)
        return value.number / BigComplex(BigDecimal(100u));
    // Degrees are already the unit of angles.
    if (anglesInDegrees)
        return value.number;
    // For 30° the number becomes about 0.5236, rounded because pi is, while degrees still holds 30
    // for a function that can take it directly.
    ReadValue radians(BigComplex(toRadians(value.number.re), toRadians(value.number.im)));
    radians.degrees = std::make_shared<const BigComplex>(value.number);
    return radians;
}

ReadValue negated(const ReadValue& value)
{
    ReadValue negative(-value.number);
    // Without this the sign would leave only the rounded radians, and the exact form would be
    // lost.
    if (value.degrees)
        negative.degrees = std::make_shared<const BigComplex>(-*value.degrees);
    return negative;
}

BigComplex convertedUnit(const BigComplex& value, const std::wstring& from, const std::wstring& to)
{
    if (!value.isReal())
        throw InvalidUnitConversionArgumentException();
    return UnitConversion::convert(value.re, from, to);
}

namespace {

/// The function's form in degrees where the call asks for it: in degree
/// mode, or for an argument written x°; null otherwise.
BuiltinFunction::AngleKernel angleKernel(
    const BuiltinFunction& function, const ReadValue& argument, bool anglesInDegrees)
{
    // In degree mode a function with no inDegrees form falls back on givingDegrees, which may be
    // null as well. For x° in radian mode only inDegrees counts, so the unit of a returned angle
    // does not change.
    if (anglesInDegrees)
        return function.inDegrees != nullptr ? function.inDegrees : function.givingDegrees;
    return argument.degrees ? function.inDegrees : nullptr;
}

} // namespace

// The first argument is read before anything else, so the list must not be empty.
ReadValue calledBuiltin(
    const BuiltinFunction& function, std::vector<ReadValue> arguments, bool anglesInDegrees)
{
    // Only functions of one argument have a form in degrees.
    if (const BuiltinFunction::AngleKernel kernel
        = angleKernel(function, arguments[0], anglesInDegrees))
        return kernel(anglesInDegrees ? arguments[0].number : *arguments[0].degrees);
    // This moves the numbers out of arguments, so the code below reads only numbers.
    const std::vector<BigComplex> numbers = numbersOf(std::move(arguments));
    ReadValue value(function.call(numbers));
    if (function.shownInRadix != 10) {
        value.radix = function.shownInRadix;
        value.radixWidth = numbers.size() > 1 ? bitWidth(numbers[1].re) : 0;
    }
    return value;
}

} // namespace OrvaneEngine
