/*
 * Keeps what outlives a line in maps keyed by the case-folded name, so Rate and rate share one
 * entry, while the spelling given last is stored beside the value for display.
 */
#include "ParserContext.h"

#include "CharacterClasses.h"
#include "EngineExceptions.h"

namespace OrvaneEngine {

namespace {

std::wstring keyOf(const std::wstring& name)
{
    std::wstring key = name;
    foldCase(key);
    return key;
}

} // namespace

BigComplex ParserContext::getResult() const
{
    if (!resultExists)
        throw ResultDoesNotExistException();
    return result;
}

void ParserContext::setResult(const BigComplex& value)
{
    result = value;
    resultExists = true;
}

BigComplex ParserContext::getVariable(const std::wstring& name) const
{
    const auto entry = variableMap.find(keyOf(name));
    if (entry == variableMap.end())
        throw UnknownVariableException();
    return entry->second.value;
}

void ParserContext::setVariable(const std::wstring& name, const BigComplex& value)
{
    // Replaces the whole entry, so a later assignment in another case changes the shown name too.
    variableMap[keyOf(name)] = Variable { name, value };
}

const UserFunction* ParserContext::findFunction(const std::wstring& name) const
{
    const auto entry = functionMap.find(keyOf(name));
    return entry == functionMap.end() ? nullptr : &entry->second;
}

void ParserContext::setFunction(UserFunction function)
{
    // The key is made first, because the next line moves the function away and its name with it.
    std::wstring key = keyOf(function.name);
    functionMap.insert_or_assign(std::move(key), std::move(function));
}

} // namespace OrvaneEngine
