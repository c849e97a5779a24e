#pragma once

#include <QFont>

/// The font at a size in pixels: the window's sizes are fixed in pixels, so
/// that they look the same whatever the screen's resolution claims.
inline QFont withPixelSize(QFont font, int pixelSize)
{
    font.setPixelSize(pixelSize);
    return font;
}
