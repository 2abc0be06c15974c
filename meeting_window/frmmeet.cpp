#include "meeting_window/frmmeet.h"

#include "meeting_window/codedialog.h"
#include "meeting_window/identityrefusal.h"
#include "meeting_window/connectionpanel.h"
#include "meeting_window/controllayout.h"
#include "meeting_window/drawingboard.h"
#include "meeting_window/formcontrols.h"
#include "meeting_window/meetingarea.h"
#include "meeting_window/meetinglog.h"
#include "meeting_window/preferences.h"
#include "meeting_window/securitystatus.h"
#include "meeting_window/rosterpanel.h"
#include "meeting_window/shownline.h"
#include "dialogs/screen.h"
#include "dialogs/twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QTimer>
#include <utility>

namespace {

QListWidget *makeTrafficLog(QWidget *parent, const QString &name, int left, int top, int width, int height)
{
    auto *list = new QListWidget(parent);
    list->setObjectName(name);
    placeControl(list, left, top, width, height);
    // One line per entry: scrolling to the newest then needs no layout of all the others.
    list->setUniformItemSizes(true);
    list->hide();
    return list;
}

// The hidden list shows the meeting's log, which keeps only its newest lines: the newest
// appended entries are added and the oldest dropped in one step each.
void showLog(QListWidget *list, qsizetype appended, const QStringList &log)
{
    const qsizetype first = appended >= log.size() ? 0 : log.size() - appended;
    if (first == 0)
        list->clear();
    QStringList shown;
    shown.reserve(log.size() - first);
    for (qsizetype i = first; i < log.size(); ++i)
        shown.append(shownLine(log.at(i)));
    list->addItems(shown);
    const int surplus = list->count() - int(log.size());
    if (surplus > 0)
        list->model()->removeRows(0, surplus);
    if (list->count() > 0)
        list->scrollToItem(list->item(list->count() - 1), QAbstractItemView::PositionAtTop);
}

} // namespace

