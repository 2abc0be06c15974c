#include "dialogs/messagebox.h"

#include "dialogs/messageboxwindow.h"

#include <QDesktopServices>
#include <QUrl>

namespace {

MessageBoxResponder &responder()
{
    static MessageBoxResponder function;
    return function;
}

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

void setMessageBoxResponder(MessageBoxResponder function)
{
    responder() = std::move(function);
}

int ShowMessageBox(const QString &text, int flags, const QString &title, const QString &helpFile, int helpContext)
{
    const MessageBoxRequest request{text, flags, title.isEmpty() ? QStringLiteral("Sorvane") : title, helpFile,
                                    helpContext};
    if (responder())
        return responder()(request);
    return runMessageBox(request);
}

bool Conf(const QString &ctext)
{
    return ShowMessageBox(ctext, 16, QString(), QString(), 0) == 64;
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
