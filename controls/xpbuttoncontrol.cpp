#include "controls/xpbuttoncontrol.h"

// Nothing of its own yet; the pointer keeps room for it within version 1.
class XPButtonControlPrivate
{
};

XPButtonControl::XPButtonControl(HoverTimer timer, QWidget *parent)
    : XPCaptionControl(timer, parent), d(std::make_unique<XPButtonControlPrivate>())
{
}

XPButtonControl::~XPButtonControl() = default;
