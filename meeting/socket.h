#pragma once
// A TCP socket in the manner the meeting expects of it: one object that listens, connects or
// carries an accepted connection, reports a numeric state, converts text to and from GBK, and
// raises ConnectionRequest, DataArrival and Closed (the far end closed) on the event thread.
// It wraps QTcpServer and QTcpSocket rather than deriving from them.

#include "meeting/framing.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

class QTcpServer;
class QTcpSocket;

class MeetingSocket final : public QObject
{
    Q_OBJECT
public:
    enum StateValue {
        sckClosed = 0,
        sckOpen = 1,
        sckListening = 2,
        sckConnectionPending = 3,
        sckResolvingHost = 4,
        sckHostResolved = 5,
        sckConnecting = 6,
        sckConnected = 7,
        sckClosing = 8,
        sckError = 9,
    };

    explicit MeetingSocket(int index, QObject *parent = nullptr);
    ~MeetingSocket() override;

    int index() const { return m_index; }
    int State() const;

    int LocalPort() const;
    void setLocalPort(int port) { m_localPort = port; }
    int RemotePort() const { return m_remotePort; }
    void setRemotePort(int port) { m_remotePort = port; }

    // Starts listening on LocalPort; false, with errorString(), when the port cannot be opened.
    bool Listen();
    // Takes over the connection that listener reported with requestId.
    bool Accept(MeetingSocket &listener, int requestId);
    // Starts connecting to host:RemotePort; false when the call is refused at once.
    bool Connect(const QString &host);
    void SendData(const QString &text);
    // The complete lines received so far, each followed by CR LF; an unfinished rest is kept.
    QString GetData();
    void Close();

    QString errorString() const { return m_errorString; }
    qint64 bytesToWrite() const;
    static QString LocalIP();

signals:
    void ConnectionRequest(int requestId);
    void DataArrival(qint64 bytesTotal);
    void Connected();                     // the state has become connected (connect done, or accepted)
    void Closed();                        // the far end closed the connection
    void ConnectFailed(const QString &reason); // a started connect did not succeed

private:
    void adopt(QTcpSocket *socket);
    void onReadyRead();
    void onDisconnected();
    void onError();
    void onNewConnection();
    void dropSocket();

    int m_index;
    int m_localPort = 0;
    int m_remotePort = 0;
    bool m_remoteClosed = false;
    bool m_connectedOnce = false;
    bool m_failed = false;
    QTcpServer *m_server = nullptr;
    QTcpSocket *m_socket = nullptr;
    QHash<int, QPointer<QTcpSocket>> m_requests;
    int m_nextRequestId = 1;
    framing::LineBuffer m_lines;
    QString m_received;
    QString m_errorString;
};
