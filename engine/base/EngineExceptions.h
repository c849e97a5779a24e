/*
 * Declares the exception types of the engine, nearly all of them generated from one macro list of
 * name, base and reason. The generated classes carry no data: a handler learns what failed from
 * the type, and the wording has to be taken from the list, because what() is not overridden. Their
 * inheritance lets a handler choose how widely it catches, from a single failure through a group
 * such as ArithmeticException up to OrvaneEngineException. One further class is written by hand
 * because it must carry a reason composed at run time together with the exception behind it.
 */
#pragma once

#include <exception>
#include <string>
#include <utility>

namespace OrvaneEngine {

/// Every engine exception class, once: its name, its base and the reason a
/// user reads when it ends an evaluation. The classes, the reason table and
/// the tests' list of classes are all generated from this list, so a class
/// cannot be missing from any of them. In a reason, {} stands for the text
/// the user wrote at the failing place, quoted; in the reason of an invalid
/// argument, for the name of the built-in function that refused it.
// clang-format off
#define ORVANE_ENGINE_EXCEPTIONS(X)                                                                \
    X(OrvaneEngineException,                  std::exception,               "calculation error") \
    X(ParserException,                        OrvaneEngineException,        "syntax error") \
    X(StoppedException,                       OrvaneEngineException,        "stopped") \
    X(ResultDoesNotExistException,            ParserException,              "no result yet") \
    X(UnknownTokenException,                  ParserException,              "unknown symbol {}") \
    X(UnexpectedCommaException,               UnknownTokenException,        "unknown symbol {} (arguments are separated by ';')") \
    X(IncorrectNumberException,               ParserException,              "malformed number") \
    X(DigitOutsideBaseException,              IncorrectNumberException,     "{} is not a digit of the number's base") \
    X(BaseOutOfRangeException,                IncorrectNumberException,     "a base must be from 2 to 36") \
    X(ExponentBeforeBaseException,            IncorrectNumberException,     "a number in a subscript base has digits and a point, not an exponent") \
    X(IncorrectExpressionException,           ParserException,              "incomplete or malformed expression") \
    X(NoClosingBracketException,              ParserException,              "no closing bracket") \
    X(UnknownFunctionException,               ParserException,              "unknown function {}") \
    X(IncorrectVariableNameException,         ParserException,              "reserved name {} cannot be assigned") \
    X(UnknownVariableException,               ParserException,              "unknown variable {}") \
    X(IncorrectUnitConversionSyntaxException, ParserException,              "malformed unit conversion") \
    X(UnknownUnitConversionException,         ParserException,              "unknown unit conversion") \
    X(NestingTooDeepException,                ParserException,              "expression nested too deeply") \
    X(ExpressionTooLongException,             ParserException,              "expression too long") \
    X(RecursiveFunctionException,             NestingTooDeepException,      "function {} calls itself without end") \
    X(TooManyCallsException,                  ParserException,              "too many calls of functions in one line") \
    X(WrongArgumentCountException,            UnknownFunctionException,     "wrong number of arguments for {}") \
    X(FunctionDefinitionException,            ParserException,              "malformed function definition") \
    X(CompoundFunctionDefinitionException,    FunctionDefinitionException,  "a function is defined with '=', not {}") \
    X(BuiltinFunctionNameException,           FunctionDefinitionException,  "built-in function {} cannot be redefined") \
    X(ReservedFunctionNameException,          FunctionDefinitionException,  "reserved name {} cannot name a function") \
    X(ReservedParameterNameException,         FunctionDefinitionException,  "reserved name {} cannot be a parameter") \
    X(DuplicateParameterException,            FunctionDefinitionException,  "parameter {} appears twice") \
    X(ArithmeticException,                    OrvaneEngineException,        "arithmetic error") \
    X(DivisionByZeroException,                ArithmeticException,          "division by zero") \
    X(DivisionImpossibleException,            ArithmeticException,          "argument too large") \
    X(OverflowException,                      ArithmeticException,          "result too large") \
    X(UnderflowException,                     ArithmeticException,          "result too small") \
    X(ConversionImpossibleException,          ArithmeticException,          "not a valid number here") \
    X(InvalidArgumentException,               ArithmeticException,          "invalid argument") \
    X(InexactIntegerException,                InvalidArgumentException,     "the integer is not held exactly: it was rounded to 136 digits") \
    X(ValueDoesNotFitException,               InvalidArgumentException,     "the value does not fit in that many bits") \
    X(InvalidFactorialArgumentException,      InvalidArgumentException,     "invalid argument of factorial") \
    X(InvalidArcSinArgumentException,         InvalidArgumentException,     "invalid argument of asin") \
    X(InvalidArcCosArgumentException,         InvalidArgumentException,     "invalid argument of acos") \
    X(InvalidArcTanArgumentException,         InvalidArgumentException,     "invalid argument of atan") \
    X(InvalidArcCotArgumentException,         InvalidArgumentException,     "invalid argument of acot") \
    X(InvalidPowArgumentException,            InvalidArgumentException,     "invalid argument of pow") \
    X(InvalidLogArgumentException,            InvalidArgumentException,     "invalid argument of ln") \
    X(InvalidLog2ArgumentException,           InvalidArgumentException,     "invalid argument of log2") \
    X(InvalidLog10ArgumentException,          InvalidArgumentException,     "invalid argument of log10") \
    X(InvalidSqrtArgumentException,           InvalidArgumentException,     "invalid argument of sqrt") \
    X(InvalidTanArgumentException,            InvalidArgumentException,     "invalid argument of tan") \
    X(InvalidCotArgumentException,            InvalidArgumentException,     "invalid argument of cot") \
    X(InvalidTanhArgumentException,           InvalidArgumentException,     "invalid argument of tanh") \
    X(InvalidCothArgumentException,           InvalidArgumentException,     "invalid argument of coth") \
    X(InvalidArcTanhArgumentException,        InvalidArgumentException,     "invalid argument of atanh") \
    X(InvalidArcCothArgumentException,        InvalidArgumentException,     "invalid argument of acoth") \
    X(InvalidUnitConversionArgumentException, InvalidArgumentException,     "unit conversion of a complex value") \
    X(NonRealValueException,                  InvalidArgumentException,     "{} needs real values") \
    X(NegativeValueException,                 InvalidArgumentException,     "{} of a negative value") \
    X(HarmonicMeanOfZeroException,            InvalidArgumentException,     "harmean of a list containing 0") \
    X(PoleAtOneException,                     InvalidArgumentException,     "{} has a pole at 1") \
    X(PoleAtNonPositiveIntegerException,      InvalidArgumentException,     "{} has a pole at 0, -1, -2, ...") \
    X(InfiniteAtZeroException,                InvalidArgumentException,     "{} is infinite at 0") \
    X(InfiniteAtOneException,                 InvalidArgumentException,     "{} is infinite at 1") \
    X(BranchNotIntegerException,              InvalidArgumentException,     "the branch of {} must be an integer") \
    X(BeyondPrecisionException,               InvalidArgumentException,     "the argument of {} is too large for 136 correct digits")
// clang-format on

/// An empty class: the type alone says what went wrong.
#define ORVANE_DECLARE_EXCEPTION(Name, Base, reason)                                               \
    class Name : public Base { };
// Expands each row into a class definition, in list order, so a base has to stand above the
// classes derived from it. The reason is dropped here; commas inside it do no harm, since the
// preprocessor does not split string literals. DivisionByZeroException, for example, becomes an
// empty class derived from ArithmeticException, and a handler for either type catches it, so the
// handler for the derived class must come first. Each class can be built without arguments, which
// Parser::throwAt needs for its `throw Exception()`. Only the helper macro is undefined
// afterwards: the list stays available to code that expands it with a macro of its own.
ORVANE_ENGINE_EXCEPTIONS(ORVANE_DECLARE_EXCEPTION)
#undef ORVANE_DECLARE_EXCEPTION

/// A failure inside the body of a user's function, worded where the body's
/// text was at hand, as in "division by zero in function 'f'"; cause is what
/// the body threw.
class UserFunctionException : public OrvaneEngineException {
public:
    // Takes both arguments by value and moves them into place, so a caller that passes temporaries
    // pays for no copy of the text. There is no default constructor, so this class cannot be
    // thrown through Parser::throwAt. It derives directly from OrvaneEngineException: a division
    // by zero wrapped in it is not caught by a handler for ArithmeticException, which has to look
    // at cause() instead.
    UserFunctionException(std::wstring reason, std::exception_ptr cause)
        : reasonText(std::move(reason))
        , thrown(std::move(cause))
    {
    }
    // The finished text, unlike the reasons in the list, which are fixed for each class and may
    // hold a {} still to be filled in. The reference is valid only as long as this exception
    // object lives; copy the text to keep it longer.
    const std::wstring& reason() const { return reasonText; }
    // To learn the type of the cause, pass it to std::rethrow_exception and catch the result; the
    // pointer must not be null for that. The cause may itself be a UserFunctionException, as the
    // constructor accepts a pointer to any exception, so code looking for the innermost failure
    // should be ready to repeat the step. Copying the pointer shares the exception object and
    // keeps it alive after this one is gone.
    const std::exception_ptr& cause() const { return thrown; }

private:
    // Wide text, so it cannot be handed out through what(), which returns narrow characters. Catch
    // this class by reference: catching it by value as one of its bases would slice off this
    // member and the cause.
    std::wstring reasonText;
    // Shares ownership of the original exception, so the object outlives the handler that caught
    // it. Its dynamic type is kept, which storing a copy as a base class would lose.
    std::exception_ptr thrown;
};

} // namespace OrvaneEngine
