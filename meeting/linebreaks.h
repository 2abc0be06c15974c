#pragma once
// Text from a member is one line of the board: a character that a text box turns into a new line
// (CR, LF, vertical tab, form feed, NEL U+0085, U+2028, U+2029) would let the rest of the text
// read as a line of its own, somebody else's. The host replaces each by a space before it shows
// or relays the text, and a member does the same with what an older host relays unchanged.

#include <QString>
#include <QStringView>

namespace linebreaks {

bool breaksLine(QChar c);
bool contains(QStringView text);
// text with every line-breaking character replaced by a space; text itself when it has none.
QString oneLine(const QString &text);

} // namespace linebreaks