frmMEET::frmMEET(MessagePrompter &prompter, const std::shared_ptr<discovery::DnsSd> &dnsSd, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                          | Qt::WindowCloseButtonHint),
      m_prompter(prompter), m_notices(prompter), m_meeting(new Meeting(&m_notices))
{
    setObjectName(QStringLiteral("frmMEET"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(twips::toPixels(9810, 7185));

    m_www = new RosterPanel(*m_meeting, prompter, this);
    m_ss = new ConnectionPanel(*m_meeting, prompter, *dnsSd, [this] { return m_www->name(); }, this);
    m_Frame1 = new MeetingArea(prompter, this);
    m_Frame1->setSender([this](const QString &text) {
        return m_meeting->sendChat(m_www->name(), text, m_www->isPrivate());
    });
    m_lstSent = makeTrafficLog(this, QStringLiteral("lstSent"), -240, 6120, 150, 240);
    m_lstReceived = makeTrafficLog(this, QStringLiteral("lstReceived"), 6840, 3600, 255, 240);
    connectMeeting();
    // The parts call into the meeting: it is the window's last child, so that it goes after them.
    m_meeting->setParent(this);
    Form_Load();
}

// The children go in the order they came, the meeting last, while the window is still whole.
frmMEET::~frmMEET()
{
    while (!children().isEmpty())
        delete children().constFirst();
}

void frmMEET::connectMeeting()
{
    DrawingBoard *board = m_Frame1->drawingBoard();
    connect(board, &DrawingBoard::strokeDrawn, m_meeting, &Meeting::sendStroke);
    connect(board, &DrawingBoard::cleared, m_meeting, &Meeting::sendClearDrawing);
    connect(m_meeting, &Meeting::segmentReceived, board, &DrawingBoard::drawSegment);
    connect(m_meeting, &Meeting::drawingCleared, board, &DrawingBoard::clearDrawing);
    // The meeting keeps the newest lines, the board shows them cut short, and the log file keeps
    // them whole: however much a host sends, memory holds only what is shown.
    m_meeting->setBoardLimit(MaxKeptText);
    m_meeting->setStatusLimit(MaxKeptText);
    m_Frame1->txtDialog()->setMaximumBlockCount(MaxShownLines);
    connect(m_meeting, &Meeting::boardAppended, m_Frame1, [this](const QString &line) {
        m_boardLog->append(line);
        appendToBox(m_Frame1->txtDialog(), shownLine(line), m_meeting->boardText());
        lineArrived();
    });
    // The board is emptied when a meeting starts or ends.
    connect(m_meeting, &Meeting::boardChanged, m_Frame1, [this](const QString &text) {
        if (text.isEmpty()) {
            m_boardLog->clear();
            m_Frame1->txtDialog()->clear();
        }
    });
    // A busy host sends thousands of lines a second; the hidden lists catch up with the logs a
    // few times a second instead of once for every line.
    for (LogView *view : {&m_sentView, &m_receivedView}) {
        view->refresh.setSingleShot(true);
        view->refresh.setInterval(LogRefreshMilliseconds);
    }
    connect(&m_sentView.refresh, &QTimer::timeout, this, [this] {
        showLog(m_lstSent, std::exchange(m_sentView.appended, 0), m_meeting->lstSent());
    });
    connect(&m_receivedView.refresh, &QTimer::timeout, this, [this] {
        showLog(m_lstReceived, std::exchange(m_receivedView.appended, 0), m_meeting->lstReceived());
    });
    // The name the host knows this copy by is the one its lines go out with. Once the meeting
    // is over the box asks for the user's own name again, which the next meeting may have free.
    connect(m_meeting, &Meeting::ownNameGiven, this, [this](const QString &given) {
        if (m_www->name() == given)
            return;
        if (m_askedName.isEmpty())
            m_askedName = m_www->name();
        m_www->txtName()->setText(given);
    });
    connect(m_www->txtName(), &QLineEdit::returnPressed, this, [this] { m_askedName.clear(); });
    connect(m_meeting, &Meeting::roleChanged, this, [this](Meeting::Role role) {
        if (role == Meeting::Role::Idle)
            restoreAskedName();
    });
    connect(m_meeting, &Meeting::codeAsked, this, &frmMEET::askForCode);
    new SecurityStatus(*m_meeting, this);
    connect(m_meeting, &Meeting::hostIdentityRefused, this, [this](const PinRefusal &refusal) {
        m_prompter.showMessageBox(identityRefusalText(refusal), messagebox::FlagExclamation, ApplicationTitle, QString(), 0);
    });
    connect(m_meeting, &Meeting::lineSent, this, [this] { logAppended(m_sentView); });
    connect(m_meeting, &Meeting::lineReceived, this, [this] { logAppended(m_receivedView); });
}

// The host asks for the meeting's code: the answer goes to it, a cancel leaves the meeting, and
// a meeting that ends meanwhile takes the question with it.
void frmMEET::askForCode(bool wrong)
{
    CodeDialog *dialog = CodeDialog::forMember(wrong, this);
    connect(dialog, &QDialog::accepted, m_meeting, [this, dialog] { m_meeting->giveCode(dialog->code()); });
    connect(dialog, &QDialog::rejected, m_meeting, [this] {
        if (m_meeting->role() != Meeting::Role::Idle)
            m_meeting->leave();
    });
    connect(m_meeting, &Meeting::roleChanged, dialog, [dialog](Meeting::Role role) {
        if (role == Meeting::Role::Idle)
            dialog->reject();
    });
    dialog->open();
}

void frmMEET::restoreAskedName()
{
    if (!m_askedName.isEmpty() && m_www->name() == m_meeting->givenName())
        m_www->txtName()->setText(m_askedName);
    m_askedName.clear();
}

void frmMEET::logAppended(LogView &view)
{
    ++view.appended;
    if (!view.refresh.isActive())
        view.refresh.start();
}

void frmMEET::Form_Load()
{
    SaveControlLayout(this);
    m_title = designTitle() + tr("[本机IP:%1]").arg(Meeting::localIP());
    showTitle();
    m_Frame1->buildTabs();
    GetPreferences();
    m_meeting->setCatchUp(gCatchUp);
    Admission::Limits limits = m_meeting->admission().limits();
    limits.membersPerAddress = gMembersPerAddress;
    m_meeting->setAdmissionLimits(limits);
    m_www->txtName()->setText(gName);
    m_ss->txtIP()->setText(gAddress);
    centreOnScreen(this);
    auto *help = new QShortcut(QKeySequence::HelpContents, this);
    connect(help, &QShortcut::activated, this, &frmMEET::helpRequested);
    auto *save = new QShortcut(QKeySequence::Save, this);
    connect(save, &QShortcut::activated, this, &frmMEET::saveLog);
}

void frmMEET::saveLog()
{
    saveMeetingLogAs(this, m_prompter, *m_boardLog);
}

// A line that comes while the user looks elsewhere asks for attention and is counted in the
// title until the window is active again.
void frmMEET::lineArrived()
{
    if (isActiveWindow() || !isVisible())
        return;
    ++m_unread;
    showTitle();
    QApplication::alert(this);
}

void frmMEET::showTitle()
{
    setWindowTitle(m_unread > 0 ? QStringLiteral("(%1) ").arg(m_unread) + m_title : m_title);
}

void frmMEET::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

void frmMEET::Form_Resize()
{
    ScaleControlLayout(this);
    m_Frame1->layoutPages();
}

// Activate comes when the window becomes the program's active window again: at the first
// showing and after another window of the program (a message box, a dialog) was in front.
// Coming back from another program's window is no activation of the program's own.
void frmMEET::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ActivationChange)
        return;
    if (!isActiveWindow()) {
        QWidget *other = QApplication::activeWindow();
        m_yieldedToOwnWindow = other != nullptr;
        if (other) {
            m_windowInFront = other;
            other->installEventFilter(this);
        }
        return;
    }
    if (m_unread > 0) {
        m_unread = 0;
        showTitle();
    }
    if (!m_activated || m_yieldedToOwnWindow)
        Form_Activate();
    m_activated = true;
    m_yieldedToOwnWindow = false;
}

