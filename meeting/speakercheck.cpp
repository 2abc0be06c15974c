/*
 * Tests and rewrites the opening of a line; attributed cuts a prefix off only after beginsWith has
 * matched it, so prefix and beginsWith must describe exactly the same two forms.
 */
#include "meeting/speakercheck.h"

namespace speaker {

QString prefix(Kind kind, QStringView name)
{
    return kind == Kind::Public ? name.toString() + QLatin1String(": ")
                                : u'*' + name.toString() + QLatin1String("*: ");
}

bool beginsWith(Kind kind, QStringView text, QStringView name)
{
    if (kind == Kind::Public)
        return text.startsWith(name) && text.sliced(name.size()).startsWith(QLatin1String(": "));
    return text.startsWith(u'*') && text.sliced(1).startsWith(name)
        && text.sliced(1 + name.size()).startsWith(QLatin1String("*: "));
}

QString attributed(Kind kind, const QString &text, QStringView given, QStringView asked)
{
    if (beginsWith(kind, text, given))
        return text;
    // Given "Bob2" and asked "Bob", "Bob: hi" loses the five characters of "Bob: " and becomes
    // "Bob2: hi".
    if (asked != given && beginsWith(kind, text, asked))
        return prefix(kind, given) + QStringView(text).sliced(prefix(kind, asked).size()).toString();
    return prefix(kind, given) + text;
}

} // namespace speaker
