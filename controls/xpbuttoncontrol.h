#pragma once
// The captioned controls that take the focus (push button, check box, option button) share one
// event interface; it is declared here once, in interface order.

#include "controls/xpcaptioncontrol.h"

class XPButtonControlPrivate;

class LUSTRIN_EXPORT XPButtonControl : public XPCaptionControl
{
    Q_OBJECT
public:
    ~XPButtonControl() override;

signals:
    void Click();
    void KeyDown(short KeyCode, short Shift);
    void KeyPress(short &KeyAscii);
    void KeyUp(short KeyCode, short Shift);
    void MouseOut();
    void MouseDown(short Button, short Shift, float X, float Y);
    void MouseMove(short Button, short Shift, float X, float Y);
    void MouseUp(short Button, short Shift, float X, float Y);

protected:
    XPButtonControl(HoverTimer timer, QWidget *parent);

private:
    std::unique_ptr<XPButtonControlPrivate> const d;
};
