#pragma once
// ShowMessageBox: every message and question of the program goes through this modal box, which
// answers with the code of the button that closed it (Abort 1, Cancel 2, Ignore 4, No 8, OK 16,
// Retry 32, Yes 64). The flags are those of dialogs/messageboxlayout.h.

#include <QString>
#include <functional>

struct MessageBoxRequest
{
    QString text;
    int flags = 0;
    QString title; // already the application title when the caller gave none
    QString helpFile;
    int helpContext = 0;
};

// Answers boxes instead of showing them (tests); an empty function shows the box.
using MessageBoxResponder = std::function<int(const MessageBoxRequest &)>;
void setMessageBoxResponder(MessageBoxResponder responder);

int ShowMessageBox(const QString &text, int flags = 0, const QString &title = QString(),
                   const QString &helpFile = QString(), int helpContext = 0);

// The yes/no question: true exactly when the user answered "是(&Y)".
bool Conf(const QString &ctext);

// The program's help file, as the last box with the help flag left it.
QString programHelpFile();
void setProgramHelpFile(const QString &file);

// Shows help topic context of file when "帮助(&H)" or F1 is pressed in a box; replaceable.
using HelpHandler = std::function<void(const QString &file, int context)>;
void setHelpHandler(HelpHandler handler);
void showHelpTopic(const QString &file, int context);
