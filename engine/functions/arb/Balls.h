#pragma once

// The bottom of the bridge to Arb: balls that free themselves. A ball is a
// midpoint and a radius that together hold the exact value; Arb's functions
// widen the radius by every error they make, so a result's ball bounds its
// own error rigorously.

#include <acb.h>
#include <arb.h>

namespace OrvaneEngine::Balls {

/// An arb_t that frees itself.
class Ball {
public:
    Ball() { arb_init(value); }
    ~Ball() { arb_clear(value); }
    Ball(const Ball&) = delete;
    Ball& operator=(const Ball&) = delete;

    operator arb_ptr() { return value; }
    operator arb_srcptr() const { return value; }
    const arf_struct* midpoint() const { return arb_midref(value); }

private:
    arb_t value;
};

/// An acb_t that frees itself.
class ComplexBall {
public:
    ComplexBall() { acb_init(value); }
    ~ComplexBall() { acb_clear(value); }
    ComplexBall(const ComplexBall&) = delete;
    ComplexBall& operator=(const ComplexBall&) = delete;

    operator acb_ptr() { return value; }
    operator acb_srcptr() const { return value; }

private:
    acb_t value;
};

} // namespace OrvaneEngine::Balls
