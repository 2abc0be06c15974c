#pragma once

#include "meeting/messageprompter.h"
#include "dialogs/messagebox.h"

// The meeting asks the user through the program's message box.
class MessageBoxPrompter final : public MessagePrompter
{
public:
    int showMessageBox(const QString &text, int flags, const QString &title, const QString &helpFile,
                       int helpContext) override
    {
        return ShowMessageBox(text, flags, title, helpFile, helpContext);
    }
};
