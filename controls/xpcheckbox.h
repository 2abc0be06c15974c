#pragma once
// The check box: a 16 x 16 glyph from a twelve-cell strip (cell 4 x Value + look) and a caption.
// A click turns Checked and Mixed into Unchecked and Unchecked into Checked; keys change nothing.

#include "controls/xpchoicebutton.h"

class XPCheckBoxPrivate;

class LUSTRIN_EXPORT XPCheckBox final : public XPChoiceButton
{
    Q_OBJECT
    Q_CLASSINFO("ProgID", "Lustrin.XPCheckBox")
    Q_CLASSINFO("ClassId", "{1636922c-a27a-4671-b810-b41a0596f509}")
    Q_CLASSINFO("ToolboxBitmap", "30000")
    Q_CLASSINFO("Integration", "Plain")
    Q_CLASSINFO("DefaultInterface", "_XPCheckBox")
    Q_CLASSINFO("EventInterface", "__XPCheckBox")
    Q_CLASSINFO("MemberId.Enabled", "-514")
    Q_CLASSINFO("MemberId.Value", "0")
    Q_CLASSINFO("MemberId.Caption", "-518")
    Q_CLASSINFO("MemberId.Font", "-512")
    Q_CLASSINFO("MemberId.BackColor", "0x68030000")
    Q_CLASSINFO("MemberId.ForeColor", "-513")
    Q_PROPERTY(bool Enabled READ isEnabled WRITE setEnabledProperty NOTIFY propertiesChanged)
    Q_PROPERTY(State Value READ value WRITE setValue NOTIFY propertiesChanged)
    Q_PROPERTY(QString Caption READ caption WRITE setCaption NOTIFY propertiesChanged)
    Q_PROPERTY(QFont Font READ font WRITE setFontProperty NOTIFY propertiesChanged)
    Q_PROPERTY(uint BackColor READ backColor WRITE setBackColor NOTIFY propertiesChanged)
    Q_PROPERTY(uint ForeColor READ foreColor WRITE setForeColor NOTIFY propertiesChanged)

public:
    enum State : int { Unchecked = 0, Checked = 1, Mixed = 2 };
    Q_ENUM(State)

    explicit XPCheckBox(QWidget *parent = nullptr);
    ~XPCheckBox() override;

    // Any value is kept; only 0 to 2 choose a glyph.
    State value() const;
    void setValue(State value);

    QSize sizeHint() const override;

protected:
    int glyphIndex(Look look) const override;
    QPixmap glyphPicture(int index, qreal ratio) const override;
    void changeValueOnClick() override;
    QVariant bagValue() const override;
    QVariant bagDefault() const override;
    void setBagValue(const QVariant &value) override;

private:
    std::unique_ptr<XPCheckBoxPrivate> const d;
};
