/*
 * Answers Qt Designer's questions about each control by passing them on to a
 * Lustrin::ControlClass. The collection's constructor walks the library's list of classes and
 * makes one factory for each; Designer then reads names, icon and XML from the factory and calls
 * createWidget for the real widgets.
 */
#include "controls/designer/lustrindesignerplugin.h"

#include "controls/xpcontrol.h"

#include <QIcon>
#include <QMetaObject>

ControlFactory::ControlFactory(const Lustrin::ControlClass &control, QObject *parent)
    : QObject(parent), m_class(control)
{
}

QString ControlFactory::name() const
{
    return m_class.name();
}

QString ControlFactory::group() const
{
    return QString::fromLatin1(Lustrin::LibraryName);
}

QString ControlFactory::toolTip() const
{
    return m_class.progId();
}

QString ControlFactory::whatsThis() const
{
    return QStringLiteral("%1 (%2), %3 %4")
        .arg(m_class.progId(), m_class.classId().toString(), QLatin1String(Lustrin::LibraryName),
             QLatin1String(Lustrin::LibraryVersion));
}

QString ControlFactory::includeFile() const
{
    // A class called XPCheckBox gives "controls/xpcheckbox.h", so a control's header must be named
    // after its class in lower case.
    return QStringLiteral("controls/%1.h").arg(name().toLower());
}

QIcon ControlFactory::icon() const
{
    return QIcon(m_class.toolboxPicture());
}

bool ControlFactory::isContainer() const
{
    return m_class.isContainer();
}

QWidget *ControlFactory::createWidget(QWidget *parent)
{
    return m_class.create(parent);
}

void ControlFactory::initialize(QDesignerFormEditorInterface *)
{
    m_initialized = true;
}

QString ControlFactory::domXml() const
{
    // A control without a parent is made just to learn its default size, so it must be deleted
    // here.
    XPControl *sample = m_class.create(nullptr);
    const QSize size = sample->size();
    delete sample;
    QString objectName = name();
    // Lowers the first letter only, so XPFrame gives xPFrame. The class name must not be empty.
    objectName[0] = objectName.at(0).toLower();
    return QStringLiteral("<ui language=\"c++\"><widget class=\"%1\" name=\"%2\">"
                          "<property name=\"geometry\"><rect><x>0</x><y>0</y>"
                          "<width>%3</width><height>%4</height></rect></property>"
                          "</widget></ui>")
        .arg(name(), objectName)
        .arg(size.width())
        .arg(size.height());
}

LustrinDesignerPlugins::LustrinDesignerPlugins(QObject *parent)
    : QObject(parent)
{
    // The collection becomes the parent of each factory and deletes it with itself.
    for (const Lustrin::ControlClass &control : Lustrin::controlClasses())
        m_factories.append(new ControlFactory(control, this));
}
