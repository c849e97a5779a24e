#include "Colours.h"

#include <algorithm>
#include <cmath>

namespace {

/// One sRGB channel in linear light.
double linear(double channel)
{
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

/// WCAG 2's relative luminance.
double luminance(const QColor& colour)
{
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF())
        + 0.0722 * linear(colour.blueF());
}

/// Above this luminance black text stands out more than white: the
/// background is light.
constexpr double lightLuminance = 0.18;

} // namespace

double contrastRatio(const QColor& a, const QColor& b)
{
    const double first = luminance(a);
    const double second = luminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

QColor readableOn(const QColor& colour, const QColor& background)
{
    if (luminance(background) > lightLuminance)
        return colour;
    // Towards white in fiftieths of the way: the first that reads well.
    const float lightness = colour.lightnessF();
    QColor lighter = colour.toHsl();
    for (int step = 1; contrastRatio(lighter, background) < readableContrast && step <= 50; ++step)
        lighter.setHslF(colour.hslHueF(), colour.hslSaturationF(),
            lightness + (1.0f - lightness) * static_cast<float>(step) / 50);
    return lighter.toRgb();
}

QColor subdued(const QColor& text, const QColor& background)
{
    // From the background back towards the text in fiftieths of the way:
    // the first that reads well is the quietest that does.
    for (int step = 1; step < 50; ++step) {
        const double towardsText = static_cast<double>(step) / 50;
        const QColor candidate = QColor::fromRgbF(
            static_cast<float>(background.redF() + (text.redF() - background.redF()) * towardsText),
            static_cast<float>(
                background.greenF() + (text.greenF() - background.greenF()) * towardsText),
            static_cast<float>(
                background.blueF() + (text.blueF() - background.blueF()) * towardsText));
        if (contrastRatio(candidate, background) >= readableContrast)
            return candidate;
    }
    return text;
}
