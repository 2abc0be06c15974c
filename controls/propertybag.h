#pragma once
// The named values a control saves and loads. A value equal to its default is not stored, and a
// missing key reads as its default, so a bag holds only what differs from a new control.

#include "controls/lustringlobal.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

class LUSTRIN_EXPORT PropertyBag
{
public:
    QVariant readProperty(const QString &name, const QVariant &defaultValue) const;
    void writeProperty(const QString &name, const QVariant &value, const QVariant &defaultValue);

    bool contains(const QString &name) const;
    // Stored keys in the order they were written.
    QStringList keys() const;
    // Every key asked for by readProperty, in order, stored or not.
    QStringList keysRead() const { return m_keysRead; }

    QByteArray save() const;
    static PropertyBag load(const QByteArray &data);

private:
    int indexOf(const QString &name) const;

    QList<QPair<QString, QVariant>> m_values;
    mutable QStringList m_keysRead;
};
