#include "controls/xpoptionbutton.h"

#include "controls/controlpart.h"
#include "controls/spritestrip.h"

// Nothing of its own yet; the pointer keeps room for it within version 1.
class XPOptionButtonPrivate
{
};

XPOptionButton::XPOptionButton(QWidget *parent)
    : XPChoiceButton({200, 250, PartMove::PartPosition, false}, parent), d(std::make_unique<XPOptionButtonPrivate>())
{
    resize(sizeHint());
    initialise();
}

XPOptionButton::~XPOptionButton() = default;

bool XPOptionButton::value() const
{
    return storedValue() != 0;
}

void XPOptionButton::setValue(bool value)
{
    storeValue(value ? -1 : 0);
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

QPixmap XPOptionButton::glyphPicture(int index, qreal ratio) const
{
    return Lustrin::picture(QStringLiteral(":/lustrin/option%1.png").arg(index), ratio);
}

// One group per top-level form: every XPOptionButton in it is cleared, this one included, then this
// one is selected. Other kinds of option button are left alone. A QButtonGroup cannot hold the
// group: it takes QAbstractButtons only, and its exclusivity acts on every change of the checked
// state, while setting Value by code must leave the others as they are.
void XPOptionButton::changeValueOnClick()
{
    const QList<XPOptionButton *> group = window() == this ? QList<XPOptionButton *>{this}
                                                             : window()->findChildren<XPOptionButton *>();
    for (XPOptionButton *member : group)
        member->setValue(false);
    setValue(true);
}

QVariant XPOptionButton::bagValue() const
{
    return value();
}

QVariant XPOptionButton::bagDefault() const
{
    return false;
}

void XPOptionButton::setBagValue(const QVariant &value)
{
    setValue(value.toBool());
}
