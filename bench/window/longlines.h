#pragma once
// The --long-lines run of orbisk-bench-window: how long a meeting window, hosting or as a member,
// takes to pass on or show the next chat line after a long one.

#include <QList>
#include <QTextStream>

// For each case and size prints "longline <case> <bytes> <ms>" (ms -1: the short line did not
// come within 120 s), cases window-hosting, meeting-hosting (the meeting alone, for comparison)
// and window-member; or "note <text>" when a case could not run.
void runLongLines(const QList<qsizetype> &sizes, QTextStream &out);
