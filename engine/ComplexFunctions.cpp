/*
 * Computes elementary functions of complex numbers on top of the decimal ones. Everything rests on
 * exp and ln, which split a number into real and imaginary parts or into modulus and argument; pow
 * combines the two, sqrt is a power of one half, and the circular and hyperbolic functions and
 * their inverses are closed formulas over these. Many functions first test for a real argument and
 * hand it to the decimal overload, which keeps the imaginary part of the result at zero. Errors
 * are thrown as engine exceptions.
 */
#include "ComplexFunctions.h"

#include "DecimalFunctions.h"
#include "DecimalTrigonometry.h"
#include "EngineExceptions.h"

namespace OrvaneEngine {

namespace {

const BigComplex one(BigDecimal(1u));
const BigComplex two(BigDecimal(2u));

/// True for a real z with -1 <= z <= 1, where the decimal inverse sine and cosine apply.
bool isRealUnitInterval(const BigComplex& z)
{
    return z.isReal() && abs(z.re).compare(BigDecimal(1u)) <= 0;
}

/// sqrt(z^2 - 1), shared by the inverse sine and cosine.
BigComplex rootOfSquareLessOne(const BigComplex& z)
{
    return sqrt(z * z - one);
}

/// Throws Exception when the denominator is exactly zero, else divides.
template <typename Exception>
BigComplex checkedQuotient(
    const BigComplex& denominator, BigComplex (*numerator)(const BigComplex&), const BigComplex& z)
{
    // The denominator is computed by the caller and tested first, so the numerator isn't evaluated
    // at a pole.
    if (denominator.isZero())
        throw Exception();
    return numerator(z) / denominator;
}

} // namespace

BigDecimal norm(const BigComplex& z)
{
    return z.re * z.re + z.im * z.im;
}

BigDecimal abs(const BigComplex& z)
{
    // Takes the decimal sqrt, because norm returns a BigDecimal: 3+4i has norm 25 and modulus 5.
    return sqrt(norm(z));
}

BigDecimal arg(const BigComplex& z)
{
    // The second test keeps a zero whose sign is set from getting the argument pi.
    if (z.isReal())
        return z.re.isNegative() && !z.re.isZero() ? pi : BigDecimal();
    // arccos covers only [0, pi], so the sign of the imaginary part picks the half plane: -1-i
    // gives 3pi/4 first, then -3pi/4.
    const BigDecimal angle = arccos(z.re / abs(z));
    return z.im.isNegative() ? -angle : angle;
}

BigDecimal factorial(const BigComplex& z)
{
    if (!z.isReal())
        throw InvalidFactorialArgumentException();
    return factorial(z.re);
}

BigComplex exp(const BigComplex& z)
{
    if (z.isReal())
        return exp(z.re);
    return BigComplex(exp(z.re)) * BigComplex(cos(z.im), sin(z.im));
}

BigComplex ln(const BigComplex& z)
{
    // Zero takes this path as well, so that the decimal ln throws its exception. Negative reals go
    // on to the formula: ln(-1) is 0 + i*pi.
    if (z.isReal() && z.re.compare(BigDecimal()) >= 0)
        return ln(z.re);
    return BigComplex(ln(sqrt(norm(z))), arg(z));
}

// The logarithms of the bases are the same every time and as dear as any
// other logarithm, so each is taken once, on first use.

BigComplex log2(const BigComplex& z)
{
    static const BigComplex lnTwo = ln(two);
    return ln(z) / lnTwo;
}

BigComplex log10(const BigComplex& z)
{
    static const BigComplex lnTen = ln(BigComplex(BigDecimal(10u)));
    return ln(z) / lnTen;
}

BigComplex pow(const BigComplex& z, const BigComplex& w)
{
    const BigDecimal zero;
    // 0^0 is caught here and gets its value 1 from the decimal pow, so the zero test below must
    // come after this one.
    if (z.isReal() && w.isReal() && z.re.compare(zero) >= 0 && w.re.compare(zero) >= 0)
        return pow(z.re, w.re);
    if (z.isZero()) {
        // 0^w is 0 only when Re w > 0; otherwise it is as undefined as 1/0.
        if (w.re.compare(zero) > 0)
            return BigComplex();
        throw InvalidPowArgumentException();
    }
    // A negative real base ends here too and gives the principal value: (-1)^0.5 is exp(0.5 *
    // i*pi), which is i up to rounding.
    return exp(w * ln(z));
}

BigComplex sqrt(const BigComplex& z)
{
    static const BigComplex half(BigDecimal("0.5"));
    // There is no endless recursion through pow and ln, since ln takes the decimal sqrt of the
    // norm.
    return pow(z, half);
}

BigComplex sin(const BigComplex& z)
{
    if (z.isReal())
        return sin(z.re);
    return (exp(imaginaryOne * z) - exp((-imaginaryOne) * z)) / (two * imaginaryOne);
}

BigComplex cos(const BigComplex& z)
{
    if (z.isReal())
        return cos(z.re);
    return (exp(imaginaryOne * z) + exp((-imaginaryOne) * z)) / two;
}

BigComplex tan(const BigComplex& z)
{
    return checkedQuotient<InvalidTanArgumentException>(cos(z), sin, z);
}

BigComplex cot(const BigComplex& z)
{
    return checkedQuotient<InvalidCotArgumentException>(sin(z), cos, z);
}

BigComplex arcsin(const BigComplex& z)
{
    if (isRealUnitInterval(z))
        return arcsin(z.re);
    // For z = 2 this is -i * ln(0.268i), about 1.571 - (-1.317)i; arccos gives about -1.317i, and
    // the two add up to pi/2.
    return (-imaginaryOne) * ln(imaginaryOne * (z - rootOfSquareLessOne(z)));
}

BigComplex arccos(const BigComplex& z)
{
    if (isRealUnitInterval(z))
        return arccos(z.re);
    return (-imaginaryOne) * ln(z + rootOfSquareLessOne(z));
}

BigComplex arctan(const BigComplex& z)
{
    if (z.isReal())
        return arctan(z.re);
    return (imaginaryOne / two) * ln((imaginaryOne + z) / (imaginaryOne - z));
}

BigComplex arccot(const BigComplex& z)
{
    // Subtracting from pi/2 avoids 1/z, so zero needs no special case, and real results run from 0
    // to pi: arccot(-1) is 3pi/4.
    return (-arctan(z)) + BigComplex(pi / BigDecimal(2u));
}

BigComplex sinh(const BigComplex& z)
{
    return (exp(z) - exp(-z)) / two;
}

BigComplex cosh(const BigComplex& z)
{
    return (exp(z) + exp(-z)) / two;
}

BigComplex tanh(const BigComplex& z)
{
    return checkedQuotient<InvalidTanhArgumentException>(cosh(z), sinh, z);
}

BigComplex coth(const BigComplex& z)
{
    // At z = 0 both exponentials in sinh are 1, the denominator is exactly zero and the exception
    // is thrown.
    return checkedQuotient<InvalidCothArgumentException>(sinh(z), cosh, z);
}

BigComplex arcsinh(const BigComplex& z)
{
    return ln(z + sqrt(z * z + one));
}

BigComplex arccosh(const BigComplex& z)
{
    return ln(z + sqrt(z * z - one));
}

BigComplex arctanh(const BigComplex& z)
{
    // Real z beyond 1 in magnitude make the quotient negative, so the result turns complex: for z
    // = 2 it is ln(-3) / 2, about 0.549 + 1.571i.
    return ln((z + one) / ((-z) + one)) / two;
}

BigComplex arccoth(const BigComplex& z)
{
    return ln((z + one) / (z - one)) / two;
}

} // namespace OrvaneEngine
