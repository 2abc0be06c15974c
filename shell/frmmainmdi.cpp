/*
 * Alternates between two windows: the main window hides, a meeting window runs in a nested event
 * loop, and the main window returns when that one is destroyed. What survives of a meeting is its
 * board log, held by shared pointer, which decides whether the save action is enabled and is what
 * that action writes out. The about, help and pinned hosts dialogs are created on demand and
 * delete themselves on closing.
 */
#include "shell/frmmainmdi.h"

#include "meeting_window/frmmeet.h"
#include "meeting_window/meetinglog.h"
#include "meeting_window/pinnedhosts.h"
#include "shell/frmabout.h"
#include "shell/frmhelp.h"
#include "dialogs/screen.h"
#include "dialogs/twips.h"
#include "shell/workspace.h"

#include <QApplication>
#include <QEventLoop>
#include <QMenuBar>
#include <QPointer>

FrmMainMDI::FrmMainMDI(MessagePrompter &prompter, QWidget *parent)
    : QMainWindow(parent), m_workspace(new Workspace(this)), m_prompter(prompter)
{
    setObjectName(QStringLiteral("FrmMainMDI"));
    setWindowTitle(QStringLiteral("Orbisk"));
    setCentralWidget(m_workspace);
    buildMenus();
    resize(twips::toPixels(8790, 6000));
    centreOnScreen(this);
}

// Must run before showMeetingWindow, which uses m_save without a check.
void FrmMainMDI::buildMenus()
{
    QMenu *file = menuBar()->addMenu(tr("文件"));
    file->setObjectName(QStringLiteral("mnu_file"));
    QAction *open = file->addAction(tr("打开"));
    open->setObjectName(QStringLiteral("mnuOpen"));
    open->setEnabled(false);
    m_save = file->addAction(tr("保存"));
    m_save->setObjectName(QStringLiteral("mnuSave"));
    // Stays disabled until showMeetingWindow finds something on the board of a finished meeting.
    m_save->setEnabled(false);
    connect(m_save, &QAction::triggered, this, &FrmMainMDI::mnuSave_Click);
    file->addSeparator();
    QAction *exit = file->addAction(tr("退出"));
    exit->setObjectName(QStringLiteral("mnuexit"));
    connect(exit, &QAction::triggered, this, &QWidget::close);

    QMenu *meet = menuBar()->addMenu(tr("网络会议"));
    meet->setObjectName(QStringLiteral("mnumeet"));
    QAction *enter = meet->addAction(tr("进入会议"));
    enter->setObjectName(QStringLiteral("mnuopenmeet"));
    connect(enter, &QAction::triggered, this, &FrmMainMDI::mnuopenmeet_Click);
    QAction *pins = meet->addAction(tr("已记住的主机…"));
    pins->setObjectName(QStringLiteral("mnuPinnedHosts"));
    connect(pins, &QAction::triggered, this, [this] {
        auto *dialog = new PinnedHostsDialog(this);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        // Returns at once, with the dialog modal to this window; hence the heap allocation and
        // deletion on close.
        dialog->open();
    });

    QMenu *help = menuBar()->addMenu(tr("帮助"));
    help->setObjectName(QStringLiteral("mnuBhelp"));
    QAction *about = help->addAction(tr("关于"));
    about->setObjectName(QStringLiteral("mnuAbout"));
    connect(about, &QAction::triggered, this, &FrmMainMDI::mnuAbout_Click);
    help->addSeparator();
    QAction *helpText = help->addAction(tr("帮助"));
    helpText->setObjectName(QStringLiteral("mnuHelp"));
    connect(helpText, &QAction::triggered, this, &FrmMainMDI::mnuHelp_Click);
}

// Blocks its caller while events are still processed. The loop ends on the window's destruction,
// not on its being hidden, so the window has to be deleted on closing for this to return.
std::shared_ptr<const BoardLog> runMeetingWindow(MessagePrompter &prompter)
{
    // While the meeting window is the only window shown, closing it must not end the program.
    const bool quitOnClose = QGuiApplication::quitOnLastWindowClosed();
    QGuiApplication::setQuitOnLastWindowClosed(false);
    QPointer<frmMEET> window = new frmMEET(prompter);
    window->setWindowModality(Qt::ApplicationModal);
    // The help window belongs to the meeting window, so that its modality does not block it.
    QObject::connect(window, &frmMEET::helpRequested, window, [window] { (new frmhelp(window))->show(); });
    // Taken while the window still exists; the shared pointer keeps the log alive after the window
    // is gone.
    std::shared_ptr<const BoardLog> board = window->sharedBoardLog();
    QEventLoop loop;
    QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    window->show();
    // If the window were already destroyed during show, its destroyed signal would have come
    // before the loop ran, and exec would then wait forever. The QPointer turns null in that case
    // and the loop is skipped.
    if (window)
        loop.exec();
    // Puts back the caller's setting rather than plain true, so that closing the main window later
    // behaves as it did before.
    QGuiApplication::setQuitOnLastWindowClosed(quitOnClose);
    return board;
}

// Does not reach show until the meeting window is gone. Each meeting replaces the previous log, so
// an unsaved earlier one can no longer be saved from here, and a blank board disables saving
// again.
void FrmMainMDI::showMeetingWindow()
{
    hide();
    m_lastLog = runMeetingWindow(m_prompter);
    m_save->setEnabled(!m_lastLog->isBlank());
    show();
}

void FrmMainMDI::MDIForm_Load()
{
    showMeetingWindow();
}

void FrmMainMDI::mnuopenmeet_Click()
{
    showMeetingWindow();
}

void FrmMainMDI::mnuSave_Click()
{
    // The pointer is null before the first meeting ends. The menu action is disabled then, but
    // this public method can also be called directly.
    if (m_lastLog)
        saveMeetingLogAs(this, m_prompter, *m_lastLog);
}

// Not modal: show returns immediately, and choosing the entry twice opens two dialogs.
void FrmMainMDI::mnuAbout_Click()
{
    (new frmAbout(m_prompter, this))->show();
}

void FrmMainMDI::mnuHelp_Click()
{
    (new frmhelp(this))->show();
}
