#pragma once
// What the program sets up before its first window: Qt's translations, names and version, the
// font substitutions, the window font "宋体" 9 pt and the program icon.

void prepareApplication();
// Qt's own texts in the user's language, where Qt's translations are installed.
void loadQtTranslations();
// False, after saying why on standard error and in a message, when this Qt cannot convert GBK.
bool textEncodingAvailable();
