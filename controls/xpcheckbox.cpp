#include "controls/xpcheckbox.h"

XPCheckBox::XPCheckBox(QWidget *parent)
    : XPChoiceButton({240, 290, PartMove::AsReceived, true}, parent), m_pc(QStringLiteral(":/lustrin/checkbox.png"), 12, 1)
{
    resize(sizeHint());
    initialise();
}

QSize XPCheckBox::sizeHint() const
{
    return {qMax(96, 19 + lbl()->sizeHint().width() + 2), qMax(17, lbl()->sizeHint().height() + 2)};
}

int XPCheckBox::glyphIndex(Look look) const
{
    const int value = storedValue();
    return value >= Unchecked && value <= Mixed ? 4 * value + look : -1;
}

QPixmap XPCheckBox::glyphPicture(int index) const
{
    return m_pc.cell(index);
}

void XPCheckBox::changeValueOnClick()
{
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
