#pragma once
// The group frame: a one-pixel outline with rounded corners cut from a border picture, its caption
// on the top line, and room for other controls inside. Disabling it greys its caption and stops its
// own mouse events; the controls inside keep their own Enabled values and looks.

#include "controls/xpcaptioncontrol.h"

class XPFramePrivate;

class LUSTRIN_EXPORT XPFrame final : public XPCaptionControl
{
    Q_OBJECT
    Q_CLASSINFO("ProgID", "Lustrin.XPFrame")
    Q_CLASSINFO("ClassId", "{1572ba9d-0e9b-45d6-a07c-997c2eb313e7}")
    Q_CLASSINFO("ToolboxBitmap", "30005")
    Q_CLASSINFO("Integration", "Container")
    Q_CLASSINFO("DefaultInterface", "_XPFrame")
    Q_CLASSINFO("EventInterface", "__XPFrame")
    Q_CLASSINFO("MemberId.Enabled", "-514")
    Q_CLASSINFO("MemberId.Font", "-512")
    Q_CLASSINFO("MemberId.BackColor", "0x68030001")
    Q_CLASSINFO("MemberId.Caption", "0x68030000")
    Q_PROPERTY(bool Enabled READ frameEnabled WRITE setEnabled NOTIFY propertiesChanged)
    Q_PROPERTY(QFont Font READ font WRITE setFontProperty NOTIFY propertiesChanged)
    Q_PROPERTY(uint BackColor READ backColor WRITE setBackColor NOTIFY propertiesChanged)
    Q_PROPERTY(QString Caption READ caption WRITE setCaption NOTIFY propertiesChanged)

public:
    static constexpr quint32 DefaultBackColor = 0x0000FFFFu;

    explicit XPFrame(QWidget *parent = nullptr);
    ~XPFrame() override;

    bool frameEnabled() const;
    // Hides QWidget::setEnabled, which would disable the controls inside too; code generated from
    // a .ui form calls this one for the frame's "Enabled" and "enabled".
    void setEnabled(bool on);
    quint32 backColor() const;
    void setBackColor(quint32 colour);

    void initProperties() override;
    void readProperties(const PropertyBag &bag) override;
    void writeProperties(PropertyBag &bag) const override;

    QSize sizeHint() const override;

signals:
    void Click();
    void DblClick();
    void MouseDown(short Button, short Shift, float X, float Y);
    void MouseMove(short Button, short Shift, float X, float Y);
    void MouseUp(short Button, short Shift, float X, float Y);

protected:
    void paintEvent(QPaintEvent *event) override;

    void layoutFace() override;
    void onMouseDown(short button, short shift, float x, float y) override;
    void onMouseMove(short button, short shift, float x, float y) override;
    void onMouseUp(short button, short shift, float x, float y) override;

private:
    friend class XPFramePrivate;

    std::unique_ptr<XPFramePrivate> const d;
};
