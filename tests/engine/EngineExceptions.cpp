/*
 * Checks the exception hierarchy by really throwing and catching. Templates turn each class into
 * plain function pointers, throwA to throw it and catches to try a handler on it, so that classes
 * can stand in tables as data. The table everyClass is expanded from the engine's own macro list,
 * so a class added there is tested without a change here. The tables inside the tests are written
 * by hand and fix which branch a class belongs to and which classes must stay apart.
 */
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
    // Needs a default constructor and nothing else, which is why std::bad_alloc can go through the
    // same template.
    throw Thrown();
}

/// Tells whether a handler for Caught receives what the thrower throws.
template <class Caught> bool catches(Thrower thrower)
{
    // An exception that the inner handler does not match leaves the inner try and ends in the
    // outer catch (...). A mismatch thus becomes false instead of escaping into the test.
    try {
        try {
            thrower();
        } catch (const Caught&) {
            return true;
        }
    } catch (...) {
        return false;
    }
    // Reached only when the thrower returns without throwing, which counts as not caught.
    return false;
}

/// Throws a copy and catches it at the root: it must keep its own class.
template <class Exception> bool copyKeepsItsClass()
{
    const Exception original {};
    const Exception copy(original);
    try {
        // The thrown object takes the static type of copy, and the handler sees it through a
        // reference, so nothing is sliced on the way.
        throw copy;
    } catch (const OrvaneEngineException& caught) {
        // On a polymorphic reference typeid gives the dynamic class, so a mere descendant or base
        // of Exception would not pass.
        return typeid(caught) == typeid(Exception);
    }
}

// One class of the engine with its checks already instantiated. The class itself is gone from the
// row's type, which lets one loop run over all of them.
struct ClassRow {
    const char* name;
    Thrower thrower;
    // Takes the thrower as an argument, so it must be called with the thrower of the same row.
    Catcher caughtByItsBase;
    bool (*copyKeepsClass)();
    std::size_t size;
    const char* what;
};

// The list passes a name, a base and a reason for each class; the reason is not used here. The
// trailing comma separates the rows, as the list expands them one after another.
#define ORVANE_CLASS_ROW(Name, Base, reason)                                                       \
    { #Name, throwA<Name>, catches<Base>, copyKeepsItsClass<Name>, sizeof(Name), Name().what() },
const std::vector<ClassRow> everyClass = { ORVANE_ENGINE_EXCEPTIONS(ORVANE_CLASS_ROW) };
#undef ORVANE_CLASS_ROW

} // namespace

TEST(EngineExceptions, EveryClassIsAnEmptyEngineExceptionCaughtByItsBase)
{
    for (const ClassRow& row : everyClass) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(catches<OrvaneEngineException>(row.thrower));
        EXPECT_TRUE(row.caughtByItsBase(row.thrower));
        EXPECT_TRUE(row.copyKeepsClass());
        // A data member in an engine class would make it larger than std::exception and fail here.
        EXPECT_EQ(row.size, sizeof(std::exception));
        // The classes give no text of their own through what(), so code that reports a failure has
        // to go by the class.
        EXPECT_STREQ(row.what, std::exception().what());
    }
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
    // The domain errors lie within the arithmetic branch, so the third flag narrows the second
    // check: overflow is arithmetic but no domain error.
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
        // Parser and arithmetic errors exclude each other, and each row must belong to one of the
        // two.
        EXPECT_EQ(catches<ArithmeticException>(row.thrower), !row.parserError);
        EXPECT_EQ(catches<InvalidArgumentException>(row.thrower), row.domainError);
    }
    // This class lies one level deeper: a handler for unknown tokens also takes a comma, so a
    // handler meant for the comma alone must come first.
    EXPECT_TRUE(catches<UnknownTokenException>(throwA<UnexpectedCommaException>));
}

TEST(EngineExceptions, SiblingsAndDescendantsDoNotCatchEachOther)
{
    struct Row {
        const char* description;
        Thrower thrower;
        Catcher catcher;
    };
    // Besides siblings, some rows throw a base at a handler for its descendant, such as a plain
    // ArithmeticException at DivisionByZeroException, which must let it pass.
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
    // Running out of memory passes through a handler for the engine's base, so a caller that must
    // stop it as well needs std::exception.
    EXPECT_FALSE(catches<OrvaneEngineException>(throwA<std::bad_alloc>));
    EXPECT_TRUE(catches<std::exception>(throwA<std::bad_alloc>));
}
