#pragma once
// Default names offered by the save dialogs: the short date, "[", hour, "时", minute, "分]" and
// what is saved, e.g. "12-21-26[14时5分]绘图". Hour and minute have no leading zero; a "/" of the
// date, which a file name cannot hold, becomes "-".

#include <QDateTime>
#include <QString>

QString shortDateText(const QDate &date);
QString defaultSaveName(const QDateTime &when, const QString &what);
