#include "BuiltinFunctions.h"

#include "ComplexFunctions.h"

namespace OrvaneEngine {

namespace {

using ComplexFunction = BigComplex (*)(const BigComplex&);
using RealValuedFunction = BigDecimal (*)(const BigComplex&);

template <ComplexFunction function> BigComplex unary(std::span<const BigComplex> arguments)
{
    return function(arguments[0]);
}

template <RealValuedFunction function> BigComplex realValued(std::span<const BigComplex> arguments)
{
    return BigComplex(function(arguments[0]));
}

BigComplex power(std::span<const BigComplex> arguments)
{
    return pow(arguments[0], arguments[1]);
}

constexpr bool Alias = true;
constexpr bool Primary = false;

// clang-format off
const BuiltinFunction functionTable[] = {
    { L"abs",       1, realValued<abs>,       Primary },
    { L"sqr",       1, realValued<norm>,      Primary },
    { L"sqrt",      1, unary<sqrt>,           Primary },
    { L"pow",       2, power,                 Primary },
    { L"fact",      1, realValued<factorial>, Primary },
    { L"factorial", 1, realValued<factorial>, Alias },
    { L"sin",       1, unary<sin>,            Primary },
    { L"cos",       1, unary<cos>,            Primary },
    { L"tan",       1, unary<tan>,            Primary },
    { L"tg",        1, unary<tan>,            Alias },
    { L"cot",       1, unary<cot>,            Primary },
    { L"ctg",       1, unary<cot>,            Alias },
    { L"asin",      1, unary<arcsin>,         Primary },
    { L"arcsin",    1, unary<arcsin>,         Alias },
    { L"acos",      1, unary<arccos>,         Primary },
    { L"arccos",    1, unary<arccos>,         Alias },
    { L"atan",      1, unary<arctan>,         Primary },
    { L"arctan",    1, unary<arctan>,         Alias },
    { L"atg",       1, unary<arctan>,         Alias },
    { L"arctg",     1, unary<arctan>,         Alias },
    { L"acot",      1, unary<arccot>,         Primary },
    { L"arccot",    1, unary<arccot>,         Alias },
    { L"actg",      1, unary<arccot>,         Alias },
    { L"arcctg",    1, unary<arccot>,         Alias },
    { L"sinh",      1, unary<sinh>,           Primary },
    { L"cosh",      1, unary<cosh>,           Primary },
    { L"tanh",      1, unary<tanh>,           Primary },
    { L"th",        1, unary<tanh>,           Alias },
    { L"coth",      1, unary<coth>,           Primary },
    { L"cth",       1, unary<coth>,           Alias },
    { L"asinh",     1, unary<arcsinh>,        Primary },
    { L"arcsinh",   1, unary<arcsinh>,        Alias },
    { L"acosh",     1, unary<arccosh>,        Primary },
    { L"arccosh",   1, unary<arccosh>,        Alias },
    { L"atanh",     1, unary<arctanh>,        Primary },
    { L"arctanh",   1, unary<arctanh>,        Alias },
    { L"ath",       1, unary<arctanh>,        Alias },
    { L"arcth",     1, unary<arctanh>,        Alias },
    { L"acoth",     1, unary<arccoth>,        Primary },
    { L"arccoth",   1, unary<arccoth>,        Alias },
    { L"acth",      1, unary<arccoth>,        Alias },
    { L"arccth",    1, unary<arccoth>,        Alias },
    { L"ln",        1, unary<ln>,             Primary },
    { L"log2",      1, unary<log2>,           Primary },
    { L"log10",     1, unary<log10>,          Primary },
    { L"exp",       1, unary<exp>,            Primary },
};
// clang-format on

} // namespace

const BuiltinFunction* findBuiltinFunction(const std::wstring& name, std::size_t arity)
{
    for (const BuiltinFunction& function : functionTable)
        if (function.arity == arity && name == function.name)
            return &function;
    return nullptr;
}

std::vector<std::wstring> builtinFunctionNames()
{
    std::vector<std::wstring> names;
    for (const BuiltinFunction& function : functionTable)
        if (!function.isAlias)
            names.emplace_back(function.name);
    return names;
}

} // namespace OrvaneEngine