// Without a window manager that hands activation back, a closed box or dialog of the program
// would leave no window active; the meeting window then takes the activation back itself. A
// Wayland compositor always hands it back, and refuses a client's own request to take it.
bool frmMEET::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_windowInFront && event->type() == QEvent::Hide) {
        watched->removeEventFilter(this);
        m_windowInFront = nullptr;
        QTimer::singleShot(0, this, [this] {
            const QWidget *active = QApplication::activeWindow();
            const bool wayland = QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
            if (isVisible() && (!active || !active->isVisible()) && !wayland)
                activateWindow();
        });
    }
    return QWidget::eventFilter(watched, event);
}

void frmMEET::Form_Activate()
{
    m_Frame1->buildTabs();
}

void frmMEET::closeEvent(QCloseEvent *event)
{
    if (!m_unloaded) {
        // "取消(&C)" in the log question keeps the window open.
        if (!Form_QueryUnload()) {
            event->ignore();
            return;
        }
        Form_Unload();
    }
    event->accept();
}

bool frmMEET::Form_QueryUnload()
{
    return saveMeetingLog(this, m_prompter, *m_boardLog);
}

void frmMEET::Form_Unload()
{
    m_unloaded = true;
    m_meeting->closeSockets();
    restoreAskedName();
    gName = m_www->name();
    if (const QString address = m_ss->txtIP()->text().trimmed(); !address.isEmpty())
        gAddress = address;
    // A port that could not be stored would be lost without a word; the window closes all the same.
    if (const QString error = WritePreferences(); !error.isEmpty()) {
        const QString text = tr("端口设置未能保存到 %1: %2")
                                 .arg(QDir::toNativeSeparators(preferencesFilePath()), error);
        m_prompter.showMessageBox(text, messagebox::FlagExclamation, ApplicationTitle, QString(), 0);
    }
}
