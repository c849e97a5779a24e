#pragma once

#include <QColor>

/// WCAG 2's contrast ratio of two colours, from 1 (none) to 21.
double contrastRatio(const QColor& a, const QColor& b);

/// The contrast WCAG's level AA asks of ordinary text.
inline constexpr double readableContrast = 4.5;

/// The colour itself on a light background; on a dark one, the same hue
/// lightened until it stands out from the background by readableContrast.
QColor readableOn(const QColor& colour, const QColor& background);

/// The text colour moved towards the background as far as it can go while it
/// still reads at readableContrast: a quieter shade for secondary text, on
/// light and dark palettes alike.
QColor subdued(const QColor& text, const QColor& background);
