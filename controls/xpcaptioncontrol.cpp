/*
 * Gives a control a caption label and keeps its text, font and layout in step. The label's changed
 * signal leads to a new layout and an accessibility notice, while the setters also report to the
 * host. The read and write helpers use the same ambient defaults, so what is left out of a bag
 * reads back as the ambient value.
 */
#include "controls/xpcaptioncontrol.h"

#include "controls/accessibility.h"
#include "controls/controlpart.h"

#include <QEvent>

class XPCaptionControlPrivate
{
public:
    CaptionLabel *m_lbl = nullptr;
    bool m_captionFollowsName = true;
};

XPCaptionControl::XPCaptionControl(HoverTimer timer, QWidget *parent)
    : XPControl(timer, parent), d(std::make_unique<XPCaptionControlPrivate>())
{
    d->m_lbl = new CaptionLabel(this);
    // Set before the signal is connected, so this first text does not start a layout during
    // construction.
    d->m_lbl->setText(objectName());
    connect(d->m_lbl, &CaptionLabel::changed, this, [this] {
        layoutFace();
        Lustrin::notifyNameChanged(this);
    });
    connect(this, &QObject::objectNameChanged, this, [this](const QString &name) {
        if (d->m_captionFollowsName)
            d->m_lbl->setText(name);
    });
}

XPCaptionControl::~XPCaptionControl() = default;

QString XPCaptionControl::caption() const
{
    return d->m_lbl->text();
}

void XPCaptionControl::setCaption(const QString &caption)
{
    // Ends the following for good, even when the caption set is empty or equal to the name; later
    // renames leave the text alone.
    d->m_captionFollowsName = false;
    d->m_lbl->setText(caption);
    emit propertiesChanged();
    notifyHost("Caption");
}

void XPCaptionControl::setFontProperty(const QFont &font)
{
    // This can reach changeEvent and lay out the face while the label still has its old font, so
    // layoutFace runs again once the label is updated.
    setFont(font);
    d->m_lbl->setFont(font);
    layoutFace();
    emit propertiesChanged();
    notifyHost("Font");
}

CaptionLabel *XPCaptionControl::lbl() const
{
    return d->m_lbl;
}

QString XPCaptionControl::readCaption(const PropertyBag &bag) const
{
    return bag.readProperty(QStringLiteral("Caption"), ambientName()).toString();
}

QFont XPCaptionControl::readFont(const PropertyBag &bag) const
{
    return bag.readProperty(QStringLiteral("Font"), ambientFont()).value<QFont>();
}

void XPCaptionControl::writeCaption(PropertyBag &bag) const
{
    bag.writeProperty(QStringLiteral("Caption"), caption(), ambientName());
}

void XPCaptionControl::writeFont(PropertyBag &bag) const
{
    bag.writeProperty(QStringLiteral("Font"), font(), ambientFont());
}

void XPCaptionControl::changeEvent(QEvent *event)
{
    XPControl::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        layoutFace();
}
