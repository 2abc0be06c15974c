/*
 * Supplies the check box's glyphs, its value changes on a click and the form its value takes in a
 * property bag. The value itself is kept by the base class and reached through storedValue and
 * storeValue; the glyph strip belongs to this class.
 */
#include "controls/xpcheckbox.h"

#include "controls/controlpart.h"
#include "controls/spritestrip.h"

class XPCheckBoxPrivate
{
public:
    SpriteStrip m_pc{QStringLiteral(":/lustrin/checkbox.png"), 12, 1};
};

XPCheckBox::XPCheckBox(QWidget *parent)
    : XPChoiceButton({240, 290, PartMove::AsReceived, true}, parent), d(std::make_unique<XPCheckBoxPrivate>())
{
    resize(sizeHint());
    initialise();
}

XPCheckBox::~XPCheckBox() = default;

XPCheckBox::State XPCheckBox::value() const
{
    return State(storedValue());
}

void XPCheckBox::setValue(State value)
{
    storeValue(value);
}

QSize XPCheckBox::sizeHint() const
{
    // Leaves 19 pixels before the caption and 2 after it: a caption 100 wide needs 121, while one
    // 60 wide gets the minimum of 96.
    return {qMax(96, 19 + lbl()->sizeHint().width() + 2), qMax(17, lbl()->sizeHint().height() + 2)};
}

int XPCheckBox::glyphIndex(Look look) const
{
    const int value = storedValue();
    // Each value owns four consecutive cells, one for each look: value 1 with look 2 gives cell 6.
    // Any value out of range gives -1, for which the strip returns a null pixmap.
    return value >= Unchecked && value <= Mixed ? 4 * value + look : -1;
}

QPixmap XPCheckBox::glyphPicture(int index, qreal ratio) const
{
    return d->m_pc.cell(index, ratio);
}

void XPCheckBox::changeValueOnClick()
{
    // A click leads out of Mixed but never into it, and a stored value outside the three states is
    // left as it is.
    switch (storedValue()) {
    case Checked:
    case Mixed:
        setValue(Unchecked);
        break;
    case Unchecked:
        setValue(Checked);
        break;
    default:
        break;
    }
}

QVariant XPCheckBox::bagValue() const
{
    return storedValue();
}

QVariant XPCheckBox::bagDefault() const
{
    return int(Unchecked);
}

void XPCheckBox::setBagValue(const QVariant &value)
{
    setValue(State(value.toInt()));
}
