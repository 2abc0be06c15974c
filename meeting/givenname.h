#pragma once
// A member's own name as its host gives it, which may differ from the one it asked for (in use,
// blank): read from what the host sends, never from the text of a board line.
//
// Every host relays a member's "[Joined]" back to it, this program's with the name it gave. A
// host of this program sends a joining member nothing before that echo, and the echo before
// the member's roster; a host that gives no other names may relay others' joins first, but
// then the asked name itself comes among them. So until the roster begins, a "[Joined]" of the
// asked name settles it, else the first one is the given name. The roster entry of that name
// is the member's own, and a later "[People]" line for its index renames it.

#include <QString>

class GivenName
{
public:
    // A connect starts: asked is the name the "[Joined]" line asks for.
    void joining(const QString &asked);
    // The host sent "[Joined]" + name.
    void joinedSeen(const QString &name);
    // The host sent "[NEW NAME LIST]"; true when the name is now settled as another than asked.
    bool rosterBegins();
    // The host sent "[People]" for index with name; true when that renamed this member.
    bool peopleSeen(int index, const QString &name);
    // The name the host knows this member by; empty until it is settled.
    QString name() const { return m_settled ? m_name : QString(); }

private:
    QString m_asked;
    QString m_name;
    int m_index = 0; // 0: not yet found in the roster
    bool m_settled = false;
};
