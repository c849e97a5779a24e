#include "ErrorReasons.h"

#include "EngineExceptions.h"

#include <gtest/gtest.h>

#include <new>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

using namespace OrvaneEngine;

namespace {

struct Row {
    const char* className;
    std::string reason;
};

template <typename Exception> Row reasonOf(const char* className)
{
    return { className, errorReason(Exception()) };
}

#define REASON_OF(Exception) reasonOf<Exception>(#Exception)

/// Every class that the engine throws.
std::vector<Row> thrownClasses()
{
    return {
        REASON_OF(ResultDoesNotExistException),
        REASON_OF(UnknownTokenException),
        REASON_OF(IncorrectNumberException),
        REASON_OF(IncorrectExpressionException),
        REASON_OF(NoClosingBracketException),
        REASON_OF(UnknownFunctionException),
        REASON_OF(IncorrectVariableNameException),
        REASON_OF(UnknownVariableException),
        REASON_OF(IncorrectUnitConversionSyntaxException),
        REASON_OF(UnknownUnitConversionException),
        REASON_OF(NestingTooDeepException),
        REASON_OF(ArithmeticException),
        REASON_OF(DivisionByZeroException),
        REASON_OF(DivisionImpossibleException),
        REASON_OF(OverflowException),
        REASON_OF(UnderflowException),
        REASON_OF(ConversionImpossibleException),
        REASON_OF(InvalidFactorialArgumentException),
        REASON_OF(InvalidArcSinArgumentException),
        REASON_OF(InvalidArcCosArgumentException),
        REASON_OF(InvalidPowArgumentException),
        REASON_OF(InvalidLogArgumentException),
        REASON_OF(InvalidSqrtArgumentException),
        REASON_OF(InvalidTanArgumentException),
        REASON_OF(InvalidCotArgumentException),
        REASON_OF(InvalidTanhArgumentException),
        REASON_OF(InvalidCothArgumentException),
        REASON_OF(InvalidUnitConversionArgumentException),
        REASON_OF(std::bad_alloc),
    };
}

} // namespace

TEST(ErrorReasons, EveryThrownClassHasAReasonOfItsOwn)
{
    std::set<std::string> seen;
    for (const Row& row : thrownClasses()) {
        EXPECT_FALSE(row.reason.empty()) << row.className;
        EXPECT_TRUE(seen.insert(row.reason).second)
            << row.className << " shares its reason \"" << row.reason << "\"";
    }
}

TEST(ErrorReasons, NamesTheCommonFailuresPlainly)
{
    EXPECT_STREQ(errorReason(DivisionByZeroException()), "division by zero");
    EXPECT_STREQ(errorReason(UnknownVariableException()), "unknown variable");
    EXPECT_STREQ(errorReason(NoClosingBracketException()), "no closing bracket");
    EXPECT_STREQ(errorReason(UnknownUnitConversionException()), "unknown unit conversion");
    EXPECT_STREQ(errorReason(InvalidLogArgumentException()), "invalid argument of ln");
}

TEST(ErrorReasons, FallsBackToTheNearestBaseAndThenToAGenericReason)
{
    EXPECT_STREQ(errorReason(ParserException()), "syntax error");
    EXPECT_STREQ(errorReason(InvalidArgumentException()), "invalid argument");
    EXPECT_STREQ(errorReason(OrvaneEngineException()), "calculation error");
    EXPECT_STREQ(errorReason(std::runtime_error("other")), "unexpected error");
}
