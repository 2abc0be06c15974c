#pragma once
// The user's own name must not be blank to host or to join: a host would give the blank name a
// stand-in, and the user would not know what the others see.

#include <QString>

// True, after telling the user through the message box, when name is blank.
bool refuseBlankName(const QString &name);
