#pragma once
// "已记住的主机": the hosts whose identity this copy pinned when it first joined them, by address
// and port with their fingerprint. "忘记" forgets the selected one: the next connect to it pins
// what it presents then, so it is for a host that really changed, as its person confirms.

#include <QDialog>

class QListWidget;
class QPushButton;

class PinnedHostsDialog final : public QDialog
{
    Q_OBJECT
public:
    explicit PinnedHostsDialog(QWidget *parent = nullptr);

    QListWidget *hosts() const { return m_hosts; }
    QPushButton *forgetButton() const { return m_forget; }

private:
    void showPins();
    void forgetSelected();

    QListWidget *m_hosts;
    QPushButton *m_forget;
};
