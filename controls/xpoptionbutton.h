#pragma once
// The option button: a 13 x 13 round glyph and a caption. A click selects it and clears every other
// XPOptionButton of the same top-level form, whichever frame or container holds them.

#include "controls/xpchoicebutton.h"

class XPOptionButtonPrivate;

class LUSTRIN_EXPORT XPOptionButton final : public XPChoiceButton
{
    Q_OBJECT
    Q_CLASSINFO("ProgID", "Lustrin.XPOptionButton")
    Q_CLASSINFO("ClassId", "{f549288c-8ade-4fc9-8cc5-6d18775e27da}")
    Q_CLASSINFO("ToolboxBitmap", "30004")
    Q_CLASSINFO("Integration", "Plain")
    Q_CLASSINFO("DefaultInterface", "_XPOptionButton")
    Q_CLASSINFO("EventInterface", "__XPOptionButton")
    Q_CLASSINFO("MemberId.Enabled", "-514")
    Q_CLASSINFO("MemberId.Value", "0")
    Q_CLASSINFO("MemberId.Caption", "-518")
    Q_CLASSINFO("MemberId.Font", "0x68030001")
    Q_CLASSINFO("MemberId.BackColor", "0x68030000")
    Q_CLASSINFO("MemberId.ForeColor", "-513")
    Q_PROPERTY(bool Enabled READ isEnabled WRITE setEnabledProperty NOTIFY propertiesChanged)
    Q_PROPERTY(bool Value READ value WRITE setValue NOTIFY propertiesChanged)
    Q_PROPERTY(QString Caption READ caption WRITE setCaption NOTIFY propertiesChanged)
    Q_PROPERTY(QFont Font READ font WRITE setFontProperty NOTIFY propertiesChanged)
    Q_PROPERTY(uint BackColor READ backColor WRITE setBackColor NOTIFY propertiesChanged)
    Q_PROPERTY(uint ForeColor READ foreColor WRITE setForeColor NOTIFY propertiesChanged)

public:
    explicit XPOptionButton(QWidget *parent = nullptr);
    ~XPOptionButton() override;

    bool value() const;
    // Setting Value never clears the other option buttons; only a click does.
    void setValue(bool value);

    QSize sizeHint() const override;

protected:
    int glyphIndex(Look look) const override;
    QPixmap glyphPicture(int index, qreal ratio) const override;
    void changeValueOnClick() override;
    QVariant bagValue() const override;
    QVariant bagDefault() const override;
    void setBagValue(const QVariant &value) override;

private:
    std::unique_ptr<XPOptionButtonPrivate> const d;
};
