// A long chat line against the meeting window (orbisk-bench-window --long-lines, offscreen):
// how long the window, hosting or as a member, takes to pass on or show the next line after a
// line of 1 KB, 100 KB and 1 MiB; the meeting alone hosting for comparison.
#include "bench/scenarios.h"
#include "bench/windowprocess.h"

#include <QHash>
#include <QTextStream>

namespace bench {

void runWindowLines(const Options &, Table &table)
{
    // The cap of a line is 1 MiB; the longest one stays a little under it.
    const QList<std::pair<QString, qsizetype>> sizes{{"1 KB", 1000}, {"100 KB", 100000}, {"1 MiB", 1024 * 1024 - 64}};
    struct Case
    {
        QString row;
        QString parameters;
        QString target;
    };
    const QString hostingParameters = QStringLiteral("A's long line and a short one; until B has the short one");
    const QHash<QString, Case> cases{
        {"window-hosting", {"window hosting: next line after a %1 line", hostingParameters, "< 100"}},
        {"meeting-hosting", {"meeting alone hosting: next line after a %1 line", hostingParameters, {}}},
        {"window-member", {"member window: next line after a %1 line",
                           "A's long line and a short one, through a host; until the window shows it", "< 100"}},
    };

    QStringList bytes;
    QHash<QString, QString> sizeNames; // by bytes, as the window prints them
    for (const auto &[name, size] : sizes) {
        bytes.append(QString::number(size));
        sizeNames.insert(bytes.last(), name);
    }
    WindowProcess window({"--long-lines", bytes.join(u',')});
    if (!window.waitForExit(600000)) {
        table.addNote(QStringLiteral("window long lines: the window did not finish"));
        return;
    }
    // "longline <case> <bytes> <ms>" or "note <text>", a line each.
    QString output = QString::fromUtf8(window.output());
    QTextStream lines(&output);
    for (QString line; lines.readLineInto(&line);) {
        const QStringList fields = line.split(u' ');
        if (fields.first() == u"note") {
            table.addNote(QStringLiteral("window long lines: ") + line.mid(5));
            continue;
        }
        if (fields.size() != 4 || fields[0] != u"longline" || !cases.contains(fields[1]))
            continue;
        const Case &c = cases[fields[1]];
        table.add({c.row.arg(sizeNames.value(fields[2])), number(fields[3].toDouble(), 1), "ms", c.parameters,
                   c.target});
    }
}

} // namespace bench
