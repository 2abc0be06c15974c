#pragma once
// The meetings found on the network, offered by the address box txtIP while no meeting is open:
// a completion popup under the box, opened by typing (entries whose text holds what was typed)
// or by Down. Each entry shows the host's name, its address and the member count, and the port
// where it is not this copy's; choosing one puts the address into the box. Until the box is
// edited again, connecting goes to the chosen meeting's port; the preferences stay as they are.

#include "discovery/dnssd.h"

#include <QCompleter>
#include <functional>
#include <memory>
#include <optional>

class QLineEdit;
class MeetingListModel;

class MeetingCompleter final : public QCompleter
{
    Q_OBJECT
public:
    // ownPort gives this copy's port at the moment it is needed.
    MeetingCompleter(std::unique_ptr<discovery::Browser> browser, QLineEdit *txtIP, std::function<int()> ownPort);
    ~MeetingCompleter() override;

    // The popup is offered only while no meeting is open.
    void setOffering(bool offering);
    // The port to connect to for the address now in the box.
    int port() const;
    // True while Enter in the popup chooses an entry: the box then sees that Enter too, and it is
    // no request to connect.
    bool choosingByEnter() const { return m_choosingByEnter; }
    // The port of the meeting announced at address, 0 when none is.
    int announcedPort(const QString &address) const;
    // The fingerprint announced by the meeting at address and port, empty when none is.
    QString announcedFingerprint(const QString &address, int port) const;
    // The popup's text for an entry.
    static QString label(const discovery::MeetingEntry &entry, int ownPort);

    QString pathFromIndex(const QModelIndex &index) const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::unique_ptr<discovery::Browser> m_browser;
    QLineEdit *m_txtIP;
    std::function<int()> m_ownPort;
    MeetingListModel *m_model;
    std::optional<discovery::MeetingEntry> m_chosen;
    bool m_offering = false;
    bool m_choosingByEnter = false;
};
