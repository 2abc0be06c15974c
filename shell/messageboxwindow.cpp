/*
 * Answers every message box request with ResultOK, without reading it.
 */
#include "shell/messageboxwindow.h"

#include "shell/messageboxlayout.h"

int runMessageBox(const MessageBoxRequest &)
{
    return msgbox::ResultOK;
}
