#include "dialogs/messagebox.h"

#include "dialogs/messageboxwindow.h"

#include <QDesktopServices>
#include <QUrl>

namespace {

HelpHandler &helpHandler()
{
    static HelpHandler function;
    return function;
}

QString &helpFile()
{
    static QString file;
    return file;
}

} // namespace

messagebox::Result ShowMessageBox(const QString &text, messagebox::Flags flags, const QString &title,
                                  const QString &helpFile, int helpContext)
{
    return runMessageBox({text, flags, title, helpFile, helpContext});
}

messagebox::Result MessageBoxPrompter::askWithCaptions(const QString &text, messagebox::Flags flags,
                                                       const QString &title, const QStringList &captions)
{
    return runMessageBox({text, flags, title, QString(), 0, captions});
}

MessagePrompter &programMessageBox()
{
    static MessageBoxPrompter box;
    return box;
}

// The box shows the application title for an empty one; the question names it, so that what
// is asked reads the same to every prompter.
bool Conf(MessagePrompter &prompter, const QString &ctext)
{
    return prompter.showMessageBox(ctext, messagebox::FlagYesNo, ApplicationTitle, QString(), 0)
        == messagebox::ResultYes;
}

QString programHelpFile()
{
    return helpFile();
}

void setProgramHelpFile(const QString &file)
{
    helpFile() = file;
}

void setHelpHandler(HelpHandler handler)
{
    helpHandler() = std::move(handler);
}

// Without a help system of its own the program opens the help file with the desktop's viewer.
void showHelpTopic(const QString &file, int context)
{
    if (helpHandler()) {
        helpHandler()(file, context);
        return;
    }
    if (!file.isEmpty())
        QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}
