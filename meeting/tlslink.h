#pragma once
// TLS 1.3 over the meeting's own sockets: one OpenSSL connection per socket, fed through two
// memory BIOs, so that the socket keeps reading and writing its descriptor itself. What is
// received goes in and comes out as the peer's plaintext; what is sent goes in as plaintext and
// comes out as records, which the socket writes (and keeps, where the kernel does not take
// them) as it writes plain lines. A TlsLink is used by one thread at a time.

#include <QByteArray>
#include <QString>
#include <memory>

struct ssl_ctx_st;
struct ssl_st;

// The settings shared by the connections of one side: a host's key and certificate, or a
// member's (which checks the host's certificate itself, against its pin).
class TlsContext
{
public:
    // A host's context from its identity (hostidentity.h); nullptr with error set when OpenSSL
    // does not take the key or the certificate.
    static std::shared_ptr<TlsContext> server(const QByteArray &keyPem, const QByteArray &certificatePem,
                                              QString *error = nullptr);
    static std::shared_ptr<TlsContext> client();
    ~TlsContext();
    TlsContext(const TlsContext &) = delete;
    TlsContext &operator=(const TlsContext &) = delete;

    ssl_ctx_st *handle() const { return m_context; }
    bool isServer() const { return m_server; }

private:
    TlsContext(ssl_ctx_st *context, bool server) : m_context(context), m_server(server) {}
    ssl_ctx_st *m_context;
    bool m_server;
};

class TlsLink
{
public:
    explicit TlsLink(std::shared_ptr<TlsContext> context);
    ~TlsLink();
    TlsLink(const TlsLink &) = delete;
    TlsLink &operator=(const TlsLink &) = delete;

    // A member's first flight (its ClientHello); nothing on a host's side.
    void start();
    // Takes bytes received and appends the plaintext they complete to plain; false when the
    // connection failed (a bad record, an alert, a failed handshake: errorString()).
    bool receive(const QByteArray &bytes, QByteArray &plain);
    // What the TLS layer has to send now: its handshake, an alert or the answer to a key update.
    QByteArray takeOutgoing();
    // The records of size bytes of plaintext; only once established.
    QByteArray seal(const char *data, qsizetype size);
    bool isEstablished() const { return m_established; }
    // The peer's certificate (DER), empty when it presented none.
    QByteArray peerCertificate() const;
    QString errorString() const { return m_error; }

    // Whether bytes can begin a TLS record (a handshake, an alert, application data).
    static bool startsRecord(char first) { return first >= 0x14 && first <= 0x17; }
    static constexpr char HandshakeRecord = 0x16;

private:
    bool handshake();

    std::shared_ptr<TlsContext> m_context;
    ssl_st *m_ssl;
    bool m_established = false;
    QString m_error;
};
