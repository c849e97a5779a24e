#include "EngineExceptions.h"

#include <gtest/gtest.h>

#include <exception>
#include <new>
#include <typeinfo>
#include <vector>

using namespace OrvaneEngine;

namespace {

using Thrower = void (*)();
using Catcher = bool (*)(Thrower);

/// Throws a default-constructed temporary, as every engine throw site does.
template <class Thrown> void throwA()
{
    throw Thrown();
}

/// Tells whether a handler for Caught receives what the thrower throws.
template <class Caught> bool catches(Thrower thrower)
{
    try {
        try {
            thrower();
        } catch (const Caught&) {
            return true;
        }
    } catch (...) {
        return false;
    }
    return false;
}

enum class Branch { Parser, Arithmetic, Domain };

struct TreeRow {
    const char* name;
    Thrower thrower;
    Branch branch;
};

// Every class of the tree with the branch it hangs from. Domain errors are
// arithmetic errors too.
const std::vector<TreeRow> everyClass = {
    { "ParserException", throwA<ParserException>, Branch::Parser },
    { "ResultDoesNotExistException", throwA<ResultDoesNotExistException>, Branch::Parser },
    { "UnknownTokenException", throwA<UnknownTokenException>, Branch::Parser },
    { "IncorrectNumberException", throwA<IncorrectNumberException>, Branch::Parser },
    { "IncorrectExpressionException", throwA<IncorrectExpressionException>, Branch::Parser },
    { "NoClosingBracketException", throwA<NoClosingBracketException>, Branch::Parser },
    { "UnknownFunctionException", throwA<UnknownFunctionException>, Branch::Parser },
    { "IncorrectVariableNameException", throwA<IncorrectVariableNameException>, Branch::Parser },
    { "UnknownVariableException", throwA<UnknownVariableException>, Branch::Parser },
    { "IncorrectUnitConversionSyntaxException", throwA<IncorrectUnitConversionSyntaxException>,
        Branch::Parser },
    { "UnknownUnitConversionException", throwA<UnknownUnitConversionException>, Branch::Parser },
    { "ArithmeticException", throwA<ArithmeticException>, Branch::Arithmetic },
    { "DivisionByZeroException", throwA<DivisionByZeroException>, Branch::Arithmetic },
    { "DivisionImpossibleException", throwA<DivisionImpossibleException>, Branch::Arithmetic },
    { "OverflowException", throwA<OverflowException>, Branch::Arithmetic },
    { "UnderflowException", throwA<UnderflowException>, Branch::Arithmetic },
    { "ConversionImpossibleException", throwA<ConversionImpossibleException>, Branch::Arithmetic },
    { "InvalidArgumentException", throwA<InvalidArgumentException>, Branch::Domain },
    { "InvalidFactorialArgumentException", throwA<InvalidFactorialArgumentException>,
        Branch::Domain },
    { "InvalidArcSinArgumentException", throwA<InvalidArcSinArgumentException>, Branch::Domain },
    { "InvalidArcCosArgumentException", throwA<InvalidArcCosArgumentException>, Branch::Domain },
    { "InvalidPowArgumentException", throwA<InvalidPowArgumentException>, Branch::Domain },
    { "InvalidLogArgumentException", throwA<InvalidLogArgumentException>, Branch::Domain },
    { "InvalidSqrtArgumentException", throwA<InvalidSqrtArgumentException>, Branch::Domain },
    { "InvalidTanArgumentException", throwA<InvalidTanArgumentException>, Branch::Domain },
    { "InvalidCotArgumentException", throwA<InvalidCotArgumentException>, Branch::Domain },
    { "InvalidTanhArgumentException", throwA<InvalidTanhArgumentException>, Branch::Domain },
    { "InvalidCothArgumentException", throwA<InvalidCothArgumentException>, Branch::Domain },
    { "InvalidUnitConversionArgumentException", throwA<InvalidUnitConversionArgumentException>,
        Branch::Domain },
};

} // namespace

