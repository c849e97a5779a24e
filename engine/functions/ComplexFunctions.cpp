#include "ComplexFunctions.h"

#include "ComplexBallFunctions.h"
#include "Constants.h"
#include "DecimalTrigonometry.h"
#include "EngineExceptions.h"
#include "ExactIntegers.h"
#include "FlooredDivision.h"
#include "PowersAndLogarithms.h"
#include "RadixText.h"
#include "RealBallFunctions.h"
#include "SpecialFunctions.h"
#include "StopFlag.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>
#include <optional>

namespace OrvaneEngine {

namespace {

using namespace Balls;

/// The exponent as a machine integer where it is a real integer small enough
/// for an integer power; nothing otherwise.
std::optional<long> smallIntegerExponent(const BigComplex& w)
{
    static const BigDecimal limit(std::numeric_limits<unsigned int>::max());
    if (!w.isReal() || !w.re.isInteger() || abs(w.re).compare(limit) > 0)
        return std::nullopt;
    const long magnitude = static_cast<long>(abs(w.re).toUnsignedInt());
    return w.re.isNegative() ? -magnitude : magnitude;
}

/// The most digits an exact power (z^n with n digits' worth of each part's
/// coefficient) may have: beyond, the ball of z^n is rounded instead.
constexpr std::size_t largestExactPowerDigits = 200000;

using GaussianInteger = std::array<Integer, 2>;

/// a = a b in the Gaussian integers.
void multiply(GaussianInteger& a, const GaussianInteger& b)
{
    Integer re;
    Integer im;
    mpz_mul(re, a[0], b[0]);
    mpz_submul(re, a[1], b[1]);
    mpz_mul(im, a[0], b[1]);
    mpz_addmul(im, a[1], b[0]);
    mpz_swap(a[0], re);
    mpz_swap(a[1], im);
}

/// a = a^2 in the Gaussian integers.
void square(GaussianInteger& a)
{
    Integer re;
    mpz_mul(re, a[0], a[0]);
    mpz_submul(re, a[1], a[1]);
    mpz_mul(a[1], a[0], a[1]);
    mpz_mul_2exp(a[1], a[1], 1);
    mpz_swap(a[0], re);
}

/// z^n formed exactly and each part rounded once, where the exact power is
/// short enough to form: so a part whose exact value is zero, as in
/// (0.1+0.1i)^2, is exactly zero, which no ball of a rounded z can show.
std::optional<BigComplex> exactIntegerPower(const BigComplex& z, long n)
{
    GaussianInteger base;
    const long scale = setOnCommonScale(base[0], base[1], z.re, z.im);
    unsigned long count = static_cast<unsigned long>(std::labs(n));
    const std::size_t digits
        = std::max(mpz_sizeinbase(base[0], 10), mpz_sizeinbase(base[1], 10));
    if (digits * count > largestExactPowerDigits)
        return std::nullopt;
    const long exponent = scale * static_cast<long>(count);
    GaussianInteger power;
    mpz_set_ui(power[0], 1);
    for (; count > 0; count >>= 1) {
        throwIfStopped();
        if (count & 1)
            multiply(power, base);
        if (count > 1)
            square(base);
    }
    const std::array sources { z.re, z.im };
    if (n > 0)
        return BigComplex(toDecimal(power[0], exponent).inheritingRounding(sources),
            toDecimal(power[1], exponent).inheritingRounding(sources));
    // 1/(a + bi) = (a - bi)/(a^2 + b^2).
    Integer norm;
    mpz_mul(norm, power[0], power[0]);
    mpz_addmul(norm, power[1], power[1]);
    mpz_neg(power[1], power[1]);
    return BigComplex(quotientToDecimal(power[0], norm, -exponent).inheritingRounding(sources),
        quotientToDecimal(power[1], norm, -exponent).inheritingRounding(sources));
}

/// The most digits the parts' coefficients on their common scale may have
/// for |z| to be formed exactly: beyond, the parts lie so far apart that the
/// ball of the modulus is the quicker way.
constexpr std::size_t largestExactModulusDigits = 1000;

/// |z| = sqrt(a^2 + b^2) of the exact sum of squares, rounded once, and
/// exact where the root is: |3E+200+4E+200i| is exactly 5E+200.
std::optional<BigDecimal> exactModulus(const BigComplex& z)
{
    Integer a;
    Integer b;
    const long scale = setOnCommonScale(a, b, z.re, z.im);
    if (std::max(mpz_sizeinbase(a, 10), mpz_sizeinbase(b, 10)) > largestExactModulusDigits)
        return std::nullopt;
    Integer norm;
    Integer one;
    mpz_mul(norm, a, a);
    mpz_addmul(norm, b, b);
    mpz_set_ui(one, 1);
    return rootToDecimal(norm, one, 2 * scale, 2).inheritingRounding(std::array { z.re, z.im });
}

/// z^n for a non-zero z, each part the correct rounding of the exact power.
BigComplex integerPower(const BigComplex& z, long n)
{
    if (std::optional<BigComplex> exact = exactIntegerPower(z, n))
        return *exact;
    return evaluateIntegerPower(z, n);
}

/// f of z degrees: a real z takes the real function in degrees, exact at
/// the angles with rational values; a complex one has its real part reduced
/// modulo 360 first, exactly.
BigComplex inDegreesOnDomain(
    BigDecimal (*real)(const BigDecimal&), ComplexFunction complex, const BigComplex& z)
{
    if (z.isReal())
        return real(z.re);
    return evaluate(complex, BigComplex(reducedDegrees(z.re), z.im));
}

/// True for a real z >= 0, a negative zero included.
bool isNonNegativeReal(const BigComplex& z)
{
    return z.isReal() && z.re.compare(BigDecimal()) >= 0;
}

/// True for a real z with -1 <= z <= 1.
bool isRealUnitInterval(const BigComplex& z)
{
    return z.isReal() && abs(z.re).compare(BigDecimal(1u)) <= 0;
}

/// The real kernel for a real argument inside the real domain, the complex one otherwise.
BigComplex evaluateOnDomain(
    bool realDomain, RealFunction real, ComplexFunction complex, const BigComplex& z)
{
    if (realDomain)
        return evaluate(real, z.re);
    return evaluate(complex, z);
}

/// Throws at the points where the formulas of the inverse tangents divide by
/// zero (z = one) or take the logarithm of zero (z = -one), naming the
/// function the user called.
template <typename PoleException>
void checkLogarithmicPoles(const BigComplex& z, const BigComplex& one)
{
    if ((z - one).isZero() || (z + one).isZero())
        throw PoleException();
}

const BigComplex realOne(BigDecimal(1u));

} // namespace

BigDecimal norm(const BigComplex& z)
{
    return z.re * z.re + z.im * z.im;
}

BigDecimal abs(const BigComplex& z)
{
    // On an axis the modulus is a part's magnitude, exact and marked as the part is.
    if (z.isReal())
        return abs(z.re);
    if (z.re.isZero())
        return abs(z.im);
    if (std::optional<BigDecimal> exact = exactModulus(z))
        return *exact;
    return evaluate(modulus, z);
}

BigDecimal arg(const BigComplex& z)
{
    if (z.isZero())
        return BigDecimal();
    return evaluate(angle, z);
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
    checkReducible(z.im);
    return evaluate(complexExp, z);
}

BigComplex ln(const BigComplex& z)
{
    if (isNonNegativeReal(z))
        return ln(z.re);
    // On the unit circle the real part is exactly 0, which no binary image shows.
    if (z.hasUnitModulus())
        return BigComplex(BigDecimal(), arg(z));
    return evaluate(complexLn, z);
}

BigComplex log2(const BigComplex& z)
{
    if (z.isZero())
        throw InvalidLog2ArgumentException();
    // The logarithm to a base knows which parts are exactly 0.
    if (!z.isReal() && z.hasUnitModulus())
        return logarithm(BigComplex(BigDecimal(2u)), z);
    return evaluateOnDomain(isNonNegativeReal(z), realLog2, complexLog2, z);
}

BigComplex log10(const BigComplex& z)
{
    if (z.isZero())
        throw InvalidLog10ArgumentException();
    if (!z.isReal() && z.hasUnitModulus())
        return logarithm(BigComplex(BigDecimal(10u)), z);
    return evaluateOnDomain(isNonNegativeReal(z), realLog10, complexLog10, z);
}

BigComplex pow(const BigComplex& z, const BigComplex& w)
{
    const BigDecimal zero;
    if (z.isReal() && w.isReal() && z.re.compare(zero) >= 0 && w.re.compare(zero) >= 0)
        return pow(z.re, w.re);
    if (z.isZero()) {
        // 0^w is 0 only when Re w > 0; otherwise it is as undefined as 1/0.
        if (w.re.compare(zero) > 0)
            return BigComplex();
        throw InvalidPowArgumentException();
    }
    if (const std::optional<long> n = smallIntegerExponent(w))
        return integerPower(z, *n);
    return evaluate(complexPower, z, w);
}

BigComplex sqrt(const BigComplex& z)
{
    if (isNonNegativeReal(z))
        return sqrt(abs(z.re));
    return evaluate(complexSqrt, z);
}

BigComplex sin(const BigComplex& z)
{
    if (z.isReal())
        return sin(z.re);
    checkReducible(z.re);
    return evaluate(complexSin, z);
}

BigComplex cos(const BigComplex& z)
{
    if (z.isReal())
        return cos(z.re);
    checkReducible(z.re);
    return evaluate(complexCos, z);
}

BigComplex tan(const BigComplex& z)
{
    checkReducible(z.re);
    return evaluateOnDomain(z.isReal(), realTan, complexTan, z);
}

BigComplex cot(const BigComplex& z)
{
    checkReducible(z.re);
    return evaluateOnDomain(z.isReal(), realCot, complexCot, z);
}

BigComplex arcsin(const BigComplex& z)
{
    if (isRealUnitInterval(z))
        return arcsin(z.re);
    return evaluate(complexArcSin, z);
}

BigComplex arccos(const BigComplex& z)
{
    if (isRealUnitInterval(z))
        return arccos(z.re);
    return evaluate(complexArcCos, z);
}

BigComplex arctan(const BigComplex& z)
{
    if (z.isReal())
        return arctan(z.re);
    checkLogarithmicPoles<InvalidArcTanArgumentException>(z, imaginaryOne);
    return evaluate(complexArcTan, z);
}

BigComplex arccot(const BigComplex& z)
{
    checkLogarithmicPoles<InvalidArcCotArgumentException>(z, imaginaryOne);
    return evaluateOnDomain(z.isReal(), realArcCot, complexArcCot, z);
}

BigComplex sinDegrees(const BigComplex& z)
{
    return inDegreesOnDomain(sinDegrees, ofDegrees<complexSin>, z);
}

BigComplex cosDegrees(const BigComplex& z)
{
    return inDegreesOnDomain(cosDegrees, ofDegrees<complexCos>, z);
}

BigComplex tanDegrees(const BigComplex& z)
{
    return inDegreesOnDomain(tanDegrees, ofDegrees<complexTan>, z);
}

BigComplex cotDegrees(const BigComplex& z)
{
    return inDegreesOnDomain(cotDegrees, ofDegrees<complexCot>, z);
}

BigComplex arcsinDegrees(const BigComplex& z)
{
    return evaluateOnDomain(
        isRealUnitInterval(z), realArcSinDegrees, givingDegrees<complexArcSin>, z);
}

BigComplex arccosDegrees(const BigComplex& z)
{
    return evaluateOnDomain(
        isRealUnitInterval(z), realArcCosDegrees, givingDegrees<complexArcCos>, z);
}

BigComplex arctanDegrees(const BigComplex& z)
{
    checkLogarithmicPoles<InvalidArcTanArgumentException>(z, imaginaryOne);
    return evaluateOnDomain(z.isReal(), realArcTanDegrees, givingDegrees<complexArcTan>, z);
}

BigComplex arccotDegrees(const BigComplex& z)
{
    checkLogarithmicPoles<InvalidArcCotArgumentException>(z, imaginaryOne);
    return evaluateOnDomain(z.isReal(), realArcCotDegrees, givingDegrees<complexArcCot>, z);
}

BigDecimal argDegrees(const BigComplex& z)
{
    if (z.isZero())
        return BigDecimal();
    return evaluate(angleInDegrees, z);
}

BigComplex sinh(const BigComplex& z)
{
    checkReducible(z.im);
    return evaluateOnDomain(z.isReal(), realSinh, complexSinh, z);
}

BigComplex cosh(const BigComplex& z)
{
    checkReducible(z.im);
    return evaluateOnDomain(z.isReal(), realCosh, complexCosh, z);
}

BigComplex tanh(const BigComplex& z)
{
    checkReducible(z.im);
    return evaluateOnDomain(z.isReal(), realTanh, complexTanh, z);
}

BigComplex coth(const BigComplex& z)
{
    checkReducible(z.im);
    return evaluateOnDomain(z.isReal(), realCoth, complexCoth, z);
}

BigComplex arcsinh(const BigComplex& z)
{
    return evaluateOnDomain(z.isReal(), realArcSinh, complexArcSinh, z);
}

BigComplex arccosh(const BigComplex& z)
{
    return evaluateOnDomain(
        z.isReal() && z.re.compare(BigDecimal(1u)) >= 0, realArcCosh, complexArcCosh, z);
}

BigComplex arctanh(const BigComplex& z)
{
    checkLogarithmicPoles<InvalidArcTanhArgumentException>(z, realOne);
    return evaluateOnDomain(isRealUnitInterval(z), realArcTanh, complexArcTanh, z);
}

BigComplex arccoth(const BigComplex& z)
{
    checkLogarithmicPoles<InvalidArcCothArgumentException>(z, realOne);
    return evaluateOnDomain(z.isReal() && !isRealUnitInterval(z), realArcCoth, complexArcCoth, z);
}

} // namespace OrvaneEngine
