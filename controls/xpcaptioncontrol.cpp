#include "controls/xpcaptioncontrol.h"

#include <QEvent>

XPCaptionControl::XPCaptionControl(HoverTimer timer, QWidget *parent)
    : XPControl(timer, parent), m_lbl(new CaptionLabel(this))
{
    m_lbl->setText(objectName());
    connect(m_lbl, &CaptionLabel::changed, this, [this] { layoutFace(); });
    connect(this, &QObject::objectNameChanged, this, [this](const QString &name) {
        if (m_captionFollowsName)
            m_lbl->setText(name);
    });
}

QString XPCaptionControl::caption() const
{
    return m_lbl->text();
}

void XPCaptionControl::setCaption(const QString &caption)
{
    m_captionFollowsName = false;
    m_lbl->setText(caption);
    emit propertiesChanged();
    notifyHost("Caption");
}

void XPCaptionControl::setFontProperty(const QFont &font)
{
    setFont(font);
    m_lbl->setFont(font);
    layoutFace();
    emit propertiesChanged();
    notifyHost("Font");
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
