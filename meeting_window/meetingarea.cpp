#include "meeting_window/meetingarea.h"

#include "meeting/protocol.h"
#include "meeting_window/controllayout.h"
#include "meeting_window/drawingboard.h"
#include "meeting_window/formcontrols.h"
#include "meeting_window/tabstrip.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

MeetingArea::MeetingArea(MessagePrompter &prompter, QWidget *parent) : QGroupBox(parent), m_ImageList1(tabPictures())
{
    setObjectName(QStringLiteral("Frame1"));
    placeControl(this, 1680, 1440, 8055, 5655);

    QLabel *messageLabel = makeLabel(this, QStringLiteral("Label4"), tr("我的发言"), 120, 240);
    m_txtMessage = makeTextBox(this, QStringLiteral("txtMessage"), {120, 480, 5415, 735}, false);
    messageLabel->setBuddy(m_txtMessage);
    m_txtMessage->installEventFilter(this);
    // Tab moves on to the next control, as in every other box of the window.
    m_txtMessage->setTabChangesFocus(true);
    QFont sendFont(QStringLiteral("楷体_GB2312"), 12);
    sendFont.setBold(true);
    m_cmdSend = makeButton(this, QStringLiteral("cmdSend"), tr("发送"), {5640, 480, 2295, 735}, sendFont);
    connect(m_cmdSend, &QPushButton::clicked, this, [this] { send(false); });

    m_TabStrp = new TabStrip(this);
    m_TabStrp->setObjectName(QStringLiteral("TabStrp"));
    placeControl(m_TabStrp, 120, 1320, 7815, 4215);
    connect(m_TabStrp, &TabStrip::Click, this, &MeetingArea::TabStrp_Click);

    m_pic1 = new QWidget(this);
    m_pic1->setObjectName(QStringLiteral("pic(1)"));
    placeControl(m_pic1, 2160, 4200, 1575, 1335);
    m_pic1->hide();
    m_txtDialog = makeTextBox(m_pic1, QStringLiteral("txtDialog"), {-1200, -240, 5295, 3735}, true);
    // The board's label is its tab, which is no QLabel to be its buddy.
    m_txtDialog->setAccessibleName(tr("留言板"));

    m_pic2 = new DrawingBoard(prompter, this);
    placeControl(m_pic2, -4200, -1440, 8535, 6255);
    m_pic2->hide();
}

QWidget *MeetingArea::pic(int index) const
{
    return index == 2 ? static_cast<QWidget *>(m_pic2) : m_pic1;
}

bool MeetingArea::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_txtMessage && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            send(true);
            return true; // Enter never puts a line break into the box
        }
    }
    return QGroupBox::eventFilter(watched, event);
}

void MeetingArea::send(bool emptyAfterwards)
{
    // The box holds lines separated by LF; on the wire and on the boards they end in CR LF.
    QString text = m_txtMessage->toPlainText();
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    const bool sent = m_send && m_send(text);
    // A blank line refused by Enter is emptied; a line refused for another reason (a private
    // line with nobody selected) stays, to be sent once that is put right.
    if (sent || (emptyAfterwards && IsBlank(text)))
        m_txtMessage->clear();
    if (sent)
        m_TabStrp->selectTab(1);
}

void MeetingArea::buildTabs()
{
    m_TabStrp->setImageList(m_ImageList1);
    m_TabStrp->clearTabs();
    m_TabStrp->addTab(tr("留言板"), 1);
    m_TabStrp->addTab(tr("绘图板"), 2);
    m_TabStrp->selectTab(1);
    layoutPages();
}

void MeetingArea::layoutPages()
{
    const QRect client = snapToDevicePixels(m_TabStrp->clientArea(), devicePixelRatioF());
    // A window too small for the strip's client area keeps its last page layout.
    if (client.width() < 0 || client.height() < 0)
        return;
    for (QWidget *page : {m_pic1, static_cast<QWidget *>(m_pic2)}) {
        page->setGeometry(client);
        page->hide();
    }
    const int selected = m_TabStrp->selectedIndex();
    if (selected >= 1)
        pic(selected)->show();
    m_txtDialog->setGeometry(0, 0, m_pic1->width(), m_pic1->height());
    m_pic2->layoutPage();
}

void MeetingArea::TabStrp_Click()
{
    if (m_shownPage == 0)
        m_shownPage = 1;
    const int selected = m_TabStrp->selectedIndex();
    pic(m_shownPage)->hide();
    pic(selected)->show();
    pic(selected)->raise();
    pic(selected)->update();
    m_shownPage = selected;
    window()->update();
}
