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
    /// True for the further spellings of the function named in an earlier row.
    bool isAlias;
};

/// The built-in function with that exact name and number of arguments, or nullptr.
const BuiltinFunction* findBuiltinFunction(const std::wstring& name, std::size_t arity);

/// The first spelling of each function, in table order, as the functions panel lists them.
std::vector<std::wstring> builtinFunctionNames();

} // namespace OrvaneEngine
