#pragma once

#include "BigComplex.h"
#include "BuiltinFunctions.h"
#include "Lexer.h"

#include <memory>
#include <string>
#include <vector>

namespace OrvaneEngine {

/// What a grammar rule read: the number, and the facts about it that the
/// rules above need. Every step makes a plain value; only x°, a sign before
/// it, a call of hex, oct or bin, brackets, a plain assignment and a call of
/// the user's function (which passes on its body's value) give more.
struct ReadValue {
    BigComplex number;
    /// x, for x° read while angles are in radians: a trigonometric function
    /// of it alone then takes x in degrees, exactly (sin(30°) is 0.5). Held
    /// apart, since few values have it and every step moves the record.
    std::shared_ptr<const BigComplex> degrees;
    /// The base the number is shown in as a line's result, and the width in
    /// bits of its two's complement, or 0 for none.
    int radix = 10;
    unsigned radixWidth = 0;

    ReadValue() = default;
    ReadValue(BigComplex value)
        : number(std::move(value))
    {
    }

    /// The text of the number as a line's result: in its base, or else in the format.
    std::wstring shown(const BigComplexFormat& format) const;
};

/// The numbers of the values, for what takes no more of them: a call's arguments.
std::vector<BigComplex> numbersOf(std::vector<ReadValue> values);

/// The value of a number literal as it is written in the line.
BigDecimal literalValue(std::wstring_view written);

/// lhs op rhs, for the operators '+', '-', '*', '/' and '^'.
BigComplex applyBinary(TokenType op, const BigComplex& lhs, const BigComplex& rhs);

/// x!, the factorial; x%, x/100 exactly; x°, x pi/180, or x itself in degree mode.
ReadValue applyPostfix(TokenType op, const ReadValue& value, bool anglesInDegrees);

/// -value. The negative of x° is (-x)°, so that sin(-30°) is exactly -0.5.
ReadValue negated(const ReadValue& value);

/// The real value converted from one unit to another; throws
/// InvalidUnitConversionArgumentException for a complex one.
BigComplex convertedUnit(const BigComplex& value, const std::wstring& from, const std::wstring& to);

/// The built-in function at the arguments, which its arity admits: in its
/// form in degrees in degree mode or for an argument written x°, and shown
/// in the function's base if it has one.
ReadValue calledBuiltin(
    const BuiltinFunction& function, std::vector<ReadValue> arguments, bool anglesInDegrees);

} // namespace OrvaneEngine
