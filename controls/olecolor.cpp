/*
 * Converts a stored colour number into a QColor. The top bit decides the path: system colours are
 * looked up in the application palette at each call, so they follow a palette change, and other
 * values are split into their bytes.
 */
#include "controls/olecolor.h"

#include <QGuiApplication>
#include <QPalette>

namespace Lustrin {

namespace {

QColor systemColour(quint32 index)
{
    const QPalette palette = QGuiApplication::palette();
    switch (index) {
    case 0x05: return palette.color(QPalette::Base);
    case 0x08: return palette.color(QPalette::Text);
    case 0x0D: return palette.color(QPalette::Highlight);
    case 0x0E: return palette.color(QPalette::HighlightedText);
    case 0x0F: return palette.color(QPalette::Button);
    case 0x10: return palette.color(QPalette::Dark);
    case 0x11: return palette.color(QPalette::Disabled, QPalette::Text);
    case 0x12: return palette.color(QPalette::ButtonText);
    case 0x14: return palette.color(QPalette::Light);
    case 0x17: return palette.color(QPalette::ToolTipText);
    case 0x18: return palette.color(QPalette::ToolTipBase);
    // An index without a case of its own is shown in the window colour.
    default: return palette.color(QPalette::Window);
    }
}

} // namespace

QColor toQColor(quint32 oleColour)
{
    if (oleColour & SystemColourFlag)
        return systemColour(oleColour & 0xFFu);
    // Red is the lowest byte: 0x00FF8000 gives red 0, green 128, blue 255. The highest byte is
    // ignored.
    return QColor(int(oleColour & 0xFFu), int(oleColour >> 8 & 0xFFu), int(oleColour >> 16 & 0xFFu));
}

} // namespace Lustrin
