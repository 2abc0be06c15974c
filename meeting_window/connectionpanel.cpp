/*
 * Turns what the user does in the strip into calls on the meeting, and the meeting's signals back
 * into what the strip shows. Hosting and joining first make sure the own name is not blank. Before
 * a join, the fingerprint announced for the address is handed to the meeting, so it is in place
 * when the connection starts. Role changes decide which buttons and suggestions are offered. The
 * completer supplies the port and fingerprint that go with a typed address.
 */
#include "meeting_window/connectionpanel.h"

#include "announcement/meetingannouncement.h"
#include "discovery/dnssd.h"
#include "meeting/meeting.h"
#include "meeting_window/controllayout.h"
#include "meeting_window/formcontrols.h"
#include "meeting_window/frmports.h"
#include "meeting_window/meetingcompleter.h"
#include "meeting_window/ownname.h"
#include "meeting_window/preferences.h"
#include "meeting_window/shownline.h"
#include "dialogs/messagebox.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

ConnectionPanel::ConnectionPanel(Meeting &meeting, MessagePrompter &prompter, discovery::DnsSd &dnsSd,
                                 std::function<QString()> name, QWidget *parent)
    : QGroupBox(parent), m_meeting(meeting), m_prompter(prompter), m_name(std::move(name))
{
    setObjectName(QStringLiteral("ss"));
    placeControl(this, 1680, 0, 8055, 1455);

    QLabel *addressLabel = makeLabel(this, QStringLiteral("Label2"), tr("服务器IP"), 120, 360);
    m_txtIP = new QLineEdit(this);
    m_txtIP->setObjectName(QStringLiteral("txtIP"));
    placeControl(m_txtIP, 960, 240, 4695, 285);
    addressLabel->setBuddy(m_txtIP);
    // The port is read through a function, so a change to gPort made after construction is seen at
    // the next call.
    m_completer = std::make_unique<MeetingCompleter>(dnsSd.newBrowser(), m_txtIP, [] { return gPort; });
    // The hint captures this panel and reaches through m_completer, so it must not outlive either;
    // the destructor withdraws it.
    m_meeting.setHostPortHint([this](const QString &address) { return m_completer->announcedPort(address); });
    connect(m_txtIP, &QLineEdit::returnPressed, this, [this] {
        if (m_completer->choosingByEnter())
            return;
        // Enter connects only while the connect button is there to press.
        if (m_meeting.role() == Meeting::Role::Idle && refuseBlankName(m_prompter, m_name()))
            return;
        // Tested apart from the name, because addressEntered below is called in every role, while
        // a fingerprint is handed over only when Enter can start a connection.
        if (m_meeting.role() == Meeting::Role::Idle)
            announceFingerprint();
        m_meeting.addressEntered(m_txtIP->text(), m_name(), m_completer->port());
    });

    QLabel *statusLabel = makeLabel(this, QStringLiteral("Label6"), tr("运行状态"), 120, 720);
    m_txtStatus = makeTextBox(this, QStringLiteral("txtStatus"), {960, 600, 4695, 765}, true);
    statusLabel->setBuddy(m_txtStatus);
    // Status lines carry names from the host: cut like board lines, the newest lines shown.
    m_txtStatus->setMaximumBlockCount(MaxShownLines);
    connect(&m_meeting, &Meeting::statusAppended, m_txtStatus,
            [this](const QString &line) { appendToBox(m_txtStatus, shownLine(line), m_meeting.statusText()); });

    const QFont font(QStringLiteral("仿宋_GB2312"), 9);
    m_cmdHost = makeButton(this, QStringLiteral("cmdHost"), tr("设为主机"), {5760, 240, 975, 495}, font);
    // The name and gPort are read at the click, so edits made since the window opened count.
    connect(m_cmdHost, &QPushButton::clicked, this, [this] {
        if (!refuseBlankName(m_prompter, m_name()))
            m_meeting.becomeHost(m_name(), gPort);
    });
    m_cmdConnect = makeButton(this, QStringLiteral("cmdConnect"), tr("连接主机"), {5760, 840, 975, 495}, font);
    connect(m_cmdConnect, &QPushButton::clicked, this, [this] {
        if (refuseBlankName(m_prompter, m_name()))
            return;
        // Must come before connectToHost, which would otherwise start without the fingerprint
        // announced for this address.
        announceFingerprint();
        m_meeting.connectToHost(m_txtIP->text(), m_name(), m_completer->port());
    });
    m_cmdDisconnect = makeButton(this, QStringLiteral("cmdDisconnect"), tr("断开连接"), {6840, 240, 975, 495}, font);
    connect(m_cmdDisconnect, &QPushButton::clicked, this, [this] { m_meeting.leave(); });
    m_cmdPorts = makeButton(this, QStringLiteral("cmdPorts"), tr("设置端口"), {6840, 840, 975, 495}, font);
    connect(m_cmdPorts, &QPushButton::clicked, this, &ConnectionPanel::cmdPorts_Click);

    connect(&m_meeting, &Meeting::roleChanged, this, &ConnectionPanel::showButtons);
    m_announcement = std::make_unique<MeetingAnnouncement>(meeting, dnsSd.newAnnouncer());
}

ConnectionPanel::~ConnectionPanel()
{
    // frmMEET deletes its meeting after its panels, so a hint left in place would point into a
    // destroyed panel. Members are destroyed after this body, so m_completer still exists here.
    m_meeting.setHostPortHint({});
}

void ConnectionPanel::cmdPorts_Click()
{
    // An open connection ends the method with a message, so the dialog is reached only while none
    // is open.
    if (m_meeting.bConnected()) {
        m_prompter.showMessageBox(tr("One or more connections are currently open.  "
                                     "Disconnect before attempting to change the port settings."),
                                  messagebox::FlagInformation, ApplicationTitle, QString(), 0);
        return;
    }
    frmPorts dialog(m_prompter, window());
    dialog.exec();
}

void ConnectionPanel::announceFingerprint()
{
    // A host found on the network must present the fingerprint it announced there.
    const QString address = m_txtIP->text().trimmed();
    // The same port goes into the lookup and the call to the meeting, and the connect button
    // passes m_completer->port() too, so fingerprint and connection concern one endpoint.
    const int port = m_completer->port();
    m_meeting.setAnnouncedFingerprint(address, port, m_completer->announcedFingerprint(address, port));
}

void ConnectionPanel::showButtons()
{
    // Hosting, joining and the ports are offered only outside a meeting.
    const bool visible = m_meeting.role() == Meeting::Role::Idle;
    // The disconnect button is left out, so this method never hides it.
    m_cmdHost->setVisible(visible);
    m_cmdConnect->setVisible(visible);
    m_cmdPorts->setVisible(visible);
    // Suggestions follow the same rule as the buttons: in a meeting there is no host left to
    // choose.
    m_completer->setOffering(visible);
}
