#include "EngineExceptions.h"

#include <gtest/gtest.h>

#include <exception>
#include <string>
#include <typeinfo>
#include <vector>

using namespace OrvaneEngine;

namespace {

using Thrower = void (*)();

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

} // namespace

// The front ends catch OrvaneEngineException and ask ErrorReasons for the
// words, so every class must reach that handler, whole, and carry nothing of
// its own that a copy could lose.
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
