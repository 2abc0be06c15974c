#pragma once
// The caption-bar help button: a fixed 21 x 21 pixel question mark in three looks. Its mouse
// events report twips (0 to 315 across the face). It has no properties and never takes the focus.

#include "controls/spritestrip.h"
#include "controls/xpcontrol.h"

class LUSTRIN_EXPORT XPTitleHelpButton final : public XPControl
{
    Q_OBJECT
    Q_CLASSINFO("ProgID", "Lustrin.XPTitleHelpButton")
    Q_CLASSINFO("ClassId", "{6a0cf8ba-adec-44bb-b3a2-54df211bcbaf}")
    Q_CLASSINFO("ToolboxBitmap", "30002")
    Q_CLASSINFO("Integration", "NoFocus")
    Q_CLASSINFO("DefaultInterface", "_XPTitleHelpButton")
    Q_CLASSINFO("EventInterface", "__XPTitleHelpButton")

public:
    enum Look { NormalCell = 0, HoverCell = 1, PressedCell = 2 };

    explicit XPTitleHelpButton(QWidget *parent = nullptr);

    void initProperties() override;
    void readProperties(const PropertyBag &bag) override;
    void writeProperties(PropertyBag &bag) const override;

    QSize sizeHint() const override { return {21, 21}; }

signals:
    void Click();
    void MouseOut();
    void MouseDown(short Button, short Shift, float X, float Y);
    void MouseMove(short Button, short Shift, float X, float Y);
    void MouseUp(short Button, short Shift, float X, float Y);

protected:
    void paintEvent(QPaintEvent *event) override;

    void pointerLeft() override;
    void onMouseDown(short button, short shift, float x, float y) override;
    void onMouseMove(short button, short shift, float x, float y) override;
    void onMouseUp(short button, short shift, float x, float y) override;
    void onClick() override;

private:
    SpriteStrip m_pc1;
};
