#pragma once
// A member without the program: one plain TCP connection to a host on this machine that writes
// protocol text as it is given and hands on every CR LF line that arrives. The tests, the
// benchmark and the soak speak to hosts through it; it checks nothing itself.

#include <QByteArrayView>
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QTcpSocket>

class PlainMember : public QObject
{
    Q_OBJECT
public:
    explicit PlainMember(QObject *parent = nullptr);

    // Connects to port on this machine, from the local address from when one is given (any
    // loopback address works on Linux; an IPv6 one connects to itself). What is sent before
    // the connection is up goes out once it is. A connection made before is reset first.
    void connectTo(quint16 port, const QHostAddress &from = QHostAddress());
    bool waitForConnected(int msecs = 5000);
    bool isConnected() const;
    // Reads from a connection made elsewhere (a listener's end of one), which stays its owner's;
    // a connection of its own made before is reset first.
    void attach(QTcpSocket *socket);
    QTcpSocket *socket() const { return m_socket; }

    void send(const QByteArray &bytes);  // as they are, at once when connected
    void sendLine(const QString &line);  // in GBK, CR LF appended
    void join(const QString &name);      // "[Joined]" + name
    // Ends the connection with a reset (RST) instead of an orderly close, as a crashed peer does.
    void reset();

protected:
    // Each arrival: first all its bytes, then each complete line in it, without CR LF.
    virtual void bytesArrived(QByteArrayView bytes);
    virtual void lineArrived(QByteArrayView line);

private:
    void read();

    QTcpSocket *m_socket = nullptr;
    bool m_ownsSocket = false;
    QByteArray m_rest;
};

// Ends socket's connection with a reset (RST).
void resetConnection(QTcpSocket &socket);
