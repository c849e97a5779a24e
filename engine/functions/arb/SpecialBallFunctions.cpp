/*
 * Fits Arb's special functions to one shape of call, fixing their flags and unpacking integers
 * passed as balls; beta is composed here from gamma factors.
 */
#include "SpecialBallFunctions.h"

#include "Balls.h"

namespace OrvaneEngine::Balls {

void complexBeta(acb_ptr y, acb_srcptr a, acb_srcptr b, slong precision)
{
    // 1/Gamma(a + b) is entire, so a sum at a pole gives the zero it should.
    ComplexBall sum;
    ComplexBall factor;
    acb_add(sum, a, b, precision);
    // From here y holds a partial product while a and b are still to be read, so y must not alias
    // either.
    acb_rgamma(y, sum, precision);
    acb_gamma(factor, a, precision);
    acb_mul(y, y, factor, precision);
    acb_gamma(factor, b, precision);
    acb_mul(y, y, factor, precision);
}

void complexBetaAtCancellingPoles(acb_ptr y, acb_srcptr a, acb_srcptr n, slong precision)
{
    const auto count = static_cast<ulong>(arf_get_si(arb_midref(acb_realref(n)), ARF_RND_DOWN));
    ComplexBall numerator;
    // For a = -3, n = 2 this is (-3)(-2) = 6, giving Gamma(2)/6 = 1/6; with a + n <= 0 no factor
    // is zero.
    acb_rising_ui(y, a, count, precision);
    acb_gamma(numerator, n, precision);
    acb_div(y, numerator, y, precision);
}

void complexUpperGamma(acb_ptr y, acb_srcptr s, acb_srcptr x, slong precision)
{
    // The 0 asks for the integral itself, not divided by Gamma(s).
    acb_hypgeom_gamma_upper(y, s, x, 0, precision);
}

void complexAiryAi(acb_ptr y, acb_srcptr z, slong precision)
{
    acb_hypgeom_airy(y, nullptr, nullptr, nullptr, z, precision);
}

void complexAiryBi(acb_ptr y, acb_srcptr z, slong precision)
{
    acb_hypgeom_airy(nullptr, nullptr, y, nullptr, z, precision);
}

void complexLambertW(acb_ptr y, acb_srcptr z, acb_srcptr k, slong precision)
{
    fmpz_t branch;
    fmpz_init(branch);
    arf_get_fmpz(branch, arb_midref(acb_realref(k)), ARF_RND_DOWN);
    acb_lambertw(y, z, branch, 0, precision);
    fmpz_clear(branch);
}

void complexE1(acb_ptr y, acb_srcptr z, slong precision)
{
    ComplexBall one;
    acb_one(one);
    acb_hypgeom_expint(y, one, z, precision);
}

void complexLi(acb_ptr y, acb_srcptr z, slong precision)
{
    // The 0 leaves li(2) unsubtracted.
    acb_hypgeom_li(y, z, 0, precision);
}

} // namespace OrvaneEngine::Balls
