/*
 * One switch decides which characters break a line; the search and the replacement both go by it,
 * so they always agree.
 */
#include "meeting/linebreaks.h"

#include <algorithm>

namespace linebreaks {

bool breaksLine(QChar c)
{
    switch (c.unicode()) {
    case u'\n':
    case u'\v':
    case u'\f':
    case u'\r':
    case 0x0085:
    case 0x2028:
    case 0x2029:
        return true;
    default:
        return false;
    }
}

bool contains(QStringView text)
{
    return std::any_of(text.begin(), text.end(), breaksLine);
}

QString oneLine(const QString &text)
{
    if (!contains(text))
        return text;
    QString line = text;
    // Replaces one for one, so the length stays the same: CR LF becomes two spaces.
    std::replace_if(line.begin(), line.end(), breaksLine, QChar(u' '));
    return line;
}

} // namespace linebreaks
