/*
 * Turns a caught exception into a short text for the user. A constant table pairs a type test with
 * a reason, and errorReason walks it from the top until a test succeeds. Because a test also
 * accepts derived classes, the order of rows decides how specific the text is.
 */
#include "ErrorReasons.h"

#include "EngineExceptions.h"

#include <new>

namespace OrvaneEngine {

namespace {

// Each instance is a plain function, so the table can store its address as the test for one class.
// Objects of derived classes match too.
template <typename Exception> bool isA(const std::exception& error)
{
    // Casting a pointer gives null on a mismatch, where casting a reference would throw
    // std::bad_cast.
    return dynamic_cast<const Exception*>(&error) != nullptr;
}

// One row of the table: the test and the text shown when it succeeds.
struct ErrorReason {
    bool (*matches)(const std::exception&);
    const char* reason;
};

// The first matching row wins, so every class stands before its bases.
// clang-format off
const ErrorReason errorReasons[] = {
    { isA<ResultDoesNotExistException>,            "no result yet" },
    { isA<UnknownTokenException>,                  "unknown symbol" },
    { isA<IncorrectNumberException>,               "malformed number" },
    { isA<IncorrectExpressionException>,           "incomplete or malformed expression" },
    { isA<NoClosingBracketException>,              "no closing bracket" },
    { isA<UnknownFunctionException>,               "unknown function" },
    { isA<IncorrectVariableNameException>,         "reserved name cannot be assigned" },
    { isA<UnknownVariableException>,               "unknown variable" },
    { isA<IncorrectUnitConversionSyntaxException>, "malformed unit conversion" },
    { isA<UnknownUnitConversionException>,         "unknown unit conversion" },
    { isA<NestingTooDeepException>,                "expression nested too deeply" },
    { isA<ParserException>,                        "syntax error" },
    { isA<DivisionByZeroException>,                "division by zero" },
    { isA<DivisionImpossibleException>,            "argument too large" },
    { isA<OverflowException>,                      "result too large" },
    { isA<UnderflowException>,                     "result too small" },
    { isA<ConversionImpossibleException>,          "not a valid number here" },
    { isA<InvalidFactorialArgumentException>,      "invalid argument of factorial" },
    { isA<InvalidArcSinArgumentException>,         "invalid argument of arcsin" },
    { isA<InvalidArcCosArgumentException>,         "invalid argument of arccos" },
    { isA<InvalidPowArgumentException>,            "invalid argument of pow" },
    { isA<InvalidLogArgumentException>,            "invalid argument of ln" },
    { isA<InvalidSqrtArgumentException>,           "invalid argument of sqrt" },
    { isA<InvalidTanArgumentException>,            "invalid argument of tan" },
    { isA<InvalidCotArgumentException>,            "invalid argument of cot" },
    { isA<InvalidTanhArgumentException>,           "invalid argument of tanh" },
    { isA<InvalidCothArgumentException>,           "invalid argument of coth" },
    { isA<InvalidUnitConversionArgumentException>, "unit conversion of a complex value" },
    { isA<InvalidArgumentException>,               "invalid argument" },
    { isA<ArithmeticException>,                    "arithmetic error" },
    { isA<OrvaneEngineException>,                  "calculation error" },
    { isA<std::bad_alloc>,                         "out of memory" },
};
// clang-format on

} // namespace

// The argument must be taken by reference to the original object; a copy as std::exception would
// lose the type that the rows test.
const char* errorReason(const std::exception& error)
{
    // A DivisionByZeroException also satisfies the rows for ArithmeticException and
    // OrvaneEngineException, but its own row comes earlier, so the text is "division by zero".
    for (const ErrorReason& row : errorReasons)
        if (row.matches(error))
            return row.reason;
    // Reached by standard exceptions other than std::bad_alloc and its derived classes, for
    // example std::runtime_error. Engine exceptions don't get here, since the row for their root
    // class catches whatever the earlier rows leave.
    return "unexpected error";
}

} // namespace OrvaneEngine
