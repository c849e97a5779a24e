#pragma once

// The kernels of powers, roots and logarithms, built on the exponential and
// MPC's logarithm, with the error bounds that their compositions add.

#include "BinaryNumbers.h"

#include <cmath>

namespace OrvaneEngine::Multiprecision {

/// The guard bits of the intermediate w ln z of a power, ln(z)/n of a root,
/// and the logarithms of a quotient of logarithms.
constexpr mpfr_prec_t powerGuardBits = 64;

/// log2 of a bound on |ln z| <= |ln |z|| + pi, for the power's sensitivity to its exponent.
template <typename Number> double log2AbsLog(Number z)
{
    return std::log2(std::fabs(log2Magnitude(z)) + 1) + 2;
}

/// x^y, MPFR's, correctly rounded.
void power(mpfr_ptr result, mpfr_srcptr base, mpfr_srcptr exponent);
/// z^w as e^(w ln z), rather than MPC's own power, whose work grows without
/// bound where one part of the result is far smaller than the other; the
/// exponential snaps the cosine and sine of Im(w ln z), so e^(i pi) is -1.
/// Throws OverflowException, UnderflowException or DivisionImpossibleException
/// from w ln z alone where the result lies far beyond the decimals' range or
/// its angle beyond where a period can be told.
void power(mpc_ptr result, mpc_srcptr base, mpc_srcptr exponent);
/// log2 of the error e^(w ln z) takes from rounding w ln z: |z^w| times a few
/// units of the last guarded place of |w| |ln z|.
double compositionError(mpc_srcptr result, mpc_srcptr base, mpc_srcptr exponent);
/// MPFR's power is correctly rounded and takes no other error: -infinity.
double compositionError(mpfr_srcptr result, mpfr_srcptr base, mpfr_srcptr exponent);

/// The principal n-th root e^(ln(z)/n) from guarded factors, whose parts
/// carry the relative accuracy of MPC's logarithm.
void principalRoot(mpc_ptr y, mpc_srcptr z, unsigned long n);

/// The principal logarithm, each part within a unit in its last place:
/// MPC's own, except near the unit circle, where its real part can lose a
/// hundred bits (see the definition).
void principalLog(mpc_ptr result, mpc_srcptr z);

/// ln 10 at the precision of result.
void setLnTen(mpfr_ptr result);
/// ln 2 at the precision of result.
void setLnTwo(mpfr_ptr result);

/// The logarithm to a base whose natural logarithm setLnBase gives.
template <void (*setLnBase)(mpfr_ptr)> void logarithmToBase(mpfr_ptr y, mpfr_srcptr x)
{
    Real lnBase(mpfr_get_prec(y) + 8);
    setLnBase(lnBase);
    mpfr_log(y, x, MPFR_RNDN);
    mpfr_div(y, y, lnBase, MPFR_RNDN);
}

template <void (*setLnBase)(mpfr_ptr)> void logarithmToBase(mpc_ptr y, mpc_srcptr z)
{
    Real lnBase(mpc_get_prec(y) + 8);
    setLnBase(lnBase);
    principalLog(y, z);
    mpc_div_fr(y, y, lnBase, MPC_RNDNN);
}

} // namespace OrvaneEngine::Multiprecision
