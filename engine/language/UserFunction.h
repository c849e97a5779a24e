#pragma once

#include "FunctionProgram.h"
#include "Lexer.h"
#include "ReadValue.h"
#include "TokenCursor.h"

#include <span>
#include <string>
#include <vector>

namespace OrvaneEngine {

class ParserContext;
struct CallsOfLine;

/// A function the user defined, as f(x; y) = x*y. Its body is read once,
/// when it is defined, into a program that each call runs.
struct UserFunction {
    /// The name as typed; the parameters as the language reads them.
    std::wstring name;
    std::vector<std::wstring> parameters;
    /// The body as typed, and its tokens, which lie in it: their positions
    /// count from its start, so that they stay right in every copy. They
    /// word a failure in the body.
    std::wstring body;
    std::vector<Token> bodyTokens;
    FunctionProgram program;

    UserFunction() = default;
    /// Defines the function from its head and the body at the cursor, which
    /// lies in the line; throws as FunctionProgram does, at the line's tokens.
    UserFunction(std::wstring name, std::vector<std::wstring> parameters, TokenCursor& body);

    /// How the definition reads back: "f(x; y) = x*y".
    std::wstring definition() const;

    /// The body's value at the arguments, nested depth levels deep. A
    /// failure in the body throws UserFunctionException, worded here, while
    /// the body's text is at hand; a stop throws StoppedException.
    ReadValue evaluate(std::span<const BigComplex> arguments, int depth, CallsOfLine& calls) const;

private:
    std::wstring_view writtenOf(std::size_t token) const;
};

/// What the calls of the user's functions in one line share: the context
/// whose functions and variables they read, how many calls were made, and
/// the functions being evaluated, innermost last.
struct CallsOfLine {
    const ParserContext& context;
    unsigned long made = 0;
    std::vector<const UserFunction*> active;
};

/// Calls the user's function of that name in the context, from nesting
/// depth, and gives its body's value as the body read it. The call itself
/// fails with UnknownFunctionException, WrongArgumentCountException,
/// RecursiveFunctionException (a function entered again),
/// TooManyCallsException, StoppedException or NestingTooDeepException, for
/// the caller to report at the call; a failure in the body as evaluate() says.
ReadValue callUserFunction(
    const std::wstring& name, std::span<const BigComplex> arguments, int depth, CallsOfLine& calls);

} // namespace OrvaneEngine
