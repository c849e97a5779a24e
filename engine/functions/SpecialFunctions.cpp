#include "SpecialFunctions.h"

#include "ComplexFunctions.h"
#include "EngineExceptions.h"
#include "EngineLimits.h"
#include "ExactIntegers.h"
#include "RealBallFunctions.h"
#include "SpecialBallFunctions.h"

namespace OrvaneEngine {

using namespace Balls;

namespace {

/// Up to this n, n! is formed exactly (1000! has 2568 digits) and rounded
/// once; beyond it, gamma(n + 1) is the ball of a rounded value.
constexpr unsigned int largestExactFactorial = 1000;

BigDecimal factorialOf(unsigned int n)
{
    if (n > largestExactFactorial)
        return evaluate(realGamma, BigDecimal(n + 1));
    Integer factorial;
    mpz_fac_ui(factorial, n);
    return toDecimal(factorial);
}

/// Where an attempt at the special functions costs so much at a large
/// parameter that precision stops doubling sooner (see specialPrecision):
/// an attempt of Bessel functions of order 10^6 at 960 bits takes 0.3 s,
/// of zeta at 0.5 + 10^6 i 0.28 s.
constexpr slong dearPrecision = Limits::initialPrecision << 1;

constexpr Attempts special { {}, Limits::specialPrecision };
constexpr Attempts dear { {}, dearPrecision };

bool isRealInteger(const BigComplex& z)
{
    return z.isReal() && z.re.isInteger();
}

bool isNonPositiveInteger(const BigComplex& z)
{
    return isRealInteger(z) && (z.re.isZero() || z.re.isNegative());
}

bool isPositiveInteger(const BigComplex& z)
{
    return isRealInteger(z) && !z.re.isZero() && !z.re.isNegative();
}

bool isOne(const BigComplex& z)
{
    return z.isReal() && z.re.compare(BigDecimal(1u)) == 0;
}

/// |x| > 10^power.
bool beyondPowerOfTen(const BigDecimal& x, int power)
{
    return !x.isZero() && abs(x).compare(BigDecimal(1u).scaledByPowerOfTen(power)) > 0;
}

/// Either part of z beyond 10^power in magnitude.
bool beyondPowerOfTen(const BigComplex& z, int power)
{
    return beyondPowerOfTen(z.re, power) || beyondPowerOfTen(z.im, power);
}

void checkNotAtGammaPole(const BigComplex& z)
{
    if (isNonPositiveInteger(z))
        throw PoleAtNonPositiveIntegerException();
}

/// A Bessel function of order n at z, which is infinite at z = 0 for the
/// orders given.
BigComplex bessel(ComplexBinaryFunction f, const BigComplex& n, const BigComplex& z,
    bool infiniteAtZero)
{
    if (beyondPowerOfTen(n, 6))
        throw BeyondPrecisionException();
    if (z.isZero() && infiniteAtZero)
        throw InfiniteAtZeroException();
    return evaluate(f, n, z, beyondPowerOfTen(n, 3) ? dear : special);
}

/// J and I at 0 are 1 for the order 0, 0 for a positive or integer order, and
/// infinite for any other.
bool infiniteAtZeroOfOrder(const BigComplex& n)
{
    return !isRealInteger(n) && (n.re.isZero() || n.re.isNegative());
}

/// A function that is infinite at 0, as the exponential integrals are.
BigComplex finiteOffZero(ComplexFunction f, const BigComplex& z)
{
    if (z.isZero())
        throw InfiniteAtZeroException();
    return evaluate(f, z, special);
}

} // namespace

BigComplex gamma(const BigComplex& z)
{
    checkNotAtGammaPole(z);
    if (z.isReal())
        return BigComplex(evaluate(realGamma, z.re));
    return evaluate(complexGamma, z, special);
}

BigComplex lnGamma(const BigComplex& z)
{
    checkNotAtGammaPole(z);
    return evaluate(complexLnGamma, z, special);
}

BigComplex digamma(const BigComplex& z)
{
    checkNotAtGammaPole(z);
    return evaluate(complexDigamma, z, special);
}

BigComplex beta(const BigComplex& a, const BigComplex& b)
{
    const bool aPole = isNonPositiveInteger(a);
    const bool bPole = isNonPositiveInteger(b);
    if (aPole != bPole) {
        // The pole of gamma at one argument cancels where the sum is a pole
        // too, which takes the other a positive integer no larger than the
        // pole's distance from 0.
        const BigComplex& pole = aPole ? a : b;
        const BigComplex& other = aPole ? b : a;
        if (!isPositiveInteger(other) || other.re.compare(-pole.re) > 0)
            throw PoleAtNonPositiveIntegerException();
        if (beyondPowerOfTen(other.re, 6))
            throw BeyondPrecisionException();
        return evaluate(complexBetaAtCancellingPoles, pole, other, special);
    }
    if (aPole)
        throw PoleAtNonPositiveIntegerException();
    // At a pole of the denominator alone beta is exactly zero.
    const BigComplex sum = a + b;
    if (!sum.re.isRounded() && isNonPositiveInteger(sum))
        return BigComplex();
    return evaluate(complexBeta, a, b, special);
}

BigComplex upperGamma(const BigComplex& s, const BigComplex& x)
{
    if (x.isZero()) {
        if (s.re.isZero() || s.re.isNegative())
            throw InfiniteAtZeroException();
        return gamma(s);
    }
    return evaluate(complexUpperGamma, s, x, special);
}

BigComplex erf(const BigComplex& z)
{
    if (z.isReal())
        return BigComplex(evaluate(realErf, z.re));
    return evaluate(complexErf, z, special);
}

BigComplex erfc(const BigComplex& z)
{
    if (z.isReal())
        return BigComplex(evaluate(realErfc, z.re));
    return evaluate(complexErfc, z, special);
}

BigComplex erfi(const BigComplex& z)
{
    return evaluate(complexErfi, z, special);
}

BigComplex zeta(const BigComplex& s)
{
    if (isOne(s))
        throw PoleAtOneException();
    if (beyondPowerOfTen(s.im, 6))
        throw BeyondPrecisionException();
    return evaluate(complexZeta, s, beyondPowerOfTen(s.im, 4) ? dear : special);
}

BigComplex zeta(const BigComplex& s, const BigComplex& a)
{
    if (isOne(s))
        throw PoleAtOneException();
    // A term 0^-s, which only an integer s <= 0 leaves finite.
    if (isNonPositiveInteger(a) && !isNonPositiveInteger(s))
        throw PoleAtNonPositiveIntegerException();
    // A sum from a far below 0 costs seconds an attempt, as does a large Im s at 3840 bits.
    if (beyondPowerOfTen(s.im, 4) || beyondPowerOfTen(s.re, 2) || beyondPowerOfTen(a, 6)
        || (a.re.isNegative() && beyondPowerOfTen(a.re, 3)))
        throw BeyondPrecisionException();
    return evaluate(complexHurwitzZeta, s, a, beyondPowerOfTen(s.im, 3) ? dear : special);
}

BigComplex polylog(const BigComplex& s, const BigComplex& z)
{
    if (beyondPowerOfTen(s, 2))
        throw BeyondPrecisionException();
    // At 1 the series is zeta's, which Arb's polylogarithm does not continue.
    if (isOne(z)) {
        if (isOne(s))
            throw InfiniteAtOneException();
        return zeta(s);
    }
    // Li_1(z) = -ln(1 - z), whose real part is exactly zero at z = 2, where
    // a ball around it could never settle; the logarithm keeps that zero.
    if (isOne(s)) {
        const BigComplex complement = BigComplex(BigDecimal(1u)) - z;
        if (!complement.re.isRounded() && !complement.im.isRounded())
            return -ln(complement);
    }
    return evaluate(complexPolylog, s, z, special);
}

BigComplex besselJ(const BigComplex& n, const BigComplex& z)
{
    return bessel(complexBesselJ, n, z, infiniteAtZeroOfOrder(n));
}

BigComplex besselY(const BigComplex& n, const BigComplex& z)
{
    return bessel(complexBesselY, n, z, true);
}

BigComplex besselI(const BigComplex& n, const BigComplex& z)
{
    return bessel(complexBesselI, n, z, infiniteAtZeroOfOrder(n));
}

BigComplex besselK(const BigComplex& n, const BigComplex& z)
{
    return bessel(complexBesselK, n, z, true);
}

BigComplex airyAi(const BigComplex& z)
{
    return evaluate(complexAiryAi, z, special);
}

BigComplex airyBi(const BigComplex& z)
{
    return evaluate(complexAiryBi, z, special);
}

BigComplex lambertW(const BigComplex& z, const BigComplex& k)
{
    if (!isRealInteger(k))
        throw BranchNotIntegerException();
    if (beyondPowerOfTen(k.re, 9))
        throw BeyondPrecisionException();
    if (z.isZero() && !k.re.isZero())
        throw InfiniteAtZeroException();
    return evaluate(complexLambertW, z, k, special);
}

BigComplex agm(const BigComplex& a, const BigComplex& b)
{
    return evaluate(complexAgm, a, b, special);
}

BigComplex ellipticK(const BigComplex& m)
{
    if (isOne(m))
        throw InfiniteAtOneException();
    return evaluate(complexEllipticK, m, special);
}

BigComplex ellipticE(const BigComplex& m)
{
    return evaluate(complexEllipticE, m, special);
}

BigComplex ei(const BigComplex& z)
{
    return finiteOffZero(complexEi, z);
}

BigComplex e1(const BigComplex& z)
{
    return finiteOffZero(complexE1, z);
}

BigComplex li(const BigComplex& z)
{
    if (isOne(z))
        throw InfiniteAtOneException();
    return evaluate(complexLi, z, special);
}

BigComplex si(const BigComplex& z)
{
    return evaluate(complexSi, z, special);
}

BigComplex ci(const BigComplex& z)
{
    return finiteOffZero(complexCi, z);
}

BigComplex shi(const BigComplex& z)
{
    return evaluate(complexShi, z, special);
}

BigComplex chi(const BigComplex& z)
{
    return finiteOffZero(complexChi, z);
}

BigDecimal factorial(const BigDecimal& x)
{
    if (x.isZero())
        return BigDecimal(1u);
    if (x.isNegative() || !x.isInteger())
        throw InvalidFactorialArgumentException();
    // 10^7! has over 65 million digits, far beyond the exponent range, and
    // larger arguments would not even fit the integer the library takes.
    if (x.adjustedExponent() >= 7)
        throw OverflowException();
    return factorialOf(x.toUnsignedInt());
}

} // namespace OrvaneEngine
