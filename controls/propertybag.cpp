/*
 * Keeps named values in a list in writing order and turns that list into bytes and back. Reading
 * falls back to the caller's default and records the key asked for; writing drops values equal to
 * their default. All state sits in the private object, which every constructor and assignment
 * leaves in place, so the methods use d without a null check.
 */
#include "controls/propertybag.h"

#include <QDataStream>
#include <QIODevice>
#include <QList>
#include <QPair>

#include <utility>

class PropertyBagPrivate
{
public:
    int indexOf(const QString &name) const
    {
        for (int i = 0; i < m_values.size(); ++i) {
            if (m_values.at(i).first == name)
                return i;
        }
        return -1;
    }

    QList<QPair<QString, QVariant>> m_values;
    QStringList m_keysRead;
};

PropertyBag::PropertyBag()
    : d(std::make_unique<PropertyBagPrivate>())
{
}

// Copies the record of keys read along with the values.
PropertyBag::PropertyBag(const PropertyBag &other)
    : d(std::make_unique<PropertyBagPrivate>(*other.d))
{
}

// A moved-from bag stays usable: it is left empty.
PropertyBag::PropertyBag(PropertyBag &&other) noexcept
    : d(std::exchange(other.d, std::make_unique<PropertyBagPrivate>()))
{
}

PropertyBag &PropertyBag::operator=(const PropertyBag &other)
{
    *d = *other.d;
    return *this;
}

PropertyBag &PropertyBag::operator=(PropertyBag &&other) noexcept
{
    // The source receives this bag's former contents and so also remains usable.
    std::swap(d, other.d);
    return *this;
}

PropertyBag::~PropertyBag() = default;

QVariant PropertyBag::readProperty(const QString &name, const QVariant &defaultValue) const
{
    // Changes the private object although the method is const, so even reads of one bag from
    // several threads need a lock.
    d->m_keysRead.append(name);
    const int i = d->indexOf(name);
    return i < 0 ? defaultValue : d->m_values.at(i).second;
}

void PropertyBag::writeProperty(const QString &name, const QVariant &value, const QVariant &defaultValue)
{
    // The old entry goes first, so a rewritten key moves to the end of the order, and writing the
    // default removes the key altogether.
    const int i = d->indexOf(name);
    if (i >= 0)
        d->m_values.removeAt(i);
    if (value != defaultValue)
        d->m_values.append({name, value});
}

bool PropertyBag::contains(const QString &name) const
{
    return d->indexOf(name) >= 0;
}

QStringList PropertyBag::keys() const
{
    QStringList names;
    for (const auto &entry : std::as_const(d->m_values))
        names.append(entry.first);
    return names;
}

QStringList PropertyBag::keysRead() const
{
    return d->m_keysRead;
}

QByteArray PropertyBag::save() const
{
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    // Must match the version set in load, or the stored bytes may be read differently. The keys
    // read are not saved.
    out.setVersion(QDataStream::Qt_6_4);
    out << d->m_values;
    return data;
}

PropertyBag PropertyBag::load(const QByteArray &data)
{
    PropertyBag bag;
    QDataStream in(data);
    in.setVersion(QDataStream::Qt_6_4);
    // Read entry by entry: a count taken on trust from damaged bytes must not size an allocation.
    quint32 count = 0;
    in >> count;
    QList<QPair<QString, QVariant>> &values = bag.d->m_values;
    for (quint32 i = 0; i < count && in.status() == QDataStream::Ok && !in.atEnd(); ++i) {
        std::pair<QString, QVariant> entry;
        in >> entry.first >> entry.second;
        if (in.status() == QDataStream::Ok)
            values.append(entry);
    }
    // Loading is all or nothing: a count of 3 followed by only two entries gives an empty bag, not
    // a partial one.
    if (in.status() != QDataStream::Ok || qsizetype(count) != values.size())
        values.clear();
    return bag;
}
