#pragma once
// A caption-bar button for windows that draw their own title bar: a fixed 21 x 21 pixel face
// showing the close, maximise, minimise or restore glyph in four looks. It never takes the focus.

#include "controls/xptitlebarbutton.h"

class XPTitleButtonsPrivate;

class LUSTRIN_EXPORT XPTitleButtons final : public XPTitleBarButton
{
    Q_OBJECT
    Q_CLASSINFO("ProgID", "Lustrin.XPTitleButtons")
    Q_CLASSINFO("ClassId", "{11c33cf0-0976-40c5-8277-95f658fcdb4c}")
    Q_CLASSINFO("ToolboxBitmap", "30003")
    Q_CLASSINFO("Integration", "NoFocus")
    Q_CLASSINFO("DefaultInterface", "_XPTitleButtons")
    Q_CLASSINFO("EventInterface", "__XPTitleButtons")
    Q_CLASSINFO("MemberId.Enabled", "-514")
    Q_CLASSINFO("MemberId.Value", "0x68030000")
    Q_PROPERTY(bool Enabled READ isEnabled WRITE setEnabledProperty NOTIFY propertiesChanged)
    Q_PROPERTY(typebutton Value READ value WRITE setValue NOTIFY propertiesChanged)

public:
    enum typebutton : int { CloseB = 0, MaxB = 1, MinB = 2, RestoreB = 3 };
    Q_ENUM(typebutton)

    explicit XPTitleButtons(QWidget *parent = nullptr);
    ~XPTitleButtons() override;

    // Any value is kept; only 0 to 3 choose a glyph.
    typebutton value() const;
    void setValue(typebutton value);
    // The glyph strip in use (0 close, 1 maximise, 2 minimise, 3 restore).
    int currentStrip() const;

    void initProperties() override;
    void readProperties(const PropertyBag &bag) override;
    void writeProperties(PropertyBag &bag) const override;

protected:
    QPixmap cellPicture(int cell, qreal ratio) const override;

    void enabledChanged() override;
    void onShow() override;
    void onMouseUp(short button, short shift, float x, float y) override;

private:
    friend class XPTitleButtonsPrivate;

    std::unique_ptr<XPTitleButtonsPrivate> const d;
};
