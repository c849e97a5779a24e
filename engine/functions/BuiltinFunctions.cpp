/*
 * Holds the table of built-in functions that an expression can call, and finds a row by any of its
 * spellings. Each row joins names, arity, domain and meaning to a kernel, and small adapters bring
 * numeric routines of differing signatures to the one kernel shape, a span of complex arguments. A
 * caller finds its row with findBuiltinFunction, must have the argument count checked against the
 * arity, then uses BuiltinFunction::call, which tests the domain before the adapter indexes or
 * narrows the arguments. The table is constant, and the sorted index of spellings, built from it
 * on the first lookup, holds pointers into it.
 */
#include "BuiltinFunctions.h"

#include "ComplexFunctions.h"
#include "DecimalRounding.h"
#include "DecimalTrigonometry.h"
#include "EngineExceptions.h"
#include "FlooredDivision.h"
#include "IntegerFunctions.h"
#include "PowersAndLogarithms.h"
#include "RadixText.h"
#include "SpecialFunctions.h"
#include "StatisticsFunctions.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

namespace OrvaneEngine {

namespace {

// Both bounds are inclusive, so { 1, 1 } admits exactly one argument. The adapters index their
// arguments without checking, so a row's arity must match what its kernel reads.
constexpr Arity one { 1, 1 };
constexpr Arity two { 2, 2 };
// Kernels in rows of this arity must test arguments.size() before they read arguments[1], as
// zetaOf, lambertWOf, shownInBase and rounded do.
constexpr Arity oneOrTwo { 1, 2 };
// The upper bound is the largest std::size_t, so no count exceeds it; signature() also tests for
// this value to write an open-ended list.
constexpr Arity oneOrMore { 1, Arity::unbounded };
// The sample variance needs this lower bound: it divides by n - 1, which is 0 for a single value,
// whereas pvar divides by n and takes oneOrMore.
constexpr Arity twoOrMore { 2, Arity::unbounded };

using Arguments = std::span<const BigComplex>;
using ComplexFunction = BigComplex (*)(const BigComplex&);
using ComplexBinaryFunction = BigComplex (*)(const BigComplex&, const BigComplex&);
using RealValuedFunction = BigDecimal (*)(const BigComplex&);
using RealFunction = BigDecimal (*)(const BigDecimal&);
using RealBinaryFunction = BigDecimal (*)(const BigDecimal&, const BigDecimal&);
using RealListFunction = BigDecimal (*)(std::span<const BigDecimal>);

// Adapters from the kernels' own signatures to the table's. Each sees
// arguments of the number and the domain that its row admits.

template <ComplexFunction function> BigComplex unary(Arguments arguments)
{
    // The template parameter's pointer type selects the overload that takes a BigComplex where a
    // name such as sqrt has several. The call is bound at compile time, so each row gets a plain
    // function pointer with no state.
    return function(arguments[0]);
}

// For kernels that read the whole complex number but answer with a real one: abs(3+4i) is 5 and
// sqr(3+4i) is 3^2 + 4^2 = 25.
template <RealValuedFunction function> BigComplex realValued(Arguments arguments)
{
    // The rows that use this have Domain::Complex, so call() filters nothing out for them;
    // factorial receives even a fraction or a complex value and has to deal with it itself.
    return BigComplex(function(arguments[0]));
}

// For kernels that know only real numbers. The row must have a domain other than Complex, because
// that is what guarantees a real argument here.
template <RealFunction function> BigComplex real(Arguments arguments)
{
    // Only the real part is passed on. In a Domain::Complex row, floor of 2.7+3i would quietly
    // become 2 instead of being refused by call().
    return BigComplex(function(arguments[0].re));
}

// The two-argument form of real, under the same rule: the row's domain has to exclude complex
// values, since both imaginary parts are dropped.
template <RealBinaryFunction function> BigComplex realBinary(Arguments arguments)
{
    // The order of arguments is kept, which matters for mod, idiv, npr and the shifts. For mod(-7;
    // 3), floor(-7/3) is -3, so the result is -7 - 3*(-3) = 2, and idiv(-7; 3) is -3.
    return BigComplex(function(arguments[0].re, arguments[1].re));
}

// For real kernels over a list of any length. It makes no check of its own: either the row's
// domain or realStatistic must already have made sure that each argument is real.
template <RealListFunction function> BigComplex realList(Arguments arguments)
{
    // The kernels take a contiguous span of BigDecimal, but the real parts lie inside BigComplex
    // objects, so they have to be copied out first.
    std::vector<BigDecimal> values;
    // The final size is known, so one allocation is enough and no value is moved again while the
    // list grows.
    values.reserve(arguments.size());
    // The order of the arguments is preserved and duplicates are kept, which the statistics depend
    // on: median(1; 1; 4) is 1, not the mean of 1 and 4.
    for (const BigComplex& argument : arguments)
        values.push_back(argument.re);
    // The span passed here views the local vector, so a kernel may use it only during the call and
    // must return a value of its own.
    return BigComplex(function(values));
}

/// A statistic of real values, which refuses a complex one in words of its own.
template <RealListFunction function> BigComplex realStatistic(Arguments arguments)
{
    // The rows that use this are declared Domain::Complex on purpose: with Domain::Real, call()
    // would throw InvalidArgumentException first and this exception would never be reached. One
    // complex argument anywhere in the list is enough to refuse it, as in mean(1; 2+i).
    if (!std::ranges::all_of(arguments, &BigComplex::isReal))
        throw NonRealValueException();
    // Runs only after the check above, since realList would drop the imaginary parts without a
    // word.
    return realList<function>(arguments);
}

// For kernels that take two complex numbers and give one. Neither argument is narrowed, so any
// limit on them is for the kernel to enforce.
template <ComplexBinaryFunction function> BigComplex binary(Arguments arguments)
{
    // The first written argument stays the first: for polylog and the Bessel functions that is the
    // order, and the second is the point of evaluation.
    return function(arguments[0], arguments[1]);
}

/// zeta(s), or Hurwitz's zeta(s; a).
BigComplex zetaOf(Arguments arguments)
{
    // The count picks the overload, so arguments[1] is read only when it exists. The two-argument
    // form is the sum of (k + a)^-s over k >= 0, which for a = 1 is the plain zeta sum.
    return arguments.size() > 1 ? zeta(arguments[0], arguments[1]) : zeta(arguments[0]);
}

/// The principal branch of W, or branch k.
BigComplex lambertWOf(Arguments arguments)
{
    // A missing second argument becomes a default BigComplex, the branch number 0 that stands for
    // the principal branch, so lambertw(x) and lambertw(x; 0) take the same path.
    return lambertW(arguments[0], arguments.size() > 1 ? arguments[1] : BigComplex());
}

BigComplex power(Arguments arguments)
{
    // The base comes first and the exponent second, as the row's meaning states: pow(2; 10) is
    // 2^10 = 1024.
    return pow(arguments[0], arguments[1]);
}

BigComplex realPart(Arguments arguments)
{
    // Builds a new number from the real part alone, so re(3+4i) is 3 and counts as real for
    // whatever function receives it next.
    return BigComplex(arguments[0].re);
}

BigComplex imaginaryPart(Arguments arguments)
{
    // The imaginary part is returned as a real number, without the factor i: im(3+4i) is 4, not
    // 4i.
    return BigComplex(arguments[0].im);
}

BigComplex conjugate(Arguments arguments)
{
    // Only the sign of the imaginary part changes, so 3+4i becomes 3-4i and a real argument keeps
    // its value.
    return BigComplex(arguments[0].re, -arguments[0].im);
}

// Has the shape of an AngleKernel, one number instead of a span, because it fills the
// givingDegrees column of arg. BuiltinFunction::call runs only the kernel column, so nothing there
// checks the domain for this function; the row's domain is Complex, which admits every number
// anyway.
BigComplex argInDegrees(const BigComplex& z)
{
    // Takes the angle from argDegrees instead of converting the result of arg, so no radian value
    // is rounded on the way.
    return BigComplex(argDegrees(z));
}

/// x itself, to be shown in another base; in two's complement where a width
/// in bits follows, which x must fit.
BigComplex shownInBase(Arguments arguments)
{
    // The width is used for this check and nothing else here. Both arguments are known to be real,
    // since the rows of hex, oct and bin have Domain::ExactReal, but that domain does not demand
    // integers, so a fractional width still gets as far as bitWidth.
    if (arguments.size() > 1)
        checkFitsInBits(arguments[0].re, bitWidth(arguments[1].re));
    // The value itself does not change: hex(255) is still the number 255 in further arithmetic.
    // The base is taken from shownInRadix in the function's row, which is why hex, oct and bin can
    // share this kernel.
    return arguments[0];
}

/// round(x) to an integer, round(x; n) to n places.
BigComplex rounded(Arguments arguments)
{
    // Without a second argument the default BigDecimal stands for 0 places, which rounds to an
    // integer. Domain::Real does not require a whole number of places, so a fractional one is
    // passed on to roundToPlaces.
    const BigDecimal places = arguments.size() > 1 ? arguments[1].re : BigDecimal();
    // Ties go away from zero, so round(2.5) is 3, round(-2.5) is -3 and round(0.125; 2) is 0.13.
    return BigComplex(roundToPlaces(arguments[0].re, places));
}

// The radicand may be complex but the degree may not, a mix that the single domain of a row cannot
// express. The row therefore admits complex values and the degree is checked here.
BigComplex nthRoot(Arguments arguments)
{
    // Without this test the next step would drop the imaginary part, and root(8; 3+i) would be
    // answered as root(8; 3). The exception is the same one that call() throws for an argument
    // outside the domain.
    if (!arguments[1].isReal())
        throw InvalidArgumentException();
    // The radicand comes first and the degree second, so root(8; 3) is 2.
    return root(arguments[0], arguments[1].re);
}

BigComplex logarithmToBase(Arguments arguments)
{
    // The base comes first, in the order in which the call is written: log(2; 8) is 3, while
    // log(8; 2) is 1/3.
    return logarithm(arguments[0], arguments[1]);
}

// Filled before any code runs (constinit), since the index of spellings below
// may be built from another file's static initializer.
// clang-format off
constinit const BuiltinFunction functionTable[] = {
    // names                                   arity      domain           meaning                                              kernel                         in degrees   giving degrees    radix
    { { L"abs" },                              one,       Domain::Complex, "the modulus of x",                                  realValued<abs> },
    { { L"sqr" },                              one,       Domain::Complex, "the squared modulus of x, re(x)^2 + im(x)^2",       realValued<norm> },
    { { L"sqrt" },                             one,       Domain::Complex, "the principal square root of x",                    unary<sqrt> },
    { { L"pow" },                              two,       Domain::Complex, "x raised to the power y",                           power },
    { { L"fact", L"factorial" },               one,       Domain::Complex, "the factorial of a non-negative integer x",         realValued<factorial> },
    { { L"sin" },                              one,       Domain::Complex, "the sine of x radians; of x degrees in degree mode",                         unary<sin>,                    sinDegrees },
    { { L"cos" },                              one,       Domain::Complex, "the cosine of x radians; of x degrees in degree mode",                       unary<cos>,                    cosDegrees },
    { { L"tan", L"tg" },                       one,       Domain::Complex, "the tangent of x radians; of x degrees in degree mode",                      unary<tan>,                    tanDegrees },
    { { L"cot", L"ctg" },                      one,       Domain::Complex, "the cotangent of x radians; of x degrees in degree mode",                    unary<cot>,                    cotDegrees },
    { { L"asin", L"arcsin" },                  one,       Domain::Complex, "the inverse sine of x, in radians; in degrees in degree mode",                 unary<arcsin>,                 nullptr,     arcsinDegrees },
    { { L"acos", L"arccos" },                  one,       Domain::Complex, "the inverse cosine of x, in radians; in degrees in degree mode",               unary<arccos>,                 nullptr,     arccosDegrees },
    { { L"atan", L"arctan", L"atg", L"arctg" }, one,      Domain::Complex, "the inverse tangent of x, in radians; in degrees in degree mode",              unary<arctan>,                 nullptr,     arctanDegrees },
    { { L"acot", L"arccot", L"actg", L"arcctg" }, one,    Domain::Complex, "the inverse cotangent of x, in radians; in degrees in degree mode",            unary<arccot>,                 nullptr,     arccotDegrees },
    { { L"sinh" },                             one,       Domain::Complex, "the hyperbolic sine of x",                          unary<sinh> },
    { { L"cosh" },                             one,       Domain::Complex, "the hyperbolic cosine of x",                        unary<cosh> },
    { { L"tanh", L"th" },                      one,       Domain::Complex, "the hyperbolic tangent of x",                       unary<tanh> },
    { { L"coth", L"cth" },                     one,       Domain::Complex, "the hyperbolic cotangent of x",                     unary<coth> },
    { { L"asinh", L"arcsinh" },                one,       Domain::Complex, "the inverse hyperbolic sine of x",                  unary<arcsinh> },
    { { L"acosh", L"arccosh" },                one,       Domain::Complex, "the inverse hyperbolic cosine of x",                unary<arccosh> },
    { { L"atanh", L"arctanh", L"ath", L"arcth" }, one,    Domain::Complex, "the inverse hyperbolic tangent of x",               unary<arctanh> },
    { { L"acoth", L"arccoth", L"acth", L"arccth" }, one,  Domain::Complex, "the inverse hyperbolic cotangent of x",             unary<arccoth> },
    { { L"ln" },                               one,       Domain::Complex, "the natural logarithm of x",                        unary<ln> },
    { { L"log2" },                             one,       Domain::Complex, "the base-2 logarithm of x",                         unary<log2> },
    { { L"log10" },                            one,       Domain::Complex, "the base-10 logarithm of x",                        unary<log10> },
    { { L"exp" },                              one,       Domain::Complex, "e raised to the power x",                           unary<exp> },
    { { L"re" },                               one,       Domain::Complex, "the real part of x",                                realPart },
    { { L"im" },                               one,       Domain::Complex, "the imaginary part of x",                           imaginaryPart },
    { { L"conj" },                             one,       Domain::Complex, "the complex conjugate of x",                        conjugate },
    { { L"arg" },                              one,       Domain::Complex, "the argument of x, in (-pi, pi], or (-180, 180] in degree mode; 0 for x = 0", realValued<arg>, nullptr, argInDegrees },
    { { L"floor" },                            one,       Domain::Real,    "the largest integer not above x",                   real<floor> },
    { { L"ceil" },                             one,       Domain::Real,    "the smallest integer not below x",                  real<ceil> },
    { { L"trunc" },                            one,       Domain::Real,    "x without its fractional digits",                   real<trunc> },
    { { L"round" },                            oneOrTwo,  Domain::Real,    "x rounded to y decimal places, or to an integer, ties away from zero", rounded },
    { { L"frac" },                             one,       Domain::Real,    "the fractional part of x, x - trunc(x)",            real<frac> },
    { { L"sign", L"sgn" },                     one,       Domain::Real,    "the sign of x: -1, 0 or 1",                         real<sign> },
    { { L"mod" },                              two,       Domain::ExactReal,"x modulo y, x - y floor(x/y), with the sign of y",  realBinary<modulo> },
    { { L"idiv" },                             two,       Domain::ExactReal,"the integer quotient floor(x/y)",                   realBinary<flooredQuotient> },
    { { L"gcd" },                              twoOrMore, Domain::Integer, "the greatest common divisor of integers x, y, ...", realList<greatestCommonDivisor> },
    { { L"lcm" },                              twoOrMore, Domain::Integer, "the least common multiple of integers x, y, ...",   realList<leastCommonMultiple> },
    { { L"ncr" },                              two,       Domain::Integer, "the number of ways to choose y of x things",        realBinary<binomial> },
    { { L"npr" },                              two,       Domain::Integer, "the number of ways to arrange y of x things",       realBinary<permutations> },
    { { L"min" },                              twoOrMore, Domain::Real,    "the least of x, y, ...",                            realList<minimum> },
    { { L"max" },                              twoOrMore, Domain::Real,    "the greatest of x, y, ...",                         realList<maximum> },
    { { L"sum" },                              oneOrMore, Domain::Complex, "the sum of x, y, ...",                              sumOf },
    { { L"product" },                          oneOrMore, Domain::Complex, "the product of x, y, ...",                          productOf },
    { { L"mean", L"avg" },                     oneOrMore, Domain::Complex, "the arithmetic mean of x, y, ...",                  realStatistic<arithmeticMean> },
    { { L"median" },                           oneOrMore, Domain::Complex, "the middle value of x, y, ..., or the mean of the middle two", realStatistic<median> },
    { { L"var" },                              twoOrMore, Domain::Complex, "the sample variance of x, y, ..., over n - 1",  realStatistic<sampleVariance> },
    { { L"stdev" },                            twoOrMore, Domain::Complex, "the sample standard deviation of x, y, ..., sqrt(var)",    realStatistic<sampleStandardDeviation> },
    { { L"pvar" },                             oneOrMore, Domain::Complex, "the population variance of x, y, ..., over n", realStatistic<populationVariance> },
    { { L"pstdev" },                           oneOrMore, Domain::Complex, "the population standard deviation of x, y, ..., sqrt(pvar)", realStatistic<populationStandardDeviation> },
    { { L"geomean" },                          oneOrMore, Domain::Complex, "the geometric mean of x, y, ... >= 0",              realStatistic<geometricMean> },
    { { L"harmean" },                          oneOrMore, Domain::Complex, "the harmonic mean of x, y, ... > 0",                realStatistic<harmonicMean> },
    { { L"cbrt" },                             one,       Domain::Complex, "the cube root of x, real for a real x",             unary<cubeRoot> },
    { { L"root" },                             two,       Domain::Complex, "the y-th root of x, real for a real x",             nthRoot },
    { { L"log" },                              two,       Domain::Complex, "the logarithm of y to the base x",                  logarithmToBase },
    { { L"gamma" },                            one,       Domain::Complex, "the gamma function of x",                           unary<gamma> },
    { { L"lngamma" },                          one,       Domain::Complex, "the principal log-gamma of x, analytic off the negative real axis", unary<lnGamma> },
    { { L"digamma", L"psi" },                  one,       Domain::Complex, "the digamma function of x, gamma'(x)/gamma(x)",    unary<digamma> },
    { { L"beta" },                             two,       Domain::Complex, "the beta function, gamma(x) gamma(y) / gamma(x + y)", binary<beta> },
    { { L"gammainc" },                         two,       Domain::Complex, "the upper incomplete gamma function of x at y, the integral of t^(x-1) e^-t from y to infinity", binary<upperGamma> },
    { { L"erf" },                              one,       Domain::Complex, "the error function of x",                           unary<erf> },
    { { L"erfc" },                             one,       Domain::Complex, "the complementary error function of x, 1 - erf(x)", unary<erfc> },
    { { L"erfi" },                             one,       Domain::Complex, "the imaginary error function of x, -i erf(i x)",    unary<erfi> },
    { { L"zeta" },                             oneOrTwo,  Domain::Complex, "the Riemann zeta function of x; with y, the Hurwitz zeta function, the sum of (k + y)^-x over k >= 0", zetaOf },
    { { L"polylog" },                          two,       Domain::Complex, "the polylogarithm of order x at y, the sum of y^k / k^x over k >= 1", binary<polylog> },
    { { L"besselj" },                          two,       Domain::Complex, "the Bessel function of the first kind of order x at y", binary<besselJ> },
    { { L"bessely" },                          two,       Domain::Complex, "the Bessel function of the second kind of order x at y", binary<besselY> },
    { { L"besseli" },                          two,       Domain::Complex, "the modified Bessel function of the first kind of order x at y", binary<besselI> },
    { { L"besselk" },                          two,       Domain::Complex, "the modified Bessel function of the second kind of order x at y", binary<besselK> },
    { { L"airyai" },                           one,       Domain::Complex, "the Airy function Ai of x",                         unary<airyAi> },
    { { L"airybi" },                           one,       Domain::Complex, "the Airy function Bi of x",                         unary<airyBi> },
    { { L"lambertw" },                         oneOrTwo,  Domain::Complex, "the Lambert W function of x, w with w e^w = x: the principal branch, or branch y", lambertWOf },
    { { L"agm" },                              two,       Domain::Complex, "the arithmetic-geometric mean of x and y",          binary<agm> },
    { { L"ellipk" },                           one,       Domain::Complex, "the complete elliptic integral of the first kind, of the parameter m = k^2 = x", unary<ellipticK> },
    { { L"ellipe" },                           one,       Domain::Complex, "the complete elliptic integral of the second kind, of the parameter m = k^2 = x", unary<ellipticE> },
    { { L"ei" },                               one,       Domain::Complex, "the exponential integral Ei(x)",                    unary<ei> },
    { { L"e1" },                               one,       Domain::Complex, "the exponential integral E1(x), the integral of e^-t / t from x to infinity", unary<e1> },
    { { L"li" },                               one,       Domain::Complex, "the logarithmic integral of x, from 0: li(2) = 1.0451...", unary<li> },
    { { L"si" },                               one,       Domain::Complex, "the sine integral of x",                            unary<si> },
    { { L"ci" },                               one,       Domain::Complex, "the cosine integral of x",                          unary<ci> },
    { { L"shi" },                              one,       Domain::Complex, "the hyperbolic sine integral of x",                 unary<shi> },
    { { L"chi" },                              one,       Domain::Complex, "the hyperbolic cosine integral of x",               unary<chi> },
    { { L"deg" },                              one,       Domain::Real,    "x radians in degrees",                              real<toDegrees> },
    { { L"rad" },                              one,       Domain::Real,    "x degrees in radians",                              real<toRadians> },
    { { L"and" },                              twoOrMore, Domain::Integer, "the bitwise and of integers x, y, ..., in two's complement", realList<bitwiseAnd> },
    { { L"or" },                               twoOrMore, Domain::Integer, "the bitwise or of integers x, y, ..., in two's complement", realList<bitwiseOr> },
    { { L"xor" },                              twoOrMore, Domain::Integer, "the bitwise exclusive or of integers x, y, ...",    realList<bitwiseXor> },
    { { L"not" },                              one,       Domain::Integer, "the bitwise complement of the integer x, -x-1",    real<bitwiseNot> },
    { { L"shl" },                              two,       Domain::Integer, "the integer x shifted left by y bits, x 2^y",      realBinary<shiftLeft> },
    { { L"shr" },                              two,       Domain::Integer, "the integer x shifted right by y bits, floor(x/2^y)", realBinary<shiftRight> },
    { { L"hex" },                              oneOrTwo,  Domain::ExactReal,"x shown in hexadecimal, in two's complement in y bits if given", shownInBase, nullptr,  nullptr,     16 },
    { { L"oct" },                              oneOrTwo,  Domain::ExactReal,"x shown in octal, in two's complement in y bits if given", shownInBase,   nullptr,     nullptr,     8 },
    { { L"bin" },                              oneOrTwo,  Domain::ExactReal,"x shown in binary, in two's complement in y bits if given", shownInBase,  nullptr,     nullptr,     2 },
};
// clang-format on

} // namespace

// The result views the names array inside this object and copies nothing, so it must not outlive
// the object. For rows of the function table that is no limit, as they last as long as the
// program.
std::span<const std::wstring_view> BuiltinFunction::spellings() const
{
    // Slots that a row leaves out are empty views, so the first empty one marks the end. The row
    // of tan fills two of its four slots and yields two spellings; the row of atan fills all four,
    // the search reaches names.end(), and all four are returned. Names must therefore fill the
    // slots from the front without a gap.
    const auto end = std::find(names.begin(), names.end(), std::wstring_view());
    return { names.begin(), end };
}

namespace {

/// The k-th parameter's name (from 0): x, y, z, w, then x5, x6 and on.
std::wstring parameterName(std::size_t k)
{
    // The array length sets where numbering starts, through std::size below, so a further letter
    // could be added here without another change.
    static const wchar_t* const names[] = { L"x", L"y", L"z", L"w" };
    // The index counts from 0 but the numbered names count from 1: k = 3 gives w, and k = 4 gives
    // x5.
    return k < std::size(names) ? names[k] : L"x" + std::to_wstring(k + 1);
}

} // namespace

// Builds the text from the arity alone, so it follows a change of the row's arity by itself. The
// spelling is taken as given and not checked against the names, which lets an alias be shown as it
// was typed.
std::wstring BuiltinFunction::signature(std::wstring_view spelling) const
{
    std::wstring text(spelling);
    // This case must return before the loop below, which would otherwise run up to the largest
    // std::size_t. With fewest = 1, sum gives "sum(x[; y; ...])"; with fewest = 2, gcd gives
    // "gcd(x; y; ...)".
    if (arity.most == Arity::unbounded)
        return text + (arity.fewest < 2 ? L"(x[; y; ...])" : L"(x; y; ...)");
    // Any arity has its list, the optional parameters in brackets: (x[; y]).
    text += L'(';
    // For round, with the arity { 1, 2 }, k = 0 adds "x" and k = 1 adds "[; y]", which makes
    // "round(x[; y])".
    for (std::size_t k = 0; k < arity.most; ++k) {
        // The separator belongs to the parameter that follows it, so it falls inside the brackets
        // of an optional one and disappears together with it.
        const std::wstring parameter = (k > 0 ? L"; " : L"") + parameterName(k);
        // Positions below fewest are required and stand bare; those from fewest up to most are
        // optional, and each gets its own pair of brackets.
        text += k < arity.fewest ? parameter : L"[" + parameter + L"]";
    }
    return text + L')';
}

// The span views the static table itself, so it stays valid for the whole run, and the addresses
// of its rows are the same ones that findBuiltinFunction returns. The order is that of the table,
// not alphabetical.
std::span<const BuiltinFunction> builtinFunctions()
{
    return functionTable;
}

namespace {

using Spelling = std::pair<std::wstring_view, const BuiltinFunction*>;

/// Every spelling of every function, in order, for a binary search: a
/// line's every call looks its name up here.
std::vector<Spelling> sortedSpellings()
{
    // Neither half of an entry owns anything: the view refers to a string literal and the pointer
    // to a row of the static table, so both stay valid as long as the index does.
    std::vector<Spelling> spellings;
    for (const BuiltinFunction& function : functionTable)
        for (std::wstring_view spelling : function.spellings())
            spellings.emplace_back(spelling, &function);
    // Pairs compare by spelling first and by row address second. The search relies on the spelling
    // order; if two rows shared a spelling, the lookup would find just the earlier row, so a new
    // row needs spellings that no other row has.
    std::ranges::sort(spellings);
    return spellings;
}

} // namespace

// The match is exact and respects case, so "Sin" does not find sin. An empty name gives nullptr as
// well, because spellings() leaves out the empty slots and the index has no such entry.
const BuiltinFunction* findBuiltinFunction(std::wstring_view name)
{
    // Built once, then only read, so threads may share it.
    static const std::vector<Spelling> spellings = sortedSpellings();
    // The projection compares only the spelling of each entry with the name, so no dummy row
    // pointer is needed to form a search key.
    const auto found = std::ranges::lower_bound(spellings, name, {}, &Spelling::first);
    // lower_bound gives the first spelling not less than the name, which need not be equal to it:
    // "ab" lands on "abs" and must be rejected. A name after the last spelling, such as "zz",
    // gives end(), so that test has to come before found is dereferenced.
    return found != spellings.end() && found->first == name ? found->second : nullptr;
}

} // namespace OrvaneEngine
