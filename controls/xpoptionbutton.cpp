#include "controls/xpoptionbutton.h"

XPOptionButton::XPOptionButton(QWidget *parent)
    : XPChoiceButton({200, 250, PartMove::PartPosition, false}, parent)
{
    for (int i = 0; i < int(m_img.size()); ++i)
        m_img[i].load(QStringLiteral(":/lustrin/option%1.png").arg(i));
    resize(sizeHint());
    initialise();
}

QSize XPOptionButton::sizeHint() const
{
    return {qMax(96, 17 + lbl()->sizeHint().width() + 2), qMax(17, lbl()->sizeHint().height() + 2)};
}

int XPOptionButton::glyphIndex(Look look) const
{
    switch (storedValue()) {
    case -1: return 4 + look;
    case 0: return look;
    default: return -1;
    }
}

QPixmap XPOptionButton::glyphPicture(int index) const
{
    return m_img.at(index);
}

// One group per top-level form: every XPOptionButton in it is cleared, this one included, then this
// one is selected. Other kinds of option button are left alone.
void XPOptionButton::changeValueOnClick()
{
    const QList<XPOptionButton *> group = window() == this ? QList<XPOptionButton *>{this}
                                                             : window()->findChildren<XPOptionButton *>();
    for (XPOptionButton *member : group)
        member->setValue(false);
    setValue(true);
}
