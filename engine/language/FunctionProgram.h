#pragma once

#include "BigComplex.h"
#include "Lexer.h"
#include "ReadValue.h"
#include "TokenCursor.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <span>
#include <string>
#include <vector>

namespace OrvaneEngine {

struct CallsOfLine;

/// A user function's body, read once when it is defined into a list of
/// steps in the order the line's reading would run them, on a stack of
/// values; a call runs them with its arguments bound, without reading the
/// body again. Names other than the parameters are looked up at each call,
/// so a body may use variables and functions defined after it.
class FunctionProgram {
public:
    FunctionProgram() = default;

    /// Reads the body from the cursor to the end, its parameters named as
    /// given. A malformed body, a call of the function being defined
    /// (definedName) and nesting beyond the limit throw at once, at their
    /// tokens; a failure of a step waits for a call that runs it.
    FunctionProgram(TokenCursor& body, const std::vector<std::wstring>& parameters,
        const std::wstring& definedName);

    /// The body's value at the arguments, nested depth levels deep. A
    /// failure leaves step at the step that failed, for the caller to word.
    ReadValue run(std::span<const BigComplex> arguments, int depth, CallsOfLine& calls,
        std::size_t& step) const;

    /// Which of the body's tokens the step was read from, counted from 0.
    std::size_t tokenOf(std::size_t step) const { return instructions[step].token; }

private:
    enum class Operation : std::uint8_t {
        Push,
        Raise,
        LastResult,
        Parameter,
        Variable,
        Binary,
        Postfix,
        Convert,
        SquareRoot,
        Negate,
        CallBuiltin,
        CallUser,
    };

    struct Instruction {
        Operation operation;
        /// The operator of Binary and Postfix.
        TokenType op;
        /// The brackets and argument lists open around it in the body.
        std::uint16_t depth;
        std::uint32_t token;
        /// What it works on: the index of its value, failure, parameter,
        /// name or built-in function; the unit names of Convert are two.
        std::uint32_t operand;
        /// The arguments a call takes off the stack.
        std::uint32_t count;
    };

    class Writer;

    void execute(const Instruction& instruction, std::vector<ReadValue>& stack,
        std::span<const BigComplex> arguments, int depth, CallsOfLine& calls) const;
    static std::vector<ReadValue> takeArguments(std::vector<ReadValue>& stack, std::size_t count);

    std::vector<Instruction> instructions;
    std::vector<BigComplex> values;
    /// Why a literal could not be read, thrown again when a call reaches it.
    std::vector<std::exception_ptr> failures;
    std::vector<std::wstring> names;
    std::size_t stackSize = 0;
};

} // namespace OrvaneEngine
