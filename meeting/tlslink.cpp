/*
 * Runs TLS 1.3 in memory alone, without touching a descriptor. Received bytes go to receive(),
 * which drives the handshake until it is done and decrypts from then on; whatever OpenSSL has to
 * send meanwhile collects in a write buffer. takeOutgoing() empties that buffer, so it has to
 * follow start() and receive(), or the peer waits for an answer that never leaves. Links share a
 * context, and each keeps it alive.
 */
#include "meeting/tlslink.h"

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

namespace {

// Takes the oldest entry of the thread's OpenSSL error queue and drops the rest: SSL_get_error
// looks at that queue too, and a leftover would make a later call seem to have failed.
QString lastError()
{
    const unsigned long code = ERR_get_error();
    ERR_clear_error();
    if (code == 0)
        return QString();
    char text[256];
    ERR_error_string_n(code, text, sizeof text);
    return QString::fromLatin1(text);
}

SSL_CTX *newContext(const SSL_METHOD *method)
{
    SSL_CTX *context = SSL_CTX_new(method);
    if (!context)
        return nullptr;
    SSL_CTX_set_min_proto_version(context, TLS1_3_VERSION);
    // Idle connections of a large meeting hold no buffers; a meeting has no use for resumption.
    SSL_CTX_set_mode(context, SSL_MODE_RELEASE_BUFFERS);
    SSL_CTX_set_session_cache_mode(context, SSL_SESS_CACHE_OFF);
    SSL_CTX_set_num_tickets(context, 0);
    return context;
}

} // namespace

std::shared_ptr<TlsContext> TlsContext::server(const QByteArray &keyPem, const QByteArray &certificatePem,
                                               QString *error)
{
    SSL_CTX *context = newContext(TLS_server_method());
    BIO *keyBio = BIO_new_mem_buf(keyPem.constData(), int(keyPem.size()));
    BIO *certificateBio = BIO_new_mem_buf(certificatePem.constData(), int(certificatePem.size()));
    EVP_PKEY *key = PEM_read_bio_PrivateKey(keyBio, nullptr, nullptr, nullptr);
    X509 *certificate = PEM_read_bio_X509(certificateBio, nullptr, nullptr, nullptr);
    const bool ok = context && key && certificate && SSL_CTX_use_certificate(context, certificate) == 1
        && SSL_CTX_use_PrivateKey(context, key) == 1 && SSL_CTX_check_private_key(context) == 1;
    const QString why = ok ? QString() : lastError();
    // The context holds its own references to key and certificate, so these are freed on success
    // as well; the free functions accept null.
    EVP_PKEY_free(key);
    X509_free(certificate);
    BIO_free(keyBio);
    BIO_free(certificateBio);
    if (!ok) {
        SSL_CTX_free(context);
        if (error)
            *error = why;
        return nullptr;
    }
    return std::shared_ptr<TlsContext>(new TlsContext(context, true));
}

std::shared_ptr<TlsContext> TlsContext::client()
{
    SSL_CTX *context = newContext(TLS_client_method());
    if (!context)
        return nullptr;
    // The host's certificate is its own, self-signed: the member checks it against its pin.
    SSL_CTX_set_verify(context, SSL_VERIFY_NONE, nullptr);
    return std::shared_ptr<TlsContext>(new TlsContext(context, false));
}

TlsContext::~TlsContext()
{
    SSL_CTX_free(m_context);
}

TlsLink::TlsLink(std::shared_ptr<TlsContext> context)
    : m_context(std::move(context)), m_ssl(SSL_new(m_context->handle()))
{
    // OpenSSL reads the peer's bytes from the first BIO and writes its records to the second. The
    // SSL object owns both from here on, and SSL_free releases them.
    SSL_set_bio(m_ssl, BIO_new(BIO_s_mem()), BIO_new(BIO_s_mem()));
    if (m_context->isServer())
        SSL_set_accept_state(m_ssl);
    else
        SSL_set_connect_state(m_ssl);
}

TlsLink::~TlsLink()
{
    SSL_free(m_ssl);
}

void TlsLink::start()
{
    handshake();
}

// True means not failed, which may still be unfinished: with no more input OpenSSL reports
// SSL_ERROR_WANT_READ, and the next receive() tries again. Only m_established tells that it is
// done.
bool TlsLink::handshake()
{
    const int result = SSL_do_handshake(m_ssl);
    if (result == 1) {
        m_established = true;
        return true;
    }
    const int error = SSL_get_error(m_ssl, result);
    if (error == SSL_ERROR_WANT_READ || error == SSL_ERROR_WANT_WRITE)
        return true;
    m_error = lastError();
    if (m_error.isEmpty())
        m_error = QStringLiteral("TLS handshake failed");
    return false;
}

bool TlsLink::receive(const QByteArray &bytes, QByteArray &plain)
{
    if (!bytes.isEmpty() && BIO_write(SSL_get_rbio(m_ssl), bytes.constData(), int(bytes.size())) <= 0)
        return false;
    // A handshake that still waits for bytes returns true here, a failed one false, as it has set
    // m_error. One that completes goes on to the read, since application data may have come in the
    // same bytes.
    if (!m_established && (!handshake() || !m_established))
        return m_error.isEmpty();
    char piece[16 * 1024];
    for (;;) {
        size_t read = 0;
        const int result = SSL_read_ex(m_ssl, piece, sizeof piece, &read);
        if (result == 1) {
            plain.append(piece, qsizetype(read));
            continue;
        }
        const int error = SSL_get_error(m_ssl, result);
        if (error == SSL_ERROR_WANT_READ || error == SSL_ERROR_WANT_WRITE)
            return true;
        m_error = error == SSL_ERROR_ZERO_RETURN ? QStringLiteral("TLS connection closed") : lastError();
        if (m_error.isEmpty())
            m_error = QStringLiteral("TLS connection failed");
        return false;
    }
}

QByteArray TlsLink::takeOutgoing()
{
    BIO *out = SSL_get_wbio(m_ssl);
    const size_t pending = BIO_ctrl_pending(out);
    QByteArray bytes;
    if (pending == 0)
        return bytes;
    bytes.resize(qsizetype(pending));
    const int read = BIO_read(out, bytes.data(), int(pending));
    bytes.resize(read > 0 ? read : 0);
    return bytes;
}

// A record carries at most 16384 bytes of plaintext, so 40000 bytes leave as three. Records must
// reach the wire in the order they were made, or the peer cannot decrypt them.
QByteArray TlsLink::seal(const char *data, qsizetype size)
{
    size_t written = 0;
    if (size > 0 && SSL_write_ex(m_ssl, data, size_t(size), &written) != 1)
        ERR_clear_error();
    return takeOutgoing();
}

QByteArray TlsLink::peerCertificate() const
{
    X509 *certificate = SSL_get1_peer_certificate(m_ssl);
    if (!certificate)
        return QByteArray();
    // The first call only measures; the second writes and moves the pointer it is given, hence the
    // separate out.
    QByteArray der(i2d_X509(certificate, nullptr), Qt::Uninitialized);
    auto *out = reinterpret_cast<unsigned char *>(der.data());
    i2d_X509(certificate, &out);
    X509_free(certificate);
    return der;
}