// ResultDoesNotExistException and UnknownVariableException are raised while
// parsing and are parser errors; InvalidUnitConversionArgumentException is
// raised while parsing too but is a domain error. The table pins all three.
TEST(EngineExceptions, EveryClassIsCaughtByItsBranchAndNotByTheOtherBranch)
{
    for (const TreeRow& row : everyClass) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(catches<std::exception>(row.thrower));
        EXPECT_TRUE(catches<OrvaneEngineException>(row.thrower));
        EXPECT_EQ(catches<ParserException>(row.thrower), row.branch == Branch::Parser);
        EXPECT_EQ(catches<ArithmeticException>(row.thrower), row.branch != Branch::Parser);
        EXPECT_EQ(catches<InvalidArgumentException>(row.thrower), row.branch == Branch::Domain);
    }
}

TEST(EngineExceptions, SiblingsAndDescendantsDoNotCatchEachOther)
{
    struct Row {
        const char* description;
        Thrower thrower;
        Catcher catcher;
    };
    const std::vector<Row> rows = {
        { "division by zero as overflow", throwA<DivisionByZeroException>,
            catches<OverflowException> },
        { "overflow as underflow", throwA<OverflowException>, catches<UnderflowException> },
        { "division impossible as division by zero", throwA<DivisionImpossibleException>,
            catches<DivisionByZeroException> },
        { "conversion impossible as a domain error", throwA<ConversionImpossibleException>,
            catches<InvalidArgumentException> },
        { "log domain as sqrt domain", throwA<InvalidLogArgumentException>,
            catches<InvalidSqrtArgumentException> },
        { "arcsin domain as arccos domain", throwA<InvalidArcSinArgumentException>,
            catches<InvalidArcCosArgumentException> },
        { "unknown function as unknown variable", throwA<UnknownFunctionException>,
            catches<UnknownVariableException> },
        { "unit syntax as unknown unit", throwA<IncorrectUnitConversionSyntaxException>,
            catches<UnknownUnitConversionException> },
        { "plain arithmetic error as division by zero", throwA<ArithmeticException>,
            catches<DivisionByZeroException> },
        { "plain arithmetic error as a domain error", throwA<ArithmeticException>,
            catches<InvalidArgumentException> },
    };
    for (const Row& row : rows)
        EXPECT_FALSE(row.catcher(row.thrower)) << row.description;
}

TEST(EngineExceptions, EngineBaseDoesNotCatchBadAllocButStdExceptionDoes)
{
    EXPECT_FALSE(catches<OrvaneEngineException>(throwA<std::bad_alloc>));
    EXPECT_TRUE(catches<std::exception>(throwA<std::bad_alloc>));
}

template <class T> class EngineExceptionClass : public ::testing::Test {
};

using AllEngineExceptions = ::testing::Types<OrvaneEngineException, ParserException,
    ResultDoesNotExistException, UnknownTokenException, IncorrectNumberException,
    IncorrectExpressionException, NoClosingBracketException, UnknownFunctionException,
    IncorrectVariableNameException, UnknownVariableException,
    IncorrectUnitConversionSyntaxException, UnknownUnitConversionException, ArithmeticException,
    DivisionByZeroException, DivisionImpossibleException, OverflowException, UnderflowException,
    ConversionImpossibleException, InvalidArgumentException, InvalidFactorialArgumentException,
    InvalidArcSinArgumentException, InvalidArcCosArgumentException, InvalidPowArgumentException,
    InvalidLogArgumentException, InvalidSqrtArgumentException, InvalidTanArgumentException,
    InvalidCotArgumentException, InvalidTanhArgumentException, InvalidCothArgumentException,
    InvalidUnitConversionArgumentException>;
TYPED_TEST_SUITE(EngineExceptionClass, AllEngineExceptions);

TYPED_TEST(EngineExceptionClass, CopyThrownAndCaughtByTheRootKeepsItsDynamicClass)
{
    const TypeParam original {};
    const TypeParam copy(original);
    std::exception_ptr rethrown;
    try {
        throw copy;
    } catch (const OrvaneEngineException& caught) {
        EXPECT_EQ(typeid(caught), typeid(TypeParam));
        rethrown = std::current_exception();
    }
    ASSERT_TRUE(rethrown);
    EXPECT_THROW(std::rethrow_exception(rethrown), TypeParam);
}

TYPED_TEST(EngineExceptionClass, CarriesNoDataAndKeepsTheStandardWhat)
{
    EXPECT_EQ(sizeof(TypeParam), sizeof(std::exception));
    EXPECT_STREQ(TypeParam().what(), std::exception().what());
}
