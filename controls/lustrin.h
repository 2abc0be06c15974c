#pragma once
// The library as a whole: its six control classes with their identities and type information,
// a class factory, and whether the library may be unloaded.
//
// Each class carries its identity in its meta-object's class information: "ProgID", "ClassId",
// "ToolboxBitmap", "Integration" (Plain, DefaultCancel, NoFocus or Container), "DefaultInterface"
// ("_XPCommandButton", holding the properties), "EventInterface" ("__XPCommandButton", the events,
// which are its signals in interface order) and "MemberId.<property>" for each property.

#include "controls/lustringlobal.h"

#include <QList>
#include <QPixmap>
#include <QString>
#include <QUuid>

class QMetaObject;
class QWidget;
class XPControl;

namespace Lustrin {

inline constexpr char LibraryName[] = "Lustrin";
inline constexpr char LibraryVersion[] = "1.0";

struct LUSTRIN_EXPORT ControlClass
{
    const QMetaObject *metaObject = nullptr;
    XPControl *(*create)(QWidget *parent) = nullptr;

    QString name() const;
    QString progId() const;
    QUuid classId() const;
    int toolboxBitmap() const;
    // The 16 x 15 toolbox picture with the number above.
    QPixmap toolboxPicture() const;
    QString integration() const;
    bool isContainer() const;
    QString defaultInterface() const;
    QString eventInterface() const;
    // Properties and events of the class's own interfaces, in interface order.
    QStringList properties() const;
    QStringList events() const;
};

LUSTRIN_EXPORT QUuid libraryId();
LUSTRIN_EXPORT const QList<ControlClass> &controlClasses();
// By ProgID ("Lustrin.XPFrame") or class identifier ("{...}"); null when unknown.
LUSTRIN_EXPORT const ControlClass *findClass(const QString &progIdOrClassId);
// The class factory: a new control (initialised, no properties applied yet) or null.
LUSTRIN_EXPORT XPControl *createControl(const QString &progIdOrClassId, QWidget *parent = nullptr);
// True while no control of the library is alive.
LUSTRIN_EXPORT bool canUnloadNow();
// Member identifier of a property or event of a class; 0 when it has none.
LUSTRIN_EXPORT int memberId(const QMetaObject *metaObject, const QString &member);

} // namespace Lustrin
