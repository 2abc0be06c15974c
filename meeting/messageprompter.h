#pragma once
// How the program asks the user something: a message box chosen by flags and answered with the
// button that closed it. The meeting asks through a MessagePrompter that its owner gives it; the
// dialogs show the box for those flags (dialogs/messagebox.h, dialogs/messageboxlayout.h).

#include <QFlags>
#include <QString>
#include <QStringList>

namespace messagebox {

// Buttons: the first of AbortRetryIgnore, OkCancel, YesNo, YesNoCancel, RetryCancel that is set
// chooses the row (none of them: one OK button); Help adds "帮助(&H)"; DefaultButton1..4 pick
// the default button. Icons: the first of Critical, Exclamation, Information that is set, else
// the question for Question or any higher bit. CentreText centres the text; RightAlignText
// right-aligns it only when it is the whole value.
enum Flag : unsigned {
    FlagOkOnly = 0x4, // acts as no flag at all: one OK button, no icon
    FlagAbortRetryIgnore = 0x01,
    FlagOkCancel = 0x02,
    FlagRetryCancel = 0x08,
    FlagYesNo = 0x10,
    FlagYesNoCancel = 0x20,
    FlagHelp = 0x40,
    FlagEscapeCancels = 0x80, // Esc presses "取消(&C)" in a row that has it: a question that can be called off
    FlagDefaultButton1 = 0x100,
    FlagDefaultButton2 = 0x200,
    FlagDefaultButton3 = 0x400,
    FlagDefaultButton4 = 0x800,
    FlagCritical = 0x1000,
    FlagExclamation = 0x2000,
    FlagInformation = 0x4000,
    FlagQuestion = 0x8000,
    FlagRightAlignText = 0x10000,
    FlagCentreText = 0x20000,
};
Q_DECLARE_FLAGS(Flags, Flag)

// The button that closed the box, by the code the box returns.
enum Result : int {
    ResultAbort = 1,
    ResultCancel = 2,
    ResultIgnore = 4,
    ResultNo = 8,
    ResultOk = 16,
    ResultRetry = 32,
    ResultYes = 64,
};

} // namespace messagebox

Q_DECLARE_OPERATORS_FOR_FLAGS(messagebox::Flags)

// The application title, shown where a message box is given no title.
inline const QString ApplicationTitle = QStringLiteral("Sorvane");

// Where a message box is asked: the program's box, a console, or a test's answers.
class MessagePrompter
{
public:
    virtual ~MessagePrompter() = default;
    // title: empty for the application title; helpContext: 0 for none.
    virtual messagebox::Result showMessageBox(const QString &text, messagebox::Flags flags, const QString &title,
                                              const QString &helpFile, int helpContext) = 0;
    // The same box with the row's buttons captioned captions, left to right: for a question whose
    // answers are actions. It answers with the row's codes; a prompter that shows no buttons of
    // its own answers as showMessageBox does.
    virtual messagebox::Result askWithCaptions(const QString &text, messagebox::Flags flags, const QString &title,
                                               const QStringList &captions)
    {
        Q_UNUSED(captions);
        return showMessageBox(text, flags, title, QString(), 0);
    }
};
