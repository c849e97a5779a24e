#pragma once

#include "BigComplex.h"

#include <span>
#include <string>
#include <vector>

namespace OrvaneEngine {

/// One spelling of a built-in function with its exact number of arguments.
struct BuiltinFunction {
    const wchar_t* name;
    std::size_t arity;
    BigComplex (*apply)(std::span<const BigComplex> arguments);
    /// What the function gives, in a few words about its arguments x and y;
    /// null in the rows of further spellings of a function named earlier.
    const char* meaning;

    bool isAlias() const { return meaning == nullptr; }
    /// How a call is written, such as "pow(x; y)".
    std::wstring signature() const;
};

/// Every row of the function table, each function's first spelling before its others.
std::span<const BuiltinFunction> builtinFunctions();

/// The built-in function with that exact name and number of arguments, or nullptr.
const BuiltinFunction* findBuiltinFunction(const std::wstring& name, std::size_t arity);

/// The first spelling of each function, in table order, as the functions panel lists them.
std::vector<std::wstring> builtinFunctionNames();

} // namespace OrvaneEngine
