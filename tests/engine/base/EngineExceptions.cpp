#include "EngineExceptions.h"

#include <gtest/gtest.h>

#include <exception>
#include <new>
#include <set>
#include <string>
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

/// Throws a copy and catches it at the root: it must keep its own class.
template <class Exception> bool copyKeepsItsClass()
{
    const Exception original {};
    const Exception copy(original);
    try {
        throw copy;
    } catch (const OrvaneEngineException& caught) {
        return typeid(caught) == typeid(Exception);
    }
}

struct ClassRow {
    std::string name;
    Thrower thrower;
    bool (*copyKeepsClass)();
    std::size_t size;
    const char* what;
};

#define ORVANE_CLASS_ROW(Name, Base, reason)                                                       \
    { #Name, throwA<Name>, copyKeepsItsClass<Name>, sizeof(Name), Name().what() },
const std::vector<ClassRow> everyClass = { ORVANE_ENGINE_EXCEPTIONS(ORVANE_CLASS_ROW) };
#undef ORVANE_CLASS_ROW

/// A class and a handler for the class it derives from in the tree below.
struct TreeRow {
    std::string name;
    Thrower thrower;
    Catcher caughtByParent;
};

#define CHILD_OF(Parent, Name)                                                                     \
    {                                                                                              \
#Name, throwA < Name>, catches < Parent>                                                   \
    }
// The tree as the failures read: what the parser refuses, what arithmetic
// refuses, and below that the arguments a function refuses.
// clang-format off
const std::vector<TreeRow> tree = {
    CHILD_OF(std::exception, OrvaneEngineException),
    CHILD_OF(OrvaneEngineException, ParserException),
    CHILD_OF(ParserException, ResultDoesNotExistException),
    CHILD_OF(ParserException, UnknownTokenException),
    CHILD_OF(UnknownTokenException, UnexpectedCommaException),
    CHILD_OF(ParserException, IncorrectNumberException),
    CHILD_OF(IncorrectNumberException, DigitOutsideBaseException),
    CHILD_OF(IncorrectNumberException, BaseOutOfRangeException),
    CHILD_OF(ParserException, IncorrectExpressionException),
    CHILD_OF(ParserException, NoClosingBracketException),
    CHILD_OF(ParserException, UnknownFunctionException),
    CHILD_OF(UnknownFunctionException, WrongArgumentCountException),
    CHILD_OF(ParserException, IncorrectVariableNameException),
    CHILD_OF(ParserException, UnknownVariableException),
    CHILD_OF(ParserException, IncorrectUnitConversionSyntaxException),
    CHILD_OF(ParserException, UnknownUnitConversionException),
    CHILD_OF(ParserException, NestingTooDeepException),
    CHILD_OF(ParserException, ExpressionTooLongException),
    CHILD_OF(NestingTooDeepException, RecursiveFunctionException),
    CHILD_OF(ParserException, TooManyCallsException),
    CHILD_OF(ParserException, FunctionDefinitionException),
    CHILD_OF(FunctionDefinitionException, CompoundFunctionDefinitionException),
    CHILD_OF(FunctionDefinitionException, BuiltinFunctionNameException),
    CHILD_OF(FunctionDefinitionException, ReservedFunctionNameException),
    CHILD_OF(FunctionDefinitionException, ReservedParameterNameException),
    CHILD_OF(FunctionDefinitionException, DuplicateParameterException),
    CHILD_OF(OrvaneEngineException, StoppedException),
    CHILD_OF(OrvaneEngineException, ArithmeticException),
    CHILD_OF(ArithmeticException, DivisionByZeroException),
    CHILD_OF(ArithmeticException, DivisionImpossibleException),
    CHILD_OF(ArithmeticException, OverflowException),
    CHILD_OF(ArithmeticException, UnderflowException),
    CHILD_OF(ArithmeticException, ConversionImpossibleException),
    CHILD_OF(ArithmeticException, InvalidArgumentException),
    CHILD_OF(InvalidArgumentException, InexactIntegerException),
    CHILD_OF(InvalidArgumentException, ValueDoesNotFitException),
    CHILD_OF(InvalidArgumentException, InvalidFactorialArgumentException),
    CHILD_OF(InvalidArgumentException, InvalidArcSinArgumentException),
    CHILD_OF(InvalidArgumentException, InvalidArcCosArgumentException),
    CHILD_OF(InvalidArgumentException, InvalidArcTanArgumentException),
    CHILD_OF(InvalidArgumentException, InvalidArcCotArgumentException),
    CHILD_OF(InvalidArgumentException, InvalidPowArgumentException),
    CHILD_OF(InvalidArgumentException, InvalidLogArgumentException),
    CHILD_OF(InvalidArgumentException, InvalidLog2ArgumentException),
    CHILD_OF(InvalidArgumentException, InvalidLog10ArgumentException),
    CHILD_OF(InvalidArgumentException, InvalidSqrtArgumentException),
    CHILD_OF(InvalidArgumentException, InvalidTanArgumentException),
    CHILD_OF(InvalidArgumentException, InvalidCotArgumentException),
    CHILD_OF(InvalidArgumentException, InvalidTanhArgumentException),
    CHILD_OF(InvalidArgumentException, InvalidCothArgumentException),
    CHILD_OF(InvalidArgumentException, InvalidArcTanhArgumentException),
    CHILD_OF(InvalidArgumentException, InvalidArcCothArgumentException),
    CHILD_OF(InvalidArgumentException, InvalidUnitConversionArgumentException),
    CHILD_OF(InvalidArgumentException, NonRealValueException),
    CHILD_OF(InvalidArgumentException, NegativeValueException),
    CHILD_OF(InvalidArgumentException, HarmonicMeanOfZeroException),
};
// clang-format on
#undef CHILD_OF

} // namespace

