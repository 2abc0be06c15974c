#pragma once
// Colours as the controls store and persist them: 0x00BBGGRR for an RGB value (red in the lowest
// byte); with the top bit set, 0x800000nn names system colour nn, resolved from the application palette.

#include "controls/lustringlobal.h"

#include <QColor>

namespace Lustrin {

inline constexpr quint32 SystemColourFlag = 0x80000000u;
inline constexpr quint32 WindowBackground = 0x80000005u;
inline constexpr quint32 WindowText = 0x80000008u;
inline constexpr quint32 ButtonFace = 0x8000000Fu;

constexpr quint32 oleRgb(int r, int g, int b)
{
    return quint32(r) | quint32(g) << 8 | quint32(b) << 16;
}

// Caption colour of every disabled control.
inline constexpr quint32 DisabledCaption = oleRgb(161, 161, 146);

LUSTRIN_EXPORT QColor toQColor(quint32 oleColour);

} // namespace Lustrin
