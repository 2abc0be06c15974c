#pragma once
// What the check box and the option button share: a glyph box `p` showing one picture per
// (value, look), the caption `lbl` beside it, the hover timer, colours and persistence. The two
// differ in their values, pictures, layout sizes and in what a click does.

#include "controls/xpbuttoncontrol.h"

class XPChoiceButtonPrivate;

class LUSTRIN_EXPORT XPChoiceButton : public XPButtonControl
{
    Q_OBJECT
public:
    enum Look { NormalLook = 0, HoverLook = 1, PressedLook = 2, DisabledLook = 3 };

    ~XPChoiceButton() override;

    quint32 backColor() const;
    void setBackColor(quint32 colour);
    quint32 foreColor() const;
    void setForeColor(quint32 colour);

    void initProperties() override;
    void readProperties(const PropertyBag &bag) override;
    void writeProperties(PropertyBag &bag) const override;

protected:
    struct Design
    {
        int glyphTwips;
        int captionLeftTwips;
        PartMove glyphMove;
        bool repaintBeforeMouseOut;
    };

    XPChoiceButton(const Design &design, QWidget *parent);
    // Runs once the derived control is complete: layout, resting glyph, background.
    void initialise();

    int storedValue() const;
    // The Value setter: store, repaint, notice "Value".
    void storeValue(int value);
    void paintGlyph();
    void paintDisabledGlyph();

    // Picture number for a look of the stored value; -1 when the value selects no picture.
    virtual int glyphIndex(Look look) const = 0;
    // The picture as drawn for an artwork ratio (1, 1.5 or 2).
    virtual QPixmap glyphPicture(int index, qreal ratio) const = 0;
    virtual void changeValueOnClick() = 0;
    virtual QVariant bagValue() const = 0;
    virtual QVariant bagDefault() const = 0;
    virtual void setBagValue(const QVariant &value) = 0;

    void enabledChanged() override;
    void layoutFace() override;
    void timerTick() override;
    void pointerLeft() override;
    void onMouseDown(short button, short shift, float x, float y) override;
    void onMouseMove(short button, short shift, float x, float y) override;
    void onMouseUp(short button, short shift, float x, float y) override;
    void onClick() override;
    void onKeyDown(short keyCode, short shift) override;
    void onKeyPress(short keyAscii) override;
    void onKeyUp(short keyCode, short shift) override;

private:
    friend class XPChoiceButtonPrivate;

    std::unique_ptr<XPChoiceButtonPrivate> const d;
};
