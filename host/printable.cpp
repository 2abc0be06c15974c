/*
 * Copies text one UTF-16 unit at a time, replacing control characters with visible symbols.
 */
#include "host/printable.h"

QString printable(QStringView text)
{
    QString shown;
    shown.reserve(text.size());
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        if (code == u'\t' || (code >= 0x20 && code != 0x7F))
            shown += c;
        else
            shown += QChar(code == 0x7F ? char16_t(0x2421) : char16_t(0x2400 + code)); // U+2400 ␀ ... U+241F, U+2421 ␡
    }
    return shown;
}
