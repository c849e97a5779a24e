#include "PowerKernels.h"

#include "CircularKernels.h"
#include "EngineExceptions.h"
#include "EngineLimits.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace OrvaneEngine::Multiprecision {

namespace {

/// Refuses z^w = e^(w ln z) from its exponent alone where the result lies far
/// beyond the decimal range or its angle beyond where a period can be told,
/// as the exponential would, before MPC works at length on it.
void checkPowerExponent(mpc_srcptr angle)
{
    constexpr double rangeLimit = Limits::overflowExponent * std::numbers::ln10;
    constexpr double underflowLimit = Limits::underflowExponent * std::numbers::ln10;
    static const double angleLimit
        = 2 * std::numbers::pi * std::pow(10.0, Limits::reductionExponent);
    const double re = mpfr_get_d(mpc_realref(angle), MPFR_RNDN);
    if (re > rangeLimit)
        throw OverflowException();
    if (re < underflowLimit)
        throw UnderflowException();
    if (std::fabs(mpfr_get_d(mpc_imagref(angle), MPFR_RNDN)) >= angleLimit)
        throw DivisionImpossibleException();
}

/// Whether 0.75 <= |z| <= 1.5, where ln|z| may cancel; the larger part then
/// lies in [0.53, 1.5].
bool nearUnitCircle(mpc_srcptr z)
{
    Real modulus(lowPrecision);
    mpc_abs(modulus, z, MPFR_RNDN);
    return mpfr_cmp_d(modulus, 0.75) >= 0 && mpfr_cmp_d(modulus, 1.5) <= 0;
}

} // namespace

void power(mpfr_ptr result, mpfr_srcptr base, mpfr_srcptr exponent)
{
    mpfr_pow(result, base, exponent, MPFR_RNDN);
}

/// The guard bits of w ln z keep its error within compositionError.
void power(mpc_ptr result, mpc_srcptr base, mpc_srcptr exponent)
{
    Complex angle(mpc_get_prec(result) + powerGuardBits);
    mpc_log(angle, base, MPC_RNDNN);
    mpc_mul(angle, angle, exponent, MPC_RNDNN);
    checkPowerExponent(angle);
    exponential(result, angle);
}

double compositionError(mpc_srcptr result, mpc_srcptr base, mpc_srcptr exponent)
{
    return log2Magnitude(result) + log2Magnitude(exponent) + log2AbsLog(base)
        - static_cast<double>(mpc_get_prec(result) + powerGuardBits) + 4;
}

double compositionError(mpfr_srcptr, mpfr_srcptr, mpfr_srcptr)
{
    return -infinity;
}

// A part of the root may lie far below the other (the square root of
// -1 + 1E-50i has a real part of 5E-51), and the exponential's cosine or
// sine then gives it to the absolute accuracy of the angle only: the angle
// carries as many more bits as the argument's parts lie apart, up to the
// gap of twice the precision beyond which the loop raises the small part.
void principalRoot(mpc_ptr y, mpc_srcptr z, unsigned long n)
{
    const mpfr_prec_t precision = mpc_get_prec(y);
    mpfr_prec_t gap = 0;
    if (!mpfr_zero_p(mpc_realref(z)) && !mpfr_zero_p(mpc_imagref(z)))
        gap = std::min<mpfr_prec_t>(
            std::labs(mpfr_get_exp(mpc_realref(z)) - mpfr_get_exp(mpc_imagref(z))), 2 * precision);
    Complex angle(precision + powerGuardBits + gap);
    mpc_log(angle, z, MPC_RNDNN);
    mpc_div_ui(angle, angle, n, MPC_RNDNN);
    exponential(y, angle);
}

// MPC 1.3.1's logarithm is not correctly rounded in its real part near the
// unit circle: ln(0.999999999999999999999999999999999995 - 9.99E-42i) at
// 480 bits, from an argument of 960, is off by a relative 1.4E-114, about
// 2^-378, where the real part is 5E-36. There ln|z| = log1p(t)/2 with
// t = |z|^2 - 1 = (L - 1)(L + 1) + S^2, L the larger part and S the smaller.
// With L in [0.53, 1.5], L - 1 is exact at L's precision (Sterbenz) and
// L + 1 at two bits more, so MPFR's fmma rounds the exact t once, to 64
// guard bits. log1p then moves a relative error d of t by at most
// t/((1 + t) log1p(t)) d <= 1.2 d for t in [-0.44, 1.25], and halving is
// exact: the real part is within a unit in its last place. The imaginary
// part is MPFR's correctly rounded atan2, the angle MPC takes too (signs of
// zeros included).
void principalLog(mpc_ptr result, mpc_srcptr z)
{
    if (!nearUnitCircle(z))
        return (void)mpc_log(result, z, MPC_RNDNN);
    const bool realIsLarger = mpfr_cmpabs(mpc_realref(z), mpc_imagref(z)) >= 0;
    mpfr_srcptr large = realIsLarger ? mpc_realref(z) : mpc_imagref(z);
    mpfr_srcptr small = realIsLarger ? mpc_imagref(z) : mpc_realref(z);
    Real below(mpfr_get_prec(large) + 2);
    Real above(mpfr_get_prec(large) + 2);
    mpfr_sub_ui(below, large, 1, MPFR_RNDN);
    mpfr_add_ui(above, large, 1, MPFR_RNDN);
    Real t(mpc_get_prec(result) + 64);
    mpfr_fmma(t, below, above, small, small, MPFR_RNDN);
    mpfr_atan2(mpc_imagref(result), mpc_imagref(z), mpc_realref(z), MPFR_RNDN);
    mpfr_log1p(mpc_realref(result), t, MPFR_RNDN);
    mpfr_mul_2si(mpc_realref(result), mpc_realref(result), -1, MPFR_RNDN);
}

// Kept at the highest precision asked so far, by each thread for itself.
void setLnTen(mpfr_ptr result)
{
    thread_local std::optional<Real> cached;
    if (!cached || mpfr_get_prec(*cached) < mpfr_get_prec(result)) {
        cached.emplace(mpfr_get_prec(result));
        mpfr_log_ui(*cached, 10, MPFR_RNDN);
    }
    mpfr_set(result, *cached, MPFR_RNDN);
}

void setLnTwo(mpfr_ptr result)
{
    mpfr_const_log2(result, MPFR_RNDN);
}

} // namespace OrvaneEngine::Multiprecision
