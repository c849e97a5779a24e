#include "DecimalRounding.h"

#include "EngineExceptions.h"

#include <algorithm>

namespace OrvaneEngine {

namespace {

/// The places as an int; beyond the reach of any digit, a bound that rounds alike.
int placesAsInt(const BigDecimal& places)
{
    // Digits lie between 10^-1000135 and 10^999999, so rounding further
    // than this either way changes nothing more.
    static const BigDecimal reach(1100000u);
    if (!places.isInteger())
        throw InvalidArgumentException();
    if (abs(places).compare(reach) > 0)
        return places.isNegative() ? -1100000 : 1100000;
    const int magnitude = static_cast<int>(abs(places).toUnsignedInt());
    return places.isNegative() ? -magnitude : magnitude;
}

bool isLess(const BigDecimal& a, const BigDecimal& b)
{
    return a.compare(b) < 0;
}

} // namespace

BigDecimal floor(const BigDecimal& x)
{
    return x.toIntegral(BigDecimal::Rounding::Floor);
}

BigDecimal ceil(const BigDecimal& x)
{
    return x.toIntegral(BigDecimal::Rounding::Ceiling);
}

BigDecimal trunc(const BigDecimal& x)
{
    return x.toIntegral(BigDecimal::Rounding::TowardZero);
}

BigDecimal roundToPlaces(const BigDecimal& x, const BigDecimal& places)
{
    return x.quantized(-placesAsInt(places));
}

BigDecimal frac(const BigDecimal& x)
{
    return x - trunc(x);
}

BigDecimal sign(const BigDecimal& x)
{
    if (x.isZero())
        return BigDecimal();
    return x.isNegative() ? -BigDecimal(1u) : BigDecimal(1u);
}

BigDecimal minimum(std::span<const BigDecimal> values)
{
    return *std::min_element(values.begin(), values.end(), isLess);
}

BigDecimal maximum(std::span<const BigDecimal> values)
{
    return *std::max_element(values.begin(), values.end(), isLess);
}

} // namespace OrvaneEngine
