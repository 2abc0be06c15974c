#pragma once
// The host's rule for names in its roster: no two entries share a name, compared with the
// surrounding spaces trimmed and case folded, the host's own entry included. A member that asks
// for a name in use gets a free variant ("Alice (2)"), one that asks for a blank name a stand-in
// ("成员 3"). The host remembers the name each member asked for, so that its lines beginning with
// that name can be relayed with the name it was given.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>

class NamePolicy
{
public:
    // The text two names are compared by.
    static QString key(QStringView name);
    static bool isBlank(QStringView name) { return name.trimmed().isEmpty(); }
    // What a blank name of connection index becomes; the host (-1) is "主机".
    static QString standIn(int index);
    // The name connection index gets for asked, given the names of everybody else: asked itself
    // when it is not blank and nobody else's name is like it, else the first free variant of it
    // (or of its stand-in), at most maxLength characters long.
    static QString freeName(const QStringList &others, int index, const QString &asked, int maxLength);

    // Connection index asked for asked and was given the name that freeName gives.
    QString admit(const QStringList &others, int index, const QString &asked, int maxLength);
    // The name connection index last asked for, empty when it asked for none.
    QString askedName(int index) const { return m_asked.value(index); }
    void forget(int index) { m_asked.remove(index); }
    void clear() { m_asked.clear(); }

private:
    QHash<int, QString> m_asked;
};
