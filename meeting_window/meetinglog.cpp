#include "meeting_window/meetinglog.h"

#include "gbk/gbk.h"
#include "meeting/protocol.h"
#include "meeting_window/savenames.h"
#include "dialogs/commondialog.h"
#include "dialogs/messagebox.h"

#include <QLocale>
#include <QRegularExpression>
#include <QSaveFile>

namespace {

// The user's time format, without the time zone that Qt's long format adds.
QString timeText(const QTime &time)
{
    QString format = QLocale().timeFormat(QLocale::LongFormat);
    format.remove(QRegularExpression(QStringLiteral("\\s*t+")));
    return QLocale().toString(time, format.trimmed());
}

} // namespace

QString meetingLogFilter()
{
    return QStringLiteral("txt 文件 (*.txt)|*.txt|Text files (*.txt)|*.txt|Ini Files (*.ini)|*.ini|"
                          "Registry Files (*.log)|*.log|Depuration Files (*.dpr)|*.dpr|All files (*.*)|*.*");
}

QByteArray meetingLogBytes(const QDateTime &when, const QString &boardText)
{
    const QString text = shortDateText(when.date()) + QLatin1String("\r\n") + timeText(when.time())
        + QLatin1String("\r\n") + boardText + QLatin1String("\r\n");
    return gbk::encode(text);
}

QString writeMeetingLog(const QString &path, const QDateTime &when, const QString &boardText)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    file.write(meetingLogBytes(when, boardText));
    if (!file.commit())
        return file.errorString();
    return QString();
}

void saveMeetingLog(QWidget *parent, MessagePrompter &prompter, const QString &boardText)
{
    if (IsBlank(boardText))
        return;
    if (!Conf(prompter, QStringLiteral("要保存会议记录吗?")))
        return;
    const QDateTime when = QDateTime::currentDateTime();
    for (;;) {
        const QString name = ShowSave(parent, meetingLogFilter(), defaultSaveName(when, QStringLiteral("会议记录")));
        if (name.isEmpty())
            return;
        const QString error = writeMeetingLog(name, QDateTime::currentDateTime(), boardText);
        if (error.isEmpty())
            return;
        prompter.showMessageBox(
            QStringLiteral("无法保存会议记录到 %1:\n%2\n请另选一个文件名, 或取消而不保存。").arg(name, error),
            messagebox::FlagExclamation, ApplicationTitle, QString(), 0);
    }
}
