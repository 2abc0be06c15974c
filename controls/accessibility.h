#pragma once
// The controls as assistive technologies (screen readers, through AT-SPI on Linux) see them: an
// accessibility interface per control, installed as a QAccessible factory when the application
// starts, and the notices of what changed. Internal to the library.

class QObject;

namespace Lustrin {

// A caption or the glyph naming a caption-bar button changed.
void notifyNameChanged(QObject *control);
// The Value of a check box or option button changed.
void notifyCheckedChanged(QObject *control);
// A frame's Enabled property changed (the widget itself stays enabled).
void notifyEnabledChanged(QObject *control);

} // namespace Lustrin
