/*
 * Settles a member's name from the host's lines in the order they come: joins propose it, the
 * roster's start fixes it, and later entries find its index and then follow renames.
 */
#include "meeting/givenname.h"

void GivenName::joining(const QString &asked)
{
    *this = GivenName();
    m_asked = asked;
}

void GivenName::joinedSeen(const QString &name)
{
    if (m_settled)
        return;
    // Asked for Ann, the joins Bob, Ann, Cid give Bob, then Ann, and Cid changes nothing.
    if (name == m_asked || m_name.isEmpty())
        m_name = name;
}

bool GivenName::rosterBegins()
{
    if (m_settled)
        return false;
    m_settled = true;
    if (m_name.isEmpty())
        m_name = m_asked;
    return m_name != m_asked;
}

bool GivenName::peopleSeen(int index, const QString &name)
{
    if (!m_settled)
        return false;
    if (m_index == 0) {
        if (name == m_name)
            m_index = index;
        return false;
    }
    if (index != m_index || name == m_name)
        return false;
    m_name = name;
    return true;
}
