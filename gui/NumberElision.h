#pragma once

#include <QFontMetrics>
#include <QString>

#include <functional>

/// The number text cut to fit the width: the digits after each decimal
/// point are cut alike, as few as need be, each cut marked with "…", so that
/// every part of a complex value keeps its sign, its exponent and its final
/// i: "4.0238…E+2567", "1.414…+1.732…i". Where even one digit each does not
/// fit, the middle goes. A text that fits comes back whole.
QString elidedNumber(const QString& text, const QFontMetrics& metrics, int width);

/// How wide a text is as it will be shown.
using ShownWidth = std::function<qreal(const QString&)>;

/// The same, for a text shown wider than its characters alone, such as one
/// whose digits are set in groups: its cut digits are measured as shown.
QString elidedNumber(
    const QString& text, const QFontMetrics& metrics, int width, const ShownWidth& widthOf);
