/*
 * Builds the port dialog in its constructor and leaves all storing to the confirm handler. The
 * edit box is filled from gPort once, at construction, and gPort is written back after parsePort
 * has accepted the text. Leaving through the cancel button or Esc therefore keeps the old port.
 */
#include "meeting_window/frmports.h"

#include "meeting_window/controllayout.h"
#include "meeting_window/preferences.h"
#include "dialogs/messagebox.h"
#include "dialogs/screen.h"
#include "dialogs/twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

frmPorts::frmPorts(MessagePrompter &prompter, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint),
      m_prompter(prompter)
{
    setObjectName(QStringLiteral("frmPorts"));
    setWindowTitle(tr("端口设置"));
    // Measured in twips like the controls: the cancel button ends at 2040 + 1215 = 3255 across and
    // 480 + 495 = 975 down, inside 3975 by 1065.
    setFixedSize(twips::toPixels(3975, 1065));

    auto *label = new QLabel(tr("服务器端口设置"), this);
    label->setObjectName(QStringLiteral("Label1"));
    label->move(twips::toPixels(120), twips::toPixels(120));
    label->adjustSize();

    m_txtPort = new QLineEdit(QString::number(gPort), this);
    m_txtPort->setObjectName(QStringLiteral("txtPort"));
    placeControl(m_txtPort, 2640, 120, 1215, 285);
    label->setBuddy(m_txtPort);

    m_cmdOK = new QPushButton(tr("确认"), this);
    m_cmdOK->setObjectName(QStringLiteral("cmdOK"));
    placeControl(m_cmdOK, 720, 480, 1215, 495);
    m_cmdOK->setDefault(true);
    connect(m_cmdOK, &QPushButton::clicked, this, &frmPorts::cmdOK_Click);

    m_cmdCancel = new QPushButton(tr("取消"), this);
    m_cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    placeControl(m_cmdCancel, 2040, 480, 1215, 495);
    // Otherwise this button would become the default while focused, and Enter would cancel instead
    // of confirming.
    m_cmdCancel->setAutoDefault(false);
    connect(m_cmdCancel, &QPushButton::clicked, this, &QDialog::reject); // Esc does the same
    centreOnScreen(this);
}

void frmPorts::cmdOK_Click()
{
    const std::optional<int> port = parsePort(m_txtPort->text());
    if (!port) {
        m_prompter.showMessageBox(tr("端口必须是 1 到 65535 之间的整数。"), messagebox::FlagExclamation,
                                  ApplicationTitle, QString(), 0);
        // The dialog stays open with the rejected text selected, so typing replaces it.
        m_txtPort->selectAll();
        m_txtPort->setFocus();
        return;
    }
    // Stored before accept(), so whoever reacts to the dialog's acceptance already reads the new
    // port.
    gPort = *port;
    accept();
}
