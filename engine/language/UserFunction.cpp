#include "UserFunction.h"

#include "CharacterClasses.h"
#include "EngineExceptions.h"
#include "ErrorReasons.h"
#include "LanguageLimits.h"
#include "ParserContext.h"
#include "StopFlag.h"

#include <algorithm>
#include <typeinfo>

namespace OrvaneEngine {

namespace {

/// The text with the blanks at its end dropped.
std::wstring_view withoutTrailingBlanks(std::wstring_view text)
{
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

/// The tokens from the cursor to the end, their positions counted from where the first starts.
std::vector<Token> tokensFrom(const TokenCursor& cursor, std::size_t start)
{
    std::vector<Token> tokens(cursor.current(), cursor.end());
    for (Token& token : tokens)
        token.position -= static_cast<std::uint32_t>(start);
    return tokens;
}

} // namespace

UserFunction::UserFunction(
    std::wstring name, std::vector<std::wstring> parameters, TokenCursor& body)
    : name(std::move(name))
    , parameters(std::move(parameters))
{
    const std::size_t start = body.atEnd() ? body.source().size() : body.current()->position;
    this->body = withoutTrailingBlanks(body.source().substr(start));
    bodyTokens = tokensFrom(body, start);
    std::wstring readName = readText(this->name);
    program = FunctionProgram(body, this->parameters, readName);
}

std::wstring UserFunction::definition() const
{
    std::wstring text = name + L"(";
    for (std::size_t k = 0; k < parameters.size(); ++k)
        text += (k > 0 ? L"; " : L"") + parameters[k];
    return text + L") = " + body;
}

std::wstring_view UserFunction::writtenOf(std::size_t token) const
{
    const std::size_t next
        = token + 1 < bodyTokens.size() ? bodyTokens[token + 1].position : body.size();
    return writtenText(body, bodyTokens[token], next);
}

ReadValue UserFunction::evaluate(
    std::span<const BigComplex> arguments, int depth, CallsOfLine& calls) const
{
    std::size_t step = 0;
    try {
        return program.run(arguments, depth, calls, step);
    } catch (const UserFunctionException&) {
        throw;
    } catch (const StoppedException&) {
        // A stop belongs to the line, not to the function it came upon.
        throw;
    } catch (const std::exception& error) {
        // A failure of the calls themselves (a cycle, too many) stands
        // alone; any other names the function it is in.
        std::wstring reason = errorReason(error, writtenOf(program.tokenOf(step)));
        if (typeid(error) != typeid(RecursiveFunctionException)
            && typeid(error) != typeid(TooManyCallsException))
            reason += L" in function '" + name + L"'";
        throw UserFunctionException(std::move(reason), std::current_exception());
    }
}

ReadValue callUserFunction(
    const std::wstring& name, std::span<const BigComplex> arguments, int depth, CallsOfLine& calls)
{
    const UserFunction* function = calls.context.findFunction(name);
    if (function == nullptr)
        throw UnknownFunctionException();
    if (function->parameters.size() != arguments.size())
        throw WrongArgumentCountException();
    // Without conditionals, a function entered again never returns.
    if (std::find(calls.active.begin(), calls.active.end(), function) != calls.active.end())
        throw RecursiveFunctionException();
    if (++calls.made > maximumCalls)
        throw TooManyCallsException();
    throwIfStopped();
    if (depth >= maximumNesting)
        throw NestingTooDeepException();
    calls.active.push_back(function);
    struct Leaving {
        std::vector<const UserFunction*>& active;
        ~Leaving() { active.pop_back(); }
    } leaving { calls.active };
    return function->evaluate(arguments, depth + 1, calls);
}

} // namespace OrvaneEngine
