/*
 * Builds the suggested file name from the default locale's short date.
 */
#include "meeting_window/savenames.h"

#include <QCoreApplication>
#include <QLocale>

QString shortDateText(const QDate &date)
{
    return QLocale().toString(date, QLocale::ShortFormat);
}

QString defaultSaveName(const QDateTime &when, const QString &what)
{
    QString date = shortDateText(when.date());
    // Under a locale that writes 12/21/26 this gives 12-21-26; other separators, such as dots,
    // stay.
    date.replace(QLatin1Char('/'), QLatin1Char('-'));
    date.remove(QChar(0));
    const QTime time = when.time();
    return date + QCoreApplication::translate("SaveNames", "[%1时%2分]").arg(time.hour()).arg(time.minute()) + what;
}
