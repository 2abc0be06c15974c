#pragma once
// What the program sets up before its first window: its catalogue and Qt's for the user's
// locale, names and version, the font substitutions, the window font "宋体" 9 pt and the program
// icon.

void prepareApplication();
// False, after saying why on standard error and in a message, when this Qt cannot convert GBK.
bool textEncodingAvailable();
