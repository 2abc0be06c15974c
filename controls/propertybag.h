#pragma once
// The named values a control saves and loads. A value equal to its default is not stored, and a
// missing key reads as its default, so a bag holds only what differs from a new control.
//
// Part of the installed interface: the controls' persistence functions take a bag. The stored
// values live behind one private pointer, so the class keeps its size within version 1.

#include "controls/lustringlobal.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

class PropertyBagPrivate;

class LUSTRIN_EXPORT PropertyBag
{
public:
    PropertyBag();
    PropertyBag(const PropertyBag &other);
    PropertyBag(PropertyBag &&other) noexcept;
    PropertyBag &operator=(const PropertyBag &other);
    PropertyBag &operator=(PropertyBag &&other) noexcept;
    ~PropertyBag();

    QVariant readProperty(const QString &name, const QVariant &defaultValue) const;
    void writeProperty(const QString &name, const QVariant &value, const QVariant &defaultValue);

    bool contains(const QString &name) const;
    // Stored keys in the order they were written.
    QStringList keys() const;
    // Every key asked for by readProperty, in order, stored or not: what a control reads, for
    // the host that checks its forms.
    QStringList keysRead() const;

    QByteArray save() const;
    static PropertyBag load(const QByteArray &data);

private:
    std::unique_ptr<PropertyBagPrivate> d;
};
