#pragma once
// Who says a chat line: its text names the speaker first ("Bob: hi", "*Bob*: psst"), and the
// host makes that name the speaker's own before it shows or relays the line. A text that begins
// with the speaker's roster name passes unchanged; one that begins with the name the speaker
// asked for (the host gave it another) gets the roster name in its place; any other text gets the
// roster name put in front. Nothing is dropped.

#include <QString>
#include <QStringView>

namespace speaker {

enum class Kind { Public, Private };

// "Bob: " or "*Bob*: ".
QString prefix(Kind kind, QStringView name);
bool beginsWith(Kind kind, QStringView text, QStringView name);
// text as said by the member whose roster name is given and who asked for the name asked.
QString attributed(Kind kind, const QString &text, QStringView given, QStringView asked);

} // namespace speaker
