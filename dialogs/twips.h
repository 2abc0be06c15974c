#pragma once
// Windows of this program are designed in twips (1440 to the logical inch). Qt lays widgets out
// in device-independent pixels, which are 96 to the logical inch: 15 twips make one pixel.

#include <QRect>
#include <QtMath>

namespace twips {

inline constexpr int PerPixel = 15;

inline int toPixels(double value)
{
    return qRound(value / PerPixel);
}

inline int fromPixels(int pixels)
{
    return pixels * PerPixel;
}

inline QRect toPixels(int left, int top, int width, int height)
{
    return QRect(toPixels(left), toPixels(top), toPixels(width), toPixels(height));
}

inline QSize toPixels(int width, int height)
{
    return QSize(toPixels(width), toPixels(height));
}

} // namespace twips
