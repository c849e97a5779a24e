/*
 * Defines the tree of exception types with which the engine reports failures. One root derives
 * from std::exception and splits into a parsing branch and an arithmetic branch, so a handler can
 * catch one exact failure, a whole branch or everything from the engine. The classes carry no data
 * or message; errorReason turns the type into text. A base must be declared before the classes
 * derived from it.
 */
#pragma once

#include <exception>

namespace OrvaneEngine {

/// Declares an empty engine exception class: the type alone says what went wrong.
#define ORVANE_EXCEPTION(Name, Base)                                                               \
    class Name : public Base { }

// clang-format off
ORVANE_EXCEPTION(OrvaneEngineException,                   std::exception);
ORVANE_EXCEPTION(ParserException,                         OrvaneEngineException);
// Belongs to the parsing branch, so a handler for ParserException catches it as well.
ORVANE_EXCEPTION(ResultDoesNotExistException,             ParserException);
ORVANE_EXCEPTION(UnknownTokenException,                   ParserException);
ORVANE_EXCEPTION(IncorrectNumberException,                ParserException);
ORVANE_EXCEPTION(IncorrectExpressionException,            ParserException);
ORVANE_EXCEPTION(NoClosingBracketException,               ParserException);
ORVANE_EXCEPTION(UnknownFunctionException,                ParserException);
ORVANE_EXCEPTION(IncorrectVariableNameException,          ParserException);
ORVANE_EXCEPTION(UnknownVariableException,                ParserException);
ORVANE_EXCEPTION(IncorrectUnitConversionSyntaxException,  ParserException);
ORVANE_EXCEPTION(UnknownUnitConversionException,          ParserException);
ORVANE_EXCEPTION(NestingTooDeepException,                 ParserException);
// Also thrown as itself: the decimal pow does so for a negative base with a fractional exponent.
ORVANE_EXCEPTION(ArithmeticException,                     OrvaneEngineException);
ORVANE_EXCEPTION(DivisionByZeroException,                 ArithmeticException);
// The trigonometric functions throw this for arguments too large to reduce to one period.
ORVANE_EXCEPTION(DivisionImpossibleException,             ArithmeticException);
ORVANE_EXCEPTION(OverflowException,                       ArithmeticException);
ORVANE_EXCEPTION(UnderflowException,                      ArithmeticException);
ORVANE_EXCEPTION(ConversionImpossibleException,           ArithmeticException);
// Groups the domain errors below. A new class here without its own row in the reason table gets
// this one's text, "invalid argument".
ORVANE_EXCEPTION(InvalidArgumentException,                ArithmeticException);
ORVANE_EXCEPTION(InvalidFactorialArgumentException,       InvalidArgumentException);
ORVANE_EXCEPTION(InvalidArcSinArgumentException,          InvalidArgumentException);
ORVANE_EXCEPTION(InvalidArcCosArgumentException,          InvalidArgumentException);
ORVANE_EXCEPTION(InvalidPowArgumentException,             InvalidArgumentException);
ORVANE_EXCEPTION(InvalidLogArgumentException,             InvalidArgumentException);
ORVANE_EXCEPTION(InvalidSqrtArgumentException,            InvalidArgumentException);
// Thrown both by the complex tan and by the tangent in degrees.
ORVANE_EXCEPTION(InvalidTanArgumentException,             InvalidArgumentException);
ORVANE_EXCEPTION(InvalidCotArgumentException,             InvalidArgumentException);
ORVANE_EXCEPTION(InvalidTanhArgumentException,            InvalidArgumentException);
ORVANE_EXCEPTION(InvalidCothArgumentException,            InvalidArgumentException);
ORVANE_EXCEPTION(InvalidUnitConversionArgumentException,  InvalidArgumentException);
// clang-format on

#undef ORVANE_EXCEPTION

} // namespace OrvaneEngine
