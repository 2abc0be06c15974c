#include "controls/propertybag.h"

#include <QDataStream>
#include <QIODevice>

QVariant PropertyBag::readProperty(const QString &name, const QVariant &defaultValue) const
{
    m_keysRead.append(name);
    const int i = indexOf(name);
    return i < 0 ? defaultValue : m_values.at(i).second;
}

void PropertyBag::writeProperty(const QString &name, const QVariant &value, const QVariant &defaultValue)
{
    const int i = indexOf(name);
    if (i >= 0)
        m_values.removeAt(i);
    if (value != defaultValue)
        m_values.append({name, value});
}

bool PropertyBag::contains(const QString &name) const
{
    return indexOf(name) >= 0;
}

QStringList PropertyBag::keys() const
{
    QStringList names;
    for (const auto &entry : m_values)
        names.append(entry.first);
    return names;
}

QByteArray PropertyBag::save() const
{
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_4);
    out << m_values;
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
    for (quint32 i = 0; i < count && in.status() == QDataStream::Ok && !in.atEnd(); ++i) {
        std::pair<QString, QVariant> entry;
        in >> entry.first >> entry.second;
        if (in.status() == QDataStream::Ok)
            bag.m_values.append(entry);
    }
    if (in.status() != QDataStream::Ok || qsizetype(count) != bag.m_values.size())
        bag.m_values.clear();
    return bag;
}

int PropertyBag::indexOf(const QString &name) const
{
    for (int i = 0; i < m_values.size(); ++i) {
        if (m_values.at(i).first == name)
            return i;
    }
    return -1;
}
