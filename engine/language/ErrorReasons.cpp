#include "ErrorReasons.h"

#include "BuiltinFunctions.h"
#include "CharacterClasses.h"
#include "EngineExceptions.h"

#include <cwchar>
#include <iterator>
#include <new>
#include <typeinfo>

namespace OrvaneEngine {

namespace {

struct ErrorReason {
    const std::type_info& type;
    const char* reason;
};

#define ORVANE_REASON_ROW(Name, Base, reason) { typeid(Name), reason },
const ErrorReason errorReasons[] = {
    ORVANE_ENGINE_EXCEPTIONS(ORVANE_REASON_ROW) { typeid(std::bad_alloc), "out of memory" },
};
#undef ORVANE_REASON_ROW

const char* reasonOf(const std::exception& error)
{
    for (const ErrorReason& row : errorReasons)
        if (row.type == typeid(error))
            return row.reason;
    return "unexpected error";
}

/// Control and other invisible characters, which would garble or vanish in a reason.
bool isInvisible(wchar_t c)
{
    return c < 0x20 || (c >= 0x7F && c < 0xA0) || (c >= 0x200B && c <= 0x200F) || c == 0x2028
        || c == 0x2029 || c == 0xFEFF;
}

/// The user's text as a reason shows it: quoted, or as U+XXXX when it is one
/// invisible character (only a lone character can be one).
std::wstring quoted(std::wstring_view written)
{
    if (written.size() == 1 && isInvisible(written[0])) {
        wchar_t code[8];
        std::swprintf(code, std::size(code), L"U+%04X", static_cast<unsigned>(written[0]));
        return code;
    }
    return L"'" + std::wstring(written) + L"'";
}

/// Puts text where the reason has {}; without a text the placeholder goes
/// with the blank before it.
std::wstring filledIn(const char* reason, std::wstring_view text)
{
    const std::string_view narrow(reason);
    std::wstring result(narrow.begin(), narrow.end());
    const std::size_t placeholder = result.find(L"{}");
    if (placeholder == std::wstring::npos)
        return result;
    if (text.empty())
        return result.erase(placeholder > 0 ? placeholder - 1 : 0, placeholder > 0 ? 3 : 2);
    return result.replace(placeholder, 2, text);
}

bool hasPlaceholder(const char* reason)
{
    return std::string_view(reason).find("{}") != std::string_view::npos;
}

/// The built-in function the user's text names, read as the language reads
/// names, A to Z as a to z; null for any other text.
const BuiltinFunction* builtinNamed(std::wstring_view written)
{
    std::wstring name(written);
    foldCase(name);
    return findBuiltinFunction(name);
}

/// "1 argument", "2 arguments", "1 or 2 arguments", "2 or more arguments".
std::wstring argumentCount(const Arity& arity)
{
    const std::wstring fewest = std::to_wstring(arity.fewest);
    if (arity.most == Arity::unbounded)
        return fewest + L" or more arguments";
    if (arity.most == arity.fewest)
        return fewest + (arity.fewest == 1 ? L" argument" : L" arguments");
    const wchar_t* const between = arity.most == arity.fewest + 1 ? L" or " : L" to ";
    return fewest + between + std::to_wstring(arity.most) + L" arguments";
}

/// The reason for a failed call of a built-in function, worded from its row;
/// empty for a failure that the function's row has nothing to add to.
std::wstring builtinCallReason(const std::exception& error, const BuiltinFunction& function)
{
    const std::wstring name(function.name());
    // The functions without a class of their own are named by the call that failed.
    if (typeid(error) == typeid(InvalidArgumentException))
        return L"invalid argument of " + name;
    // A refusal with words of its own names the function as the list does,
    // whichever spelling was called.
    if (dynamic_cast<const InvalidArgumentException*>(&error) != nullptr
        && hasPlaceholder(reasonOf(error)))
        return filledIn(reasonOf(error), name);
    // A built-in function is never unknown: its name failed because the
    // call gave it a number of arguments it does not take.
    if (typeid(error) == typeid(UnknownFunctionException))
        return name + L" takes " + argumentCount(function.arity);
    return {};
}

} // namespace

std::wstring errorReason(const std::exception& error, std::wstring_view written)
{
    if (typeid(error) == typeid(UserFunctionException))
        return static_cast<const UserFunctionException&>(error).reason();
    if (const BuiltinFunction* function = builtinNamed(written)) {
        std::wstring reason = builtinCallReason(error, *function);
        if (!reason.empty())
            return reason;
    }
    return filledIn(reasonOf(error), written.empty() ? std::wstring() : quoted(written));
}

} // namespace OrvaneEngine
