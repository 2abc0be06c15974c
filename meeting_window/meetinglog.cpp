/*
 * Asks whether to keep the meeting log, finds a file name and writes the log under a date and time
 * heading. saveMeetingLog puts the question and hands a yes to saveMeetingLogAs, which repeats
 * dialog and writing until the log is saved or the dialog is dismissed. writeMeetingLog reports
 * failure as text, an empty string meaning success.
 */
#include "meeting_window/meetinglog.h"

#include "gbk/gbk.h"
#include "meeting/protocol.h"
#include "meeting_window/boardlog.h"
#include "meeting_window/savenames.h"
#include "dialogs/commondialog.h"
#include "dialogs/messagebox.h"

#include <QCoreApplication>
#include <QLocale>
#include <QRegularExpression>
#include <QSaveFile>

namespace {

// The user's time format, without the time zone that Qt's long format adds.
QString timeText(const QTime &time)
{
    QString format = QLocale().timeFormat(QLocale::LongFormat);
    // "h:mm:ss AP tttt" becomes "h:mm:ss AP"; where the zone stands first, a blank is left in
    // front, which trimmed() removes.
    format.remove(QRegularExpression(QStringLiteral("\\s*t+")));
    return QLocale().toString(time, format.trimmed());
}

} // namespace

QString meetingLogFilter()
{
    return QCoreApplication::translate("MeetingLog",
                                       "txt 文件 (*.txt)|*.txt|Text files (*.txt)|*.txt|Ini Files (*.ini)|*.ini|"
                                       "Registry Files (*.log)|*.log|Depuration Files (*.dpr)|*.dpr|All files (*.*)|*.*");
}

QString writeMeetingLog(const QString &path, const QDateTime &when, const BoardLog &board)
{
    // QSaveFile writes to a temporary file and replaces the target at commit(), so each earlier
    // return leaves an existing log as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    file.write(gbk::encode(shortDateText(when.date()) + QLatin1String("\r\n") + timeText(when.time())
                           + QLatin1String("\r\n")));
    if (!board.writeTo(file)) {
        file.cancelWriting();
        return QCoreApplication::translate("MeetingLog", "留言板的全文未能完整保存在临时文件中");
    }
    file.write("\r\n");
    // Also catches failures of the writes above, whose results are not checked one by one:
    // QSaveFile remembers a write error and refuses to commit.
    if (!file.commit())
        return file.errorString();
    return QString();
}

bool saveMeetingLog(QWidget *parent, MessagePrompter &prompter, const BoardLog &board)
{
    // True lets the caller go on, here without a question since there is nothing to save.
    if (board.isBlank())
        return true;
    // 是, 否 and 取消, which Esc presses too: an accidental close can be called off.
    const messagebox::Result answer =
        prompter.showMessageBox(QCoreApplication::translate("MeetingLog", "要保存会议记录吗?"),
                                messagebox::FlagYesNoCancel | messagebox::FlagEscapeCancels, ApplicationTitle, QString(), 0);
    if (answer == messagebox::ResultCancel)
        return false;
    // The result is not passed on: dismissing the save dialog after a yes still returns true, and
    // only the answer 取消 gives false.
    if (answer == messagebox::ResultYes)
        saveMeetingLogAs(parent, prompter, board);
    return true;
}

bool saveMeetingLogAs(QWidget *parent, MessagePrompter &prompter, const BoardLog &board)
{
    // Taken once, so every retry suggests the same name, while the heading gets the time of the
    // actual writing.
    const QDateTime when = QDateTime::currentDateTime();
    for (;;) {
        const QString name = ShowSave(parent, prompter, meetingLogFilter(),
                                      defaultSaveName(when, QCoreApplication::translate("MeetingLog", "会议记录")),
                                      QStringLiteral("txt"));
        if (name.isEmpty())
            return false;
        const QString error = writeMeetingLog(name, QDateTime::currentDateTime(), board);
        if (error.isEmpty())
            return true;
        prompter.showMessageBox(
            QCoreApplication::translate("MeetingLog", "无法保存会议记录到 %1:\n%2\n请另选一个文件名, 或取消而不保存。")
                .arg(name, error),
            messagebox::FlagExclamation, ApplicationTitle, QString(), 0);
    }
}
