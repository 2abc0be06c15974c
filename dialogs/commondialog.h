#pragma once
// The program's save-file dialog (the main window's common dialog). Filters are given in the
// classic form "description|pattern|description|pattern"; the first entry is the one offered.

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

struct SaveFileRequest
{
    QString filter;   // "description|pattern|..."
    QString fileName; // proposed name, without folder
};

// Answers save dialogs instead of showing them (tests); an empty function shows the dialog.
using SaveFileResponder = std::function<QString(const SaveFileRequest &)>;
void setSaveFileResponder(SaveFileResponder responder);

// Shows the dialog for saving; the chosen file name, or an empty one when nothing was chosen.
QString ShowSave(QWidget *parent, const QString &filter, const QString &fileName);

// "desc|pat|desc|pat" as Qt name filters, "desc (pat)" each; a description that already ends
// in its pattern keeps it once.
QStringList nameFilters(const QString &filter);
