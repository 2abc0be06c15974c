#pragma once
// FrmMainMDI, the main window: a multiple-document frame with the menus "文件", "网络会议" and
// "帮助" over a landscape. It shows itself only once the meeting window has been closed.

#include "dialogs/messagebox.h"

#include <QMainWindow>

class QMdiArea;

class FrmMainMDI final : public QMainWindow
{
    Q_OBJECT
public:
    // Every window the main window opens asks through prompter.
    explicit FrmMainMDI(MessagePrompter &prompter = programMessageBox(), QWidget *parent = nullptr);

    QMdiArea *workspace() const { return m_workspace; }

    // Program start: the meeting window first, modally; the main window once it has closed.
    void MDIForm_Load();
    // "进入会议": a fresh meeting window, modally, with the main window hidden meanwhile.
    void mnuopenmeet_Click();
    void mnuAbout_Click();
    void mnuHelp_Click();

private:
    void buildMenus();

    QMdiArea *m_workspace = nullptr;
    MessagePrompter &m_prompter;
};

// Shows a fresh meeting window modally and returns once the user has closed it.
void runMeetingWindow(MessagePrompter &prompter);
