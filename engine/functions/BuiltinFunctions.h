#pragma once

#include "BigComplex.h"
#include "EngineExceptions.h"

#include <array>
#include <cstddef>
#include <limits>
#include <span>
#include <string>
#include <string_view>

namespace OrvaneEngine {

/// How many arguments a function takes, from fewest to most.
struct Arity {
    static constexpr std::size_t unbounded = std::numeric_limits<std::size_t>::max();

    std::size_t fewest;
    std::size_t most;

    bool admits(std::size_t count) const { return count >= fewest && count <= most; }
};

/// What every argument must be before the kernel sees it; anything else is
/// an invalid argument of the function. Integer and ExactReal arguments must
/// also be held exactly where that decides the answer: a rounded value at or
/// above 1E+136 has lost units, so mod(3^300; 3) cannot be known.
enum class Domain { Complex, Real, ExactReal, Integer };

/// One built-in function: a row of the function table.
struct BuiltinFunction {
    using Kernel = BigComplex (*)(std::span<const BigComplex> arguments);
    using AngleKernel = BigComplex (*)(const BigComplex& z);

    /// Its spellings; the first is the one the functions panel lists.
    std::array<std::wstring_view, 4> names;
    Arity arity;
    Domain domain;
    /// What it gives, in a few words about its arguments x and y.
    const char* meaning;
    /// The value, with the accuracy its declaration states.
    Kernel kernel;
    /// The value at an argument written in degrees, as sin(30°), computed
    /// from the degrees themselves so that it can be exact; null if none.
    AngleKernel inDegrees = nullptr;
    /// The value in degrees, for the functions whose value is an angle, which
    /// give it so while angles are in degrees; null for the others.
    AngleKernel givingDegrees = nullptr;
    /// The base, other than 10, that the line's result is shown in when a
    /// call of this function is the line's last operation: hex, oct and bin.
    int shownInRadix = 10;

    std::wstring_view name() const { return names[0]; }
    /// Every spelling, the first one first.
    std::span<const std::wstring_view> spellings() const;
    /// How a call is written, such as "pow(x; y)", "gcd(x; y; ...)" or "sum(x[; y; ...])".
    std::wstring signature(std::wstring_view spelling) const;
    std::wstring signature() const { return signature(name()); }
    /// The value at arguments of an admitted number. An argument outside the
    /// domain throws InvalidArgumentException, as the newer kernels do for
    /// one they refuse; the reason names the function called.
    /// A rounded integer beyond the precision throws InexactIntegerException
    /// where the domain asks for exact ones.
    BigComplex call(std::span<const BigComplex> arguments) const
    {
        for (const BigComplex& argument : arguments) {
            if (!admits(argument))
                throw InvalidArgumentException();
            if (needsExactIntegers() && argument.re.hasRoundedIntegerDigits())
                throw InexactIntegerException();
        }
        return kernel(arguments);
    }
    /// Whether an argument lies in the domain.
    bool admits(const BigComplex& argument) const
    {
        return domain == Domain::Complex
            || (argument.isReal() && (domain != Domain::Integer || argument.re.isInteger()));
    }
    bool needsExactIntegers() const
    {
        return domain == Domain::Integer || domain == Domain::ExactReal;
    }
};

/// Every row of the function table, the functions of the original language first.
std::span<const BuiltinFunction> builtinFunctions();

/// The built-in function with that exact spelling, or nullptr.
const BuiltinFunction* findBuiltinFunction(std::wstring_view name);

} // namespace OrvaneEngine
