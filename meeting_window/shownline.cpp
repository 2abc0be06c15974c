/*
 * Shortens lines and names for display, returning those within their limit unchanged.
 */
#include "meeting_window/shownline.h"

#include "meeting/meeting.h"

#include <QCoreApplication>
#include <algorithm>

QString shownLine(const QString &line)
{
    // A line this short cannot hold a piece over the limit.
    if (line.size() <= MaxShownPiece)
        return line;
    QString shown;
    qsizetype start = 0;
    for (;;) {
        const qsizetype end = line.indexOf(QLatin1String("\r\n"), start);
        const qsizetype length = (end < 0 ? line.size() : end) - start;
        shown += QStringView(line).sliced(start, std::min(length, MaxShownPiece));
        // A piece of 1500 characters shows its first 1000 and a mark giving both numbers.
        if (length > MaxShownPiece)
            shown += QCoreApplication::translate("ShownLine", " …[此行共 %1 字, 只显示前 %2 字; 会议记录保存全文]")
                         .arg(length)
                         .arg(MaxShownPiece);
        if (end < 0)
            return shown;
        // The separator is put back, so the shown line keeps its number of pieces.
        shown += QLatin1String("\r\n");
        start = end + 2;
    }
}

QString shownName(const QString &name)
{
    if (name.size() <= Meeting::MaxNameLength)
        return name;
    return name.left(Meeting::MaxNameLength) + QStringLiteral("…");
}
