#pragma once

// The bottom of the bridge to MPFR and MPC: binary numbers that free
// themselves, and the rough base-2 magnitudes that error bounds are made of.

#include <mpc.h>
#include <mpfr.h>

#include <limits>

namespace OrvaneEngine::Multiprecision {

constexpr double infinity = std::numeric_limits<double>::infinity();

/// The precision of error bounds and snapping tests, which need magnitudes, not digits.
constexpr mpfr_prec_t lowPrecision = 32;

/// An mpfr_t that frees itself.
class Real {
public:
    explicit Real(mpfr_prec_t precision) { mpfr_init2(value, precision); }
    ~Real() { mpfr_clear(value); }
    Real(const Real&) = delete;
    Real& operator=(const Real&) = delete;

    operator mpfr_ptr() { return value; }
    operator mpfr_srcptr() const { return value; }

private:
    mpfr_t value;
};

/// An mpc_t that frees itself.
class Complex {
public:
    explicit Complex(mpfr_prec_t precision) { mpc_init2(value, precision); }
    ~Complex() { mpc_clear(value); }
    Complex(const Complex&) = delete;
    Complex& operator=(const Complex&) = delete;

    operator mpc_ptr() { return value; }
    operator mpc_srcptr() const { return value; }
    mpfr_ptr re() { return mpc_realref(value); }
    mpfr_ptr im() { return mpc_imagref(value); }
    mpfr_srcptr re() const { return mpc_realref(value); }
    mpfr_srcptr im() const { return mpc_imagref(value); }

private:
    mpc_t value;
};

/// log2 of |x| (of the larger part of z) for bounds; -infinity for zero.
double log2Magnitude(mpfr_srcptr x);
double log2Magnitude(mpc_srcptr z);
/// log2 of |x - re| (of the larger part of z - (re + im i)), the difference
/// rounded from the full-precision argument, so it stays right next to re.
double log2Distance(mpfr_srcptr x, long re);
double log2Distance(mpc_srcptr z, long re, long im = 0);

} // namespace OrvaneEngine::Multiprecision
