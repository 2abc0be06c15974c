#pragma once
// The meeting log: offered for saving when the meeting window closes with something on the
// message board, and saved at any time through 文件 > 保存 of the main window or Ctrl+S. The file holds the date, the time and the board, each line ending in CR LF,
// in GBK.

#include <QDateTime>
#include <QString>

class BoardLog;
class MessagePrompter;
class QWidget;

QString meetingLogFilter();
// Writes the log all or nothing; an error text on failure.
QString writeMeetingLog(const QString &path, const QDateTime &when, const BoardLog &board);

// The close-time question: asks, offers the save dialog and writes the file. A file that cannot
// be written is reported and the dialog offered again, until the user saves or cancels. False
// when the user answered "取消(&C)" (or Esc): the window then stays open.
bool saveMeetingLog(QWidget *parent, MessagePrompter &prompter, const BoardLog &board);
// What its "是(&Y)" does: the save dialog and the file, until saved (true) or cancelled.
bool saveMeetingLogAs(QWidget *parent, MessagePrompter &prompter, const BoardLog &board);
