#pragma once
// ShowMessageBox: every message and question of the program goes through this modal box, which
// answers with the button that closed it. Windows ask through the MessagePrompter their owner
// gives them; MessageBoxPrompter is the one that shows this box.

#include "meeting/messageprompter.h"

#include <QString>
#include <QStringList>
#include <functional>

struct MessageBoxRequest
{
    QString text;
    messagebox::Flags flags;
    QString title; // empty: the application title
    QString helpFile;
    int helpContext = 0;
    QStringList captions{}; // the row's buttons, left to right; empty: their own captions
};

messagebox::Result ShowMessageBox(const QString &text, messagebox::Flags flags = {}, const QString &title = QString(),
                                  const QString &helpFile = QString(), int helpContext = 0);

// The program's message box as a prompter.
class MessageBoxPrompter final : public MessagePrompter
{
public:
    messagebox::Result showMessageBox(const QString &text, messagebox::Flags flags, const QString &title,
                                      const QString &helpFile, int helpContext) override
    {
        return ShowMessageBox(text, flags, title, helpFile, helpContext);
    }
    messagebox::Result askWithCaptions(const QString &text, messagebox::Flags flags, const QString &title,
                                       const QStringList &captions) override;
};

// The box itself, for windows whose owner gives them no other prompter. It keeps no state.
MessagePrompter &programMessageBox();

// The yes/no question: true exactly when the user answered "是(&Y)".
bool Conf(MessagePrompter &prompter, const QString &ctext);

// The program's help file, as the last box with the help flag left it.
QString programHelpFile();
void setProgramHelpFile(const QString &file);

// Shows help topic context of file when "帮助(&H)" or F1 is pressed in a box; replaceable.
using HelpHandler = std::function<void(const QString &file, int context)>;
void setHelpHandler(HelpHandler handler);
void showHelpTopic(const QString &file, int context);
