/*
 * Keeps each constant as a decimal in a function-local static, so the first call computes it and
 * later ones return a reference to the same value.
 */
#include "Constants.h"

#include "PowersAndLogarithms.h"
#include "RealBallFunctions.h"
#include "SpecialBallFunctions.h"

#include <mpfr.h>

namespace OrvaneEngine {

const BigDecimal& pi()
{
    static const BigDecimal value = Balls::evaluate(Balls::constantPi);
    return value;
}

const BigDecimal& e()
{
    static const BigDecimal value = exp(BigDecimal(1u));
    return value;
}

const BigDecimal& euler()
{
    static const BigDecimal value = Balls::evaluate(Balls::constantEuler);
    return value;
}

const BigDecimal& catalan()
{
    static const BigDecimal value = Balls::evaluate(Balls::constantCatalan);
    return value;
}

void releaseThreadConstants()
{
    // The decimals above are separate statics and stay valid after this.
    mpfr_free_cache();
    flint_cleanup();
}

} // namespace OrvaneEngine
