#pragma once

#include <QString>

// How the meeting asks the user something: the program's message box, answered with the
// code of the button pressed (Abort 1, Cancel 2, Ignore 4, No 8, OK 16, Retry 32, Yes 64).
class MessagePrompter
{
public:
    virtual ~MessagePrompter() = default;
    virtual int showMessageBox(const QString &text, int flags, const QString &title,
                               const QString &helpFile, int helpContext) = 0;
};

namespace messagebox {
inline constexpr int FlagOkOnly = 4;        // one OK button, no icon
inline constexpr int FlagYesNo = 0x10;
inline constexpr int FlagExclamation = 0x2000;
inline constexpr int FlagInformation = 0x4000;
inline constexpr int ResultOk = 16;
inline constexpr int ResultYes = 64;
} // namespace messagebox

// The application title, shown where a message box is given no title.
inline const QString ApplicationTitle = QStringLiteral("Sorvane");
