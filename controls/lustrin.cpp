/*
 * Describes the library's control classes through their Qt meta-objects and creates controls from
 * them. Each ControlClass pairs a static meta-object with a creation function, so identities,
 * properties and events can be read without constructing a control. Lookups by ProgID or class
 * identifier walk one shared list, and createControl passes the match to its creation function.
 * Member identifiers come from the class information first and from a table of event numbers
 * second.
 */
#include "controls/lustrin.h"

#include "controls/xpcheckbox.h"
#include "controls/xpcommandbutton.h"
#include "controls/xpframe.h"
#include "controls/xpoptionbutton.h"
#include "controls/xptitlebuttons.h"
#include "controls/xptitlehelpbutton.h"

#include <QMetaClassInfo>
#include <QMetaMethod>
#include <QMetaObject>

namespace Lustrin {

namespace {

// Gives every constructor the same plain function signature, so that a ControlClass can hold its
// address.
template <typename Control>
XPControl *make(QWidget *parent)
{
    return new Control(parent);
}

template <typename Control>
ControlClass entry()
{
    return {&Control::staticMetaObject, &make<Control>};
}

// The lookup also searches the base classes, so a control can inherit an entry. A key found
// nowhere gives a null string, which the callers turn into a null QUuid or the number 0.
QString classInfo(const QMetaObject *metaObject, const char *key)
{
    const int i = metaObject->indexOfClassInfo(key);
    return i < 0 ? QString() : QString::fromUtf8(metaObject->classInfo(i).value());
}

struct EventId
{
    const char *name;
    int id;
};

constexpr EventId eventIds[] = {
    {"Click", -600}, {"DblClick", -601}, {"KeyDown", -602}, {"KeyPress", -603}, {"KeyUp", -604},
    {"MouseDown", -605}, {"MouseMove", -606}, {"MouseUp", -607}, {"MouseOut", 1},
};

} // namespace

QString ControlClass::name() const
{
    return QString::fromLatin1(metaObject->className());
}

QString ControlClass::progId() const
{
    return classInfo(metaObject, "ProgID");
}

QUuid ControlClass::classId() const
{
    return QUuid::fromString(classInfo(metaObject, "ClassId"));
}

int ControlClass::toolboxBitmap() const
{
    return classInfo(metaObject, "ToolboxBitmap").toInt();
}

QPixmap ControlClass::toolboxPicture() const
{
    return QPixmap(QStringLiteral(":/lustrin/toolbox%1.png").arg(toolboxBitmap()));
}

QString ControlClass::integration() const
{
    return classInfo(metaObject, "Integration");
}

bool ControlClass::isContainer() const
{
    return integration() == QLatin1String("Container");
}

QString ControlClass::defaultInterface() const
{
    return classInfo(metaObject, "DefaultInterface");
}

QString ControlClass::eventInterface() const
{
    return classInfo(metaObject, "EventInterface");
}

// Starting at propertyOffset leaves out what the base classes declare, including QWidget's own
// properties.
QStringList ControlClass::properties() const
{
    QStringList names;
    for (int i = metaObject->propertyOffset(); i < metaObject->propertyCount(); ++i)
        names.append(QString::fromLatin1(metaObject->property(i).name()));
    return names;
}

QStringList ControlClass::events() const
{
    // The signals declared below XPControl: in the control's class, or in the base that declares
    // the event interface it shares with its siblings (XPButtonControl, XPTitleBarButton).
    QStringList names;
    // Method indexes run from the root class downwards, so starting at XPControl's total skips its
    // methods and those of its bases. The result follows declaration order, intermediate bases
    // first.
    for (int i = XPControl::staticMetaObject.methodCount(); i < metaObject->methodCount(); ++i) {
        const QMetaMethod method = metaObject->method(i);
        if (method.methodType() == QMetaMethod::Signal)
            names.append(QString::fromLatin1(method.name()));
    }
    return names;
}

QUuid libraryId()
{
    return QUuid::fromString(QLatin1String("{02a6a966-b771-4d92-bdd0-a5c195b4fefb}"));
}

const QList<ControlClass> &controlClasses()
{
    // Built on the first call and never changed afterwards, so the pointers that findClass returns
    // into it stay valid until the program ends.
    static const QList<ControlClass> classes{
        entry<XPCheckBox>(),     entry<XPCommandButton>(), entry<XPTitleHelpButton>(),
        entry<XPTitleButtons>(), entry<XPOptionButton>(),  entry<XPFrame>(),
    };
    return classes;
}

const ControlClass *findClass(const QString &progIdOrClassId)
{
    // Text that is no identifier, such as a ProgID, parses to a null QUuid. The isNull test below
    // keeps it from matching a class whose own identifier reads as null.
    const QUuid id = QUuid::fromString(progIdOrClassId);
    for (const ControlClass &control : controlClasses()) {
        if (control.progId().compare(progIdOrClassId, Qt::CaseInsensitive) == 0
            || (!id.isNull() && control.classId() == id))
            return &control;
    }
    return nullptr;
}

XPControl *createControl(const QString &progIdOrClassId, QWidget *parent)
{
    const ControlClass *control = findClass(progIdOrClassId);
    return control ? control->create(parent) : nullptr;
}

bool canUnloadNow()
{
    return XPControl::liveInstances() == 0;
}

// A "MemberId." entry wins over the event table. The table is consulted only for signals the class
// really declares, so "DblClick" gives 0 for a control without that signal.
int memberId(const QMetaObject *metaObject, const QString &member)
{
    const QString key = QStringLiteral("MemberId.") + member;
    const int info = metaObject->indexOfClassInfo(key.toLatin1().constData());
    // Base 0 lets the entry be written in decimal or, with an 0x prefix, in hexadecimal; text that
    // is no number gives 0.
    if (info >= 0)
        return QString::fromLatin1(metaObject->classInfo(info).value()).toInt(nullptr, 0);
    if (!ControlClass{metaObject, nullptr}.events().contains(member))
        return 0;
    for (const EventId &event : eventIds) {
        if (member == QLatin1String(event.name))
            return event.id;
    }
    return 0;
}

} // namespace Lustrin