TEST(EngineExceptions, EveryClassIsAnEmptyEngineException)
{
    for (const ClassRow& row : everyClass) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(catches<OrvaneEngineException>(row.thrower));
        EXPECT_TRUE(row.copyKeepsClass());
        EXPECT_EQ(row.size, sizeof(std::exception));
        EXPECT_STREQ(row.what, std::exception().what());
    }
}

TEST(EngineExceptions, EveryClassHangsFromItsParentInTheTree)
{
    std::set<std::string> inTree;
    for (const TreeRow& row : tree) {
        EXPECT_TRUE(row.caughtByParent(row.thrower)) << row.name;
        inTree.insert(row.name);
    }
    for (const ClassRow& row : everyClass)
        EXPECT_TRUE(inTree.contains(row.name)) << row.name << " has no place in the tree";
}

// ResultDoesNotExistException and UnknownVariableException are raised while
// parsing and are parser errors; InvalidUnitConversionArgumentException is
// raised while parsing too but is a domain error.
TEST(EngineExceptions, ClassesRaisedWhileParsingHangFromTheirOwnBranch)
{
    struct Row {
        const char* description;
        Thrower thrower;
        bool parserError;
        bool domainError;
    };
    const std::vector<Row> rows = {
        { "no result yet", throwA<ResultDoesNotExistException>, true, false },
        { "unknown variable", throwA<UnknownVariableException>, true, false },
        { "comma", throwA<UnexpectedCommaException>, true, false },
        { "complex unit conversion", throwA<InvalidUnitConversionArgumentException>, false, true },
        { "log2 pole", throwA<InvalidLog2ArgumentException>, false, true },
        { "overflow", throwA<OverflowException>, false, false },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.description);
        EXPECT_EQ(catches<ParserException>(row.thrower), row.parserError);
        EXPECT_EQ(catches<ArithmeticException>(row.thrower), !row.parserError);
        EXPECT_EQ(catches<InvalidArgumentException>(row.thrower), row.domainError);
    }
    EXPECT_TRUE(catches<UnknownTokenException>(throwA<UnexpectedCommaException>));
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
        { "log2 domain as log domain", throwA<InvalidLog2ArgumentException>,
            catches<InvalidLogArgumentException> },
        { "arcsin domain as arccos domain", throwA<InvalidArcSinArgumentException>,
            catches<InvalidArcCosArgumentException> },
        { "unknown function as unknown variable", throwA<UnknownFunctionException>,
            catches<UnknownVariableException> },
        { "unknown symbol as a comma", throwA<UnknownTokenException>,
            catches<UnexpectedCommaException> },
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
