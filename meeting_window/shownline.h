#pragma once
// A line of the message board or of the hidden traffic lists as the window shows it. Laying out
// one very long line of text costs a text box or list seconds, and any member can send one; so
// each piece of a line (pieces are separated by CR LF) longer than MaxShownPiece characters is
// shown cut short, with a mark that says so. The meeting log saves the line whole.

#include <QString>

inline constexpr qsizetype MaxShownPiece = 1000;
// A text box of the window shows its newest lines only, so that what it holds stays bounded.
inline constexpr int MaxShownLines = 5000;
// What the meeting keeps of its board and status texts for the window, in characters.
inline constexpr qsizetype MaxKeptText = 64 * 1024;

QString shownLine(const QString &line);
// A name longer than the meeting takes from its members (a host may send one) is shown cut short.
QString shownName(const QString &name);
