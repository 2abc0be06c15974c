#pragma once
// The host's rule for names in its roster. A name loses its control and format characters (C0,
// C1, zero-width and bidirectional controls); a character that breaks a line, or a tab, becomes a
// space. No two entries share a name as people see them: names are compared with the surrounding
// spaces trimmed, after NFKC with case folding and by their confusable skeleton (Unicode TS #39),
// so "Ｔｅａｃｈｅｒ" and "Tеacher" with a Cyrillic е are "Teacher", while names of different
// people in any script stay apart. A member that asks for a name in use gets a free variant
// ("Alice (2)"), one that asks for a blank name a stand-in ("成员 3"). The rule only: the names
// asked for are kept by whoever asked (meeting/memberlink.h, and the host's own in
// meeting/memberlinks.h).

#include <QString>
#include <QStringList>
#include <QStringView>

class NamePolicy
{
public:
    // name without its control and format characters, line breaks and tabs made spaces.
    static QString cleaned(QStringView name);
    // The text two names are compared by.
    static QString key(QStringView name);
    static bool isBlank(QStringView name) { return cleaned(name).trimmed().isEmpty(); }
    // What a blank name of connection index becomes; the host (Roster::HostEntry) is "主机".
    static QString standIn(int index);
    // The name connection index gets for asked, given the names of everybody else: asked,
    // cleaned, when that is not blank and nobody else's name is like it, else the first free
    // variant of it (or of its stand-in), at most maxLength characters long.
    static QString freeName(const QStringList &others, int index, const QString &asked, int maxLength);
};
