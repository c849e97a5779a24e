/*
 * Compiles a user function's body into steps for a small stack machine and runs them. The
 * constructor lets Grammar drive the nested Writer, whose callbacks append instructions instead of
 * computing, each operand's steps before the step that uses them. Instructions hold indexes into
 * the program's values, failures and names, so the tokens are not needed to run it. On a call,
 * run() executes the steps in order on a stack of its own, and execute() takes each step's
 * operands off the top and leaves its result there.
 */
#include "FunctionProgram.h"

#include "ComplexFunctions.h"
#include "EngineExceptions.h"
#include "Grammar.h"
#include "LanguageLimits.h"
#include "ParserContext.h"
#include "StopFlag.h"
#include "UserFunction.h"

#include <algorithm>
#include <iterator>

namespace OrvaneEngine {

/// The steps of the grammar that write a program instead of computing.
class FunctionProgram::Writer {
public:
    /// What a rule read: nothing but the steps it wrote.
    struct Value { };
    using Iterator = TokenCursor::Iterator;

    // Binds nesting by reference: the Grammar raises and lowers that same integer at brackets and
    // argument lists, so write() sees the current level at each step.
    Writer(FunctionProgram& program, TokenCursor& tokens,
        const std::vector<std::wstring>& parameters, const std::wstring& definedName,
        const int& nesting)
        : program(program)
        , tokens(tokens)
        , first(tokens.current())
        , parameters(parameters)
        , definedName(definedName)
        , nesting(nesting)
    {
    }

    Value number(Iterator literal, bool imaginary)
    {
        // A lone i was the token just read.
        if (literal == tokens.end())
            return push(tokens.current() - 1, BigComplex(BigDecimal(), BigDecimal(1u)));
        try {
            const BigDecimal value = literalValue(tokens.writtenOf(literal));
            return push(literal, imaginary ? BigComplex(BigDecimal(), value) : BigComplex(value));
        } catch (...) {
            // The failure is kept, not thrown, so the definition succeeds. The Raise step counts
            // as one pushed value, just as the literal would, which keeps the height right for the
            // steps that follow.
            program.failures.push_back(std::current_exception());
            return write(Operation::Raise, literal, program.failures.size() - 1, 1);
        }
    }
    Value constant(Iterator name, const BigDecimal& value) { return push(name, BigComplex(value)); }
    Value lastResult(Iterator name) { return write(Operation::LastResult, name, 0, 1); }
    Value name(Iterator name, const std::wstring& readName)
    {
        // Parameters are tried before other names, so a parameter hides a variable of the same
        // name. Its position in the list is also its index in the arguments of a call.
        const auto parameter = std::find(parameters.begin(), parameters.end(), readName);
        if (parameter != parameters.end())
            return write(Operation::Parameter, name, parameter - parameters.begin(), 1);
        return write(Operation::Variable, name, addName(readName), 1);
    }
    // The operands arrive as empty Values because their steps are already written. Two values
    // become one, so the height drops by 1.
    Value binary(Iterator op, Value, Value) { return write(Operation::Binary, op, 0, -1); }
    Value postfix(Iterator op, Value) { return write(Operation::Postfix, op, 0, 0); }
    Value converted(Iterator start, Value, std::wstring from, std::wstring to)
    {
        // The two unit names must stay neighbours, since the step stores only the first index and
        // execute() reads the second at operand + 1. This relies on addName() always appending,
        // even for a name already in the list.
        const std::size_t fromIndex = addName(std::move(from));
        addName(std::move(to));
        return write(Operation::Convert, start, fromIndex, 0);
    }
    Value squareRoot(Iterator prefix, Value) { return write(Operation::SquareRoot, prefix, 0, 0); }
    Value negated(Iterator op, Value) { return write(Operation::Negate, op, 0, 0); }
    Value builtinCall(Iterator name, const BuiltinFunction& function, std::vector<Value> arguments)
    {
        // The row's position in the built-in table is stored, so function must be an element of
        // that table and not a copy.
        const std::size_t row = &function - builtinFunctions().data();
        return call(Operation::CallBuiltin, name, row, arguments.size());
    }
    Value userCall(Iterator name, std::vector<Value> arguments)
    {
        std::wstring readName = tokens.textOf(name);
        // Without conditionals, a function that calls itself never returns.
        if (readName == definedName)
            tokens.throwAt<RecursiveFunctionException>(name);
        // Neither the function's existence nor its number of arguments is checked here; only the
        // name is stored, to be looked up when the step runs.
        return call(Operation::CallUser, name, addName(std::move(readName)), arguments.size());
    }

private:
    Value push(Iterator token, BigComplex value)
    {
        program.values.push_back(std::move(value));
        return write(Operation::Push, token, program.values.size() - 1, 1);
    }
    /// A call, which takes its arguments off the stack and leaves its value.
    Value call(Operation operation, Iterator name, std::size_t operand, std::size_t count)
    {
        // The arguments go and one result comes: a call with 3 arguments changes the height by 1 -
        // 3 = -2.
        write(operation, name, operand, 1 - static_cast<std::ptrdiff_t>(count));
        program.instructions.back().count = static_cast<std::uint32_t>(count);
        return {};
    }
    /// Appends a step read from token that leaves pushed more values on the stack.
    Value write(Operation operation, Iterator token, std::size_t operand, std::ptrdiff_t pushed)
    {
        height += pushed;
        // Keeps the greatest height reached. For a + b * c the three operands are pushed before
        // any operator, so it is 3.
        program.stackSize = std::max(program.stackSize, static_cast<std::size_t>(height));
        program.instructions.push_back({ operation, token->type,
            static_cast<std::uint16_t>(nesting), static_cast<std::uint32_t>(token - first),
            static_cast<std::uint32_t>(operand), 0 });
        return {};
    }
    std::size_t addName(std::wstring name)
    {
        program.names.push_back(std::move(name));
        return program.names.size() - 1;
    }

