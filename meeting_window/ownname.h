#pragma once
// The user's own name must not be blank to host or to join: a host would give the blank name a
// stand-in, and the user would not know what the others see.

#include <QString>

class MessagePrompter;

// True, after telling the user through prompter, when name is blank.
bool refuseBlankName(MessagePrompter &prompter, const QString &name);
