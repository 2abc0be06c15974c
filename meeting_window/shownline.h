#pragma once
// A line of the message board or of the hidden traffic lists as the window shows it. Laying out
// one very long line of text costs a text box or list seconds, and any member can send one; so
// each piece of a line (pieces are separated by CR LF) longer than MaxShownPiece characters is
// shown cut short, with a mark that says so. The meeting keeps the whole line, and the meeting
// log saves it whole.

#include <QString>

inline constexpr qsizetype MaxShownPiece = 1000;

QString shownLine(const QString &line);