    FunctionProgram& program;
    TokenCursor& tokens;
    // Where the body starts, so that token positions count from 0 within the body.
    Iterator first;
    const std::vector<std::wstring>& parameters;
    const std::wstring& definedName;
    const int& nesting;
    std::ptrdiff_t height = 0;
};

FunctionProgram::FunctionProgram(
    TokenCursor& body, const std::vector<std::wstring>& parameters, const std::wstring& definedName)
{
    // Levels are counted from the body itself; run() adds the depth of the call.
    int nesting = 0;
    Writer writer(*this, body, parameters, definedName, nesting);
    Grammar<Writer>(body, writer, nesting).parseBody();
}

ReadValue FunctionProgram::run(
    std::span<const BigComplex> arguments, int depth, CallsOfLine& calls, std::size_t& step) const
{
    std::vector<ReadValue> stack;
    stack.reserve(stackSize);
    for (step = 0; step < instructions.size(); ++step) {
        const Instruction& instruction = instructions[step];
        // The line's reading would have stopped at the bracket that went too deep.
        if (depth + instruction.depth > maximumNesting)
            throw NestingTooDeepException();
        throwIfStopped();
        execute(instruction, stack, arguments, depth, calls);
    }
    // Each rule of the grammar leaves one value, so a body read to its end leaves just its result
    // here.
    return std::move(stack.back());
}

void FunctionProgram::execute(const Instruction& instruction, std::vector<ReadValue>& stack,
    std::span<const BigComplex> arguments, int depth, CallsOfLine& calls) const
{
    const ParserContext& context = calls.context;
    switch (instruction.operation) {
    case Operation::Push:
        stack.emplace_back(values[instruction.operand]);
        return;
    // Rethrowing never returns, so control cannot fall into the next case.
    case Operation::Raise:
        std::rethrow_exception(failures[instruction.operand]);
    case Operation::LastResult:
        stack.emplace_back(context.getResult());
        return;
    case Operation::Parameter:
        stack.emplace_back(arguments[instruction.operand]);
        return;
    case Operation::Variable:
        stack.emplace_back(context.getVariable(names[instruction.operand]));
        return;
    case Operation::Binary: {
        // The right operand was pushed last and comes off first: for 7 - 2 the stack holds 7, 2,
        // and 7 is then overwritten by 5.
        const BigComplex rhs = std::move(stack.back().number);
        stack.pop_back();
        stack.back() = applyBinary(instruction.op, stack.back().number, rhs);
        return;
    }
    case Operation::Postfix:
        // The angle setting is read when the step runs, not when the function was defined.
        stack.back() = applyPostfix(instruction.op, stack.back(), context.anglesInDegrees());
        return;
    case Operation::Convert:
        stack.back() = convertedUnit(
            stack.back().number, names[instruction.operand], names[instruction.operand + 1]);
        return;
    case Operation::SquareRoot:
        stack.back() = sqrt(stack.back().number);
        return;
    case Operation::Negate:
        stack.back() = negated(stack.back());
        return;
    case Operation::CallBuiltin: {
        const BuiltinFunction& function = builtinFunctions()[instruction.operand];
        // The arguments are off the stack before the result is pushed, because takeArguments()
        // runs while the pushed value is still being computed.
        stack.push_back(calledBuiltin(
            function, takeArguments(stack, instruction.count), context.anglesInDegrees()));
        return;
    }
    case Operation::CallUser: {
        // A user function receives plain numbers, whereas a built-in one gets the ReadValues
        // whole.
        const std::vector<BigComplex> numbers = numbersOf(takeArguments(stack, instruction.count));
        stack.push_back(callUserFunction(
            names[instruction.operand], numbers, depth + instruction.depth, calls));
        return;
    }
    }
}

/// The top count values, which a call takes off the stack.
std::vector<ReadValue> FunctionProgram::takeArguments(
    std::vector<ReadValue>& stack, std::size_t count)
{
    // Needs at least count values on the stack. They are moved out in the order they were pushed,
    // so the first argument comes first.
    const auto first = stack.end() - static_cast<std::ptrdiff_t>(count);
    std::vector<ReadValue> taken(
        std::make_move_iterator(first), std::make_move_iterator(stack.end()));
    stack.erase(first, stack.end());
    return taken;
}

} // namespace OrvaneEngine
