#pragma once
// The push button: a face of any size nine-sliced from one cell of a five-cell strip, with a centred
// caption. Click comes from the mouse, the space bar, the caption's access key ("&O") and, once the
// form has made the button its default or cancel button, from Enter or Escape.

#include "controls/xpbuttoncontrol.h"

class XPCommandButtonPrivate;

class LUSTRIN_EXPORT XPCommandButton final : public XPButtonControl
{
    Q_OBJECT
    Q_CLASSINFO("ProgID", "Lustrin.XPCommandButton")
    Q_CLASSINFO("ClassId", "{39840d0f-8322-4b12-b88e-106eb812945d}")
    Q_CLASSINFO("ToolboxBitmap", "30001")
    Q_CLASSINFO("Integration", "DefaultCancel")
    Q_CLASSINFO("DefaultInterface", "_XPCommandButton")
    Q_CLASSINFO("EventInterface", "__XPCommandButton")
    Q_CLASSINFO("MemberId.Enabled", "-514")
    Q_CLASSINFO("MemberId.State", "0x68030000")
    Q_CLASSINFO("HelpString.State", "Returns/sets the state of the command button when mouse_out.")
    Q_CLASSINFO("MemberId.Caption", "-518")
    Q_CLASSINFO("MemberId.Font", "-512")
    Q_PROPERTY(bool Enabled READ isEnabled WRITE setEnabledProperty NOTIFY propertiesChanged)
    Q_PROPERTY(State_b State READ state WRITE setState NOTIFY propertiesChanged)
    Q_PROPERTY(QString Caption READ caption WRITE setCaption NOTIFY propertiesChanged)
    Q_PROPERTY(QFont Font READ font WRITE setFontProperty NOTIFY propertiesChanged)

public:
    enum State_b : int { Normal_ = 0, Default_ = 1 };
    Q_ENUM(State_b)

    // Cells of the strip.
    enum Look { NormalCell = 0, PressedCell = 1, DisabledCell = 2, HoverCell = 3, DefaultCell = 4 };

    explicit XPCommandButton(QWidget *parent = nullptr);
    ~XPCommandButton() override;

    // The resting look; any value is kept, only 0 and 1 choose a look.
    State_b state() const;
    void setState(State_b state);

    // The form's default button answers Enter, its cancel button Escape, each with Click. One
    // button of a window holds each role: giving it to one takes it from the others.
    bool isDefault() const;
    void setDefault(bool on);
    bool isCancel() const;
    void setCancel(bool on);

    void initProperties() override;
    void readProperties(const PropertyBag &bag) override;
    void writeProperties(PropertyBag &bag) const override;

    QSize sizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

    void enabledChanged() override;
    void layoutFace() override;
    void onShow() override;
    void pointerLeft() override;
    void onMouseDown(short button, short shift, float x, float y) override;
    void onMouseMove(short button, short shift, float x, float y) override;
    void onMouseUp(short button, short shift, float x, float y) override;
    void onClick() override;
    void onKeyDown(short keyCode, short shift) override;
    void onKeyPress(short keyAscii) override;
    void onKeyUp(short keyCode, short shift) override;

private:
    friend class XPCommandButtonPrivate;

    std::unique_ptr<XPCommandButtonPrivate> const d;
};
