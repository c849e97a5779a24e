#include "Constants.h"

#include "CircularKernels.h"
#include "Multiprecision.h"
#include "PowersAndLogarithms.h"

namespace OrvaneEngine {

using namespace Multiprecision;

const BigDecimal& pi()
{
    static const BigDecimal value = evaluateConstant([](mpfr_ptr result) { setPi(result); });
    return value;
}

const BigDecimal& e()
{
    static const BigDecimal value = exp(BigDecimal(1u));
    return value;
}

void releaseThreadConstants()
{
    mpfr_free_cache();
}

} // namespace OrvaneEngine
