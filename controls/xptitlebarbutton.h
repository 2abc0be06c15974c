#pragma once
// What the two caption-bar buttons share: a fixed 21 x 21 pixel face showing one cell of a
// sprite strip, a hover timer running from creation, no focus, and the same looks on press,
// hover and leave, and the same events. They differ in their strips, in what MouseUp and Click
// show, and in their properties.

#include "controls/xpcontrol.h"

class XPTitleBarButtonPrivate;

class LUSTRIN_EXPORT XPTitleBarButton : public XPControl
{
    Q_OBJECT
public:
    // Cells of a strip; only XPTitleButtons has the disabled one.
    enum Look { NormalCell = 0, HoverCell = 1, PressedCell = 2, DisabledCell = 3 };

    ~XPTitleBarButton() override;

    QSize sizeHint() const override;

signals:
    void Click();
    void MouseOut();
    void MouseDown(short Button, short Shift, float X, float Y);
    void MouseMove(short Button, short Shift, float X, float Y);
    void MouseUp(short Button, short Shift, float X, float Y);

protected:
    explicit XPTitleBarButton(QWidget *parent);

    // The cell as drawn for an artwork ratio (1, 1.5 or 2).
    virtual QPixmap cellPicture(int cell, qreal ratio) const = 0;

    void paintEvent(QPaintEvent *event) override;
    void pointerLeft() override;
    void onMouseDown(short button, short shift, float x, float y) override;
    void onMouseMove(short button, short shift, float x, float y) override;
    // Raise MouseUp and Click; the buttons add what they show.
    void onMouseUp(short button, short shift, float x, float y) override;
    void onClick() override;

private:
    std::unique_ptr<XPTitleBarButtonPrivate> const d;
};
