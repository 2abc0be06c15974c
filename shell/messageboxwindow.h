#pragma once

#include "shell/messagebox.h"

// Shows the box for request modally and returns the result code of the button that closed it.
int runMessageBox(const MessageBoxRequest &request);
