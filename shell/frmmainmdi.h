#pragma once
// FrmMainMDI, the main window: a multiple-document frame with the menus "文件", "网络会议" and
// "帮助" over a landscape. It shows itself only once the meeting window has been closed.
// "保存" saves the log of the last meeting window, as its close question would have; "打开"
// has nothing to open and is shown disabled.

#include "dialogs/messagebox.h"

#include <QMainWindow>
#include <memory>

class BoardLog;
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
    // "保存": the save dialog for the last meeting's log.
    void mnuSave_Click();

private:
    void buildMenus();
    void showMeetingWindow();

    QMdiArea *m_workspace = nullptr;
    MessagePrompter &m_prompter;
    QAction *m_save = nullptr;
    std::shared_ptr<const BoardLog> m_lastLog; // the board of the last meeting window
};

// Shows a fresh meeting window modally and returns once the user has closed it, with the
// window's message board.
std::shared_ptr<const BoardLog> runMeetingWindow(MessagePrompter &prompter);
