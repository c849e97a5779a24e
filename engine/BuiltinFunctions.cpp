/*
 * Maps each spelling of a function to the code that computes it. One constant table holds a row
 * per spelling; rows for the same function share one wrapper, and just the first of them carries a
 * meaning text. Lookup, listing and naming all read this table, which never changes, so pointers
 * and spans into it stay valid for the whole run. The wrappers bring functions of one or two
 * arguments, with complex or real results, to the single signature that the rows store.
 */
#include "BuiltinFunctions.h"

#include "ComplexFunctions.h"

namespace OrvaneEngine {

namespace {

using ComplexFunction = BigComplex (*)(const BigComplex&);
using RealValuedFunction = BigDecimal (*)(const BigComplex&);

// The wrapped function is a template argument, so each instance is a plain function whose address
// fits the `apply` column. The type ComplexFunction also picks the BigComplex overload where a
// name such as `sqrt` has several.
template <ComplexFunction function> BigComplex unary(std::span<const BigComplex> arguments)
{
    // There is no size check here: the caller must pass as many arguments as the row's arity says.
    return function(arguments[0]);
}

// Serves functions whose result is a BigDecimal, such as the modulus, by wrapping that result as a
// complex number.
template <RealValuedFunction function> BigComplex realValued(std::span<const BigComplex> arguments)
{
    return BigComplex(function(arguments[0]));
}

BigComplex power(std::span<const BigComplex> arguments)
{
    // The base comes first and the exponent second, so pow(2; 3) arrives as {2, 3} and gives 8.
    return pow(arguments[0], arguments[1]);
}

/// The meaning column of a further spelling: the first row of its function has it.
constexpr const char* Alias = nullptr;

// clang-format off
const BuiltinFunction functionTable[] = {
    { L"abs",       1, realValued<abs>,      "the modulus of x" },
    { L"sqr",       1, realValued<norm>,     "the squared modulus of x, re(x)^2 + im(x)^2" },
    { L"sqrt",      1, unary<sqrt>,          "the principal square root of x" },
    { L"pow",       2, power,                "x raised to the power y" },
    { L"fact",      1, realValued<factorial>, "the factorial of a non-negative integer x" },
    { L"factorial", 1, realValued<factorial>, Alias },
    { L"sin",       1, unary<sin>,           "the sine of x, in radians" },
    { L"cos",       1, unary<cos>,           "the cosine of x, in radians" },
    { L"tan",       1, unary<tan>,           "the tangent of x, in radians" },
    { L"tg",        1, unary<tan>,           Alias },
    { L"cot",       1, unary<cot>,           "the cotangent of x, in radians" },
    { L"ctg",       1, unary<cot>,           Alias },
    { L"asin",      1, unary<arcsin>,        "the inverse sine of x, in radians" },
    { L"arcsin",    1, unary<arcsin>,        Alias },
    { L"acos",      1, unary<arccos>,        "the inverse cosine of x, in radians" },
    { L"arccos",    1, unary<arccos>,        Alias },
    { L"atan",      1, unary<arctan>,        "the inverse tangent of x, in radians" },
    { L"arctan",    1, unary<arctan>,        Alias },
    { L"atg",       1, unary<arctan>,        Alias },
    { L"arctg",     1, unary<arctan>,        Alias },
    { L"acot",      1, unary<arccot>,        "the inverse cotangent of x, in radians" },
    { L"arccot",    1, unary<arccot>,        Alias },
    { L"actg",      1, unary<arccot>,        Alias },
    { L"arcctg",    1, unary<arccot>,        Alias },
    { L"sinh",      1, unary<sinh>,          "the hyperbolic sine of x" },
    { L"cosh",      1, unary<cosh>,          "the hyperbolic cosine of x" },
    { L"tanh",      1, unary<tanh>,          "the hyperbolic tangent of x" },
    { L"th",        1, unary<tanh>,          Alias },
    { L"coth",      1, unary<coth>,          "the hyperbolic cotangent of x" },
    { L"cth",       1, unary<coth>,          Alias },
    { L"asinh",     1, unary<arcsinh>,       "the inverse hyperbolic sine of x" },
    { L"arcsinh",   1, unary<arcsinh>,       Alias },
    { L"acosh",     1, unary<arccosh>,       "the inverse hyperbolic cosine of x" },
    { L"arccosh",   1, unary<arccosh>,       Alias },
    { L"atanh",     1, unary<arctanh>,       "the inverse hyperbolic tangent of x" },
    { L"arctanh",   1, unary<arctanh>,       Alias },
    { L"ath",       1, unary<arctanh>,       Alias },
    { L"arcth",     1, unary<arctanh>,       Alias },
    { L"acoth",     1, unary<arccoth>,       "the inverse hyperbolic cotangent of x" },
    { L"arccoth",   1, unary<arccoth>,       Alias },
    { L"acth",      1, unary<arccoth>,       Alias },
    { L"arccth",    1, unary<arccoth>,       Alias },
    { L"ln",        1, unary<ln>,            "the natural logarithm of x" },
    { L"log2",      1, unary<log2>,          "the base-2 logarithm of x" },
    { L"log10",     1, unary<log10>,         "the base-10 logarithm of x" },
    { L"exp",       1, unary<exp>,           "e raised to the power x" },
};
// clang-format on

} // namespace

// The scan covers alias rows too, so "tg" with one argument finds a row that runs the same wrapper
// as "tan".
const BuiltinFunction* findBuiltinFunction(const std::wstring& name, std::size_t arity)
{
    // Arity and name must both match, and case counts. "pow" with one argument gives nullptr just
    // as an unknown name does, so the result alone doesn't tell the two apart.
    for (const BuiltinFunction& function : functionTable)
        if (function.arity == arity && name == function.name)
            return &function;
    return nullptr;
}

std::span<const BuiltinFunction> builtinFunctions()
{
    return functionTable;
}

std::wstring BuiltinFunction::signature() const
{
    // The index is the arity, so rows may have 0 to 2 arguments; a function of three needs a
    // fourth entry here first.
    static const wchar_t* const parameterLists[] = { L"()", L"(x)", L"(x; y)" };
    return name + std::wstring(parameterLists[arity]);
}

std::vector<std::wstring> builtinFunctionNames()
{
    std::vector<std::wstring> names;
    // Dropping rows without a meaning leaves one name per function: "tan" stays and "tg" goes. A
    // further spelling given its own meaning text would be listed as a separate function.
    for (const BuiltinFunction& function : functionTable)
        if (!function.isAlias())
            names.emplace_back(function.name);
    return names;
}

} // namespace OrvaneEngine
