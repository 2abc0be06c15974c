#pragma once
// The program's save-file dialog (the main window's common dialog). Filters are given in the
// classic form "description|pattern|description|pattern"; the first entry is the one offered.
//
// Saving as people expect it: the dialog opens in the user's documents folder, later where the
// user last saved; the extension is added once, only to a name that lacks one of the filter's;
// an existing file is replaced only after the user said so in the program's message box.

#include <QString>
#include <QStringList>
#include <functional>

class MessagePrompter;
class QWidget;

struct SaveFileRequest
{
    QString filter;   // "description|pattern|..."
    QString fileName; // proposed name, without folder
    QString folder;   // where the dialog opens
};

// Answers save dialogs instead of showing them (tests); an empty function shows the dialog.
// A relative answer is taken in the request's folder, as the dialog would.
using SaveFileResponder = std::function<QString(const SaveFileRequest &)>;
void setSaveFileResponder(SaveFileResponder responder);

// Shows the dialog for saving; the chosen path, with the extension defaultSuffix (without the
// dot) added where the name has none of the filter's, or an empty one when nothing was chosen.
// Whether to replace an existing file is asked through prompter.
QString ShowSave(QWidget *parent, MessagePrompter &prompter, const QString &filter, const QString &fileName,
                 const QString &defaultSuffix);

// "desc|pat|desc|pat" as Qt name filters, "desc (pat)" each; a description that already ends
// in its pattern keeps it once.
QStringList nameFilters(const QString &filter);
// name with ".suffix" added unless it already ends in one of the filter's extensions or suffix.
QString withExtension(const QString &name, const QString &filter, const QString &suffix);
// The folder the next save dialog opens in.
QString saveFolder();
