#pragma once
// Frame1, the main area: the entry box "我的发言" with "发送", and the tab strip TabStrp with its
// two pages laid over its client area: pic(1), the message board txtDialog, and pic(2), the
// drawing board.

#include "meeting/messageprompter.h"

#include <QGroupBox>
#include <QIcon>
#include <functional>

class DrawingBoard;
class QPlainTextEdit;
class QPushButton;
class TabStrip;

class MeetingArea final : public QGroupBox
{
    Q_OBJECT
public:
    MeetingArea(MessagePrompter &prompter, QWidget *parent);

    QPlainTextEdit *txtMessage() const { return m_txtMessage; }
    QPushButton *cmdSend() const { return m_cmdSend; }
    TabStrip *TabStrp() const { return m_TabStrp; }
    QWidget *pic(int index) const; // 1 the message board, 2 the drawing board
    QPlainTextEdit *txtDialog() const { return m_txtDialog; }
    DrawingBoard *drawingBoard() const { return m_pic2; }
    int shownPage() const { return m_shownPage; }

    // Sends a chat line; false when it was refused. Set by the window.
    void setSender(std::function<bool(const QString &text)> send) { m_send = std::move(send); }

    // Rebuilds the two tabs and shows the message board.
    void buildTabs();
    void layoutPages();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void send(bool emptyAfterwards);
    void TabStrp_Click();

    QPlainTextEdit *m_txtMessage = nullptr;
    QPushButton *m_cmdSend = nullptr;
    TabStrip *m_TabStrp = nullptr;
    QWidget *m_pic1 = nullptr;
    QPlainTextEdit *m_txtDialog = nullptr;
    DrawingBoard *m_pic2 = nullptr;
    QList<QIcon> m_ImageList1;
    int m_shownPage = 0;
    std::function<bool(const QString &)> m_send;
};

// The pictures of the two tabs, 32 x 32: a message board and a drawing board.
QList<QIcon> tabPictures();
