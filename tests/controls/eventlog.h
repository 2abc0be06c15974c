#pragma once
// Records every event a control raises, in order, as "Event:cell" with the cell shown at the
// moment the event was raised, so a test sees whether a repaint came before or after it.

#include "controls/xpcontrol.h"

#include <QMetaMethod>
#include <QStringList>

class EventLog final : public QObject
{
public:
    explicit EventLog(XPControl *control)
        : m_control(control)
    {
        const QMetaObject *meta = control->metaObject();
        for (int i = XPControl::staticMetaObject.methodCount(); i < meta->methodCount(); ++i) {
            if (meta->method(i).methodType() != QMetaMethod::Signal)
                continue;
            QMetaObject::connect(control, i, this, QObject::staticMetaObject.methodCount() + int(m_names.size()),
                                 Qt::DirectConnection);
            m_names.append(QString::fromLatin1(meta->method(i).name()));
        }
    }

    QStringList entries;

    // The entries without the cells.
    QStringList names() const
    {
        QStringList plain;
        for (const QString &entry : entries)
            plain.append(entry.section(QLatin1Char(':'), 0, 0));
        return plain;
    }

    int qt_metacall(QMetaObject::Call call, int id, void **args) override
    {
        id = QObject::qt_metacall(call, id, args);
        if (id < 0 || call != QMetaObject::InvokeMetaMethod)
            return id;
        entries.append(QStringLiteral("%1:%2").arg(m_names.at(id)).arg(m_control->currentCell()));
        return -1;
    }

private:
    XPControl *m_control;
    QStringList m_names;
};
