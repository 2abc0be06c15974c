/*
 * Loads or makes the key and certificate by which members recognise a host. Both ways end in read,
 * which checks that the two belong together and alone fills the PEM and fingerprint members, so a
 * new identity passes the same test as a stored one. The file holds the key first and the
 * certificate second, and read relies on that order. OpenSSL objects are freed by hand on every
 * path.
 */
#include "meeting/hostidentity.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// 7300 days, or 630,720,000 seconds, which fits even a 32-bit long; leap days are not counted.
constexpr long ValidSeconds = 20L * 365 * 24 * 3600;

// The data pointer belongs to the BIO, so the bytes are copied out and stay valid after BIO_free.
QByteArray bioBytes(BIO *bio)
{
    char *data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    return QByteArray(data, qsizetype(size));
}

// The file is created for its owner alone, and an older one that others could read is made so.
bool writePrivate(const QString &path, const QByteArray &bytes, QString &error)
{
    const QByteArray name = QFile::encodeName(path);
    // The mode given to open applies only to a file it creates; fchmod covers one that already
    // existed. Nothing is written until both have succeeded.
    const int descriptor = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (descriptor < 0 || ::fchmod(descriptor, 0600) != 0) {
        error = QString::fromLocal8Bit(strerror(errno));
        if (descriptor >= 0)
            ::close(descriptor);
        return false;
    }
    qsizetype done = 0;
    // write may take only part of the bytes: if 100 of 300 go out, the next round starts at byte
    // 100. An interrupted call is simply repeated.
    while (done < bytes.size()) {
        const ssize_t written = ::write(descriptor, bytes.constData() + done, size_t(bytes.size() - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            error = QString::fromLocal8Bit(strerror(errno));
            ::close(descriptor);
            return false;
        }
        done += written;
    }
    // Success is reported only once the data has been flushed to the disk, not merely handed to
    // the system.
    const bool synced = ::fsync(descriptor) == 0;
    if (!synced)
        error = QString::fromLocal8Bit(strerror(errno));
    ::close(descriptor);
    return synced;
}

} // namespace

bool HostIdentity::loadOrCreate(const QString &directory)
{
    m_error.clear();
    if (!QDir().mkpath(directory)) {
        m_error = QCoreApplication::translate("HostIdentity", "Cannot create the folder %1.").arg(directory);
        return false;
    }
    m_path = QDir(directory).filePath(QLatin1String(FileName));
    QFile file(m_path);
    if (!file.exists())
        return create();
    struct stat status {};
    const QByteArray name = QFile::encodeName(m_path);
    // A mode of 0644 leaves 044 under the mask, so the file is narrowed to 0600 before it is read.
    if (::stat(name.constData(), &status) == 0 && (status.st_mode & 077) != 0)
        ::chmod(name.constData(), 0600);
    // A file that exists but cannot be opened is an error, not a reason to make a new identity
    // over it.
    if (!file.open(QIODevice::ReadOnly)) {
        m_error = QCoreApplication::translate("HostIdentity", "Cannot read %1: %2").arg(m_path, file.errorString());
        return false;
    }
    if (read(file.readAll()))
        return true;
    // A damaged identity is kept aside, not overwritten: it may be put back by hand.
    file.close();
    const QString aside = m_path + QLatin1String(".damaged");
    // QFile::rename does not replace an existing file, so an earlier damaged copy must go first;
    // only the latest is kept. The identity made next has another fingerprint, which no longer
    // matches what members pinned.
    QFile::remove(aside);
    QFile::rename(m_path, aside);
    return create();
}

bool HostIdentity::read(const QByteArray &pem)
{
    // The BIO reads pem's own memory without copying it, so pem must outlive it.
    BIO *in = BIO_new_mem_buf(pem.constData(), int(pem.size()));
    EVP_PKEY *key = PEM_read_bio_PrivateKey(in, nullptr, nullptr, nullptr);
    // Reading goes on from where the key ended, so a certificate placed before the key would not
    // be found.
    X509 *certificate = PEM_read_bio_X509(in, nullptr, nullptr, nullptr);
    BIO_free(in);
    const bool ok = key && certificate && X509_check_private_key(certificate, key) == 1;
    if (ok) {
        // Encoded afresh, so that the members hold just these two blocks, whatever other text the
        // file has. On failure they keep their former values.
        BIO *keyOut = BIO_new(BIO_s_mem());
        BIO *certificateOut = BIO_new(BIO_s_mem());
        PEM_write_bio_PrivateKey(keyOut, key, nullptr, nullptr, 0, nullptr, nullptr);
        PEM_write_bio_X509(certificateOut, certificate);
        m_keyPem = bioBytes(keyOut);
        m_certificatePem = bioBytes(certificateOut);
        BIO_free(keyOut);
        BIO_free(certificateOut);
        // The first call only measures. The second moves the pointer it is given past the bytes
        // written, hence the separate variable.
        QByteArray der(i2d_X509(certificate, nullptr), Qt::Uninitialized);
        auto *out = reinterpret_cast<unsigned char *>(der.data());
        i2d_X509(certificate, &out);
        m_fingerprint = fingerprintOf(der);
    }
    // Both free functions accept null, so a half-failed parse needs no case of its own.
    EVP_PKEY_free(key);
    X509_free(certificate);
    return ok;
}

bool HostIdentity::create()
{
    EVP_PKEY *key = EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256");
    X509 *certificate = X509_new();
    bool ok = key && certificate;
    if (ok) {
        unsigned char serial[16];
        RAND_bytes(serial, sizeof serial);
        // With the top bit clear the serial is positive and its DER form needs no extra leading
        // zero byte.
        serial[0] &= 0x7f;
        BIGNUM *number = BN_bin2bn(serial, sizeof serial, nullptr);
        BN_to_ASN1_INTEGER(number, X509_get_serialNumber(certificate));
        BN_free(number);
        // Versions count from zero here: 2 means X.509 v3.
        X509_set_version(certificate, 2);
        // Starting an hour back makes the certificate valid at once for a member whose clock runs
        // slightly behind.
        X509_gmtime_adj(X509_getm_notBefore(certificate), -3600);
        X509_gmtime_adj(X509_getm_notAfter(certificate), ValidSeconds);
        X509_NAME *subject = X509_get_subject_name(certificate);
        X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char *>("Orbisk meeting host"), -1, -1, 0);
        X509_set_issuer_name(certificate, subject);
        // Signing comes last because the signature covers the fields set above; X509_sign returns
        // the signature's size, so any positive value is success.
        ok = X509_set_pubkey(certificate, key) == 1 && X509_sign(certificate, key, EVP_sha256()) > 0;
    }
    QByteArray pem;
    if (ok) {
        BIO *out = BIO_new(BIO_s_mem());
        ok = PEM_write_bio_PrivateKey(out, key, nullptr, nullptr, 0, nullptr, nullptr) == 1
            && PEM_write_bio_X509(out, certificate) == 1;
        pem = bioBytes(out);
        BIO_free(out);
    }
    EVP_PKEY_free(key);
    X509_free(certificate);
    if (!ok) {
        m_error = QCoreApplication::translate("HostIdentity", "Cannot make the host's key.");
        return false;
    }
    QString why;
    if (!writePrivate(m_path, pem, why)) {
        m_error = QCoreApplication::translate("HostIdentity", "Cannot write %1: %2").arg(m_path, why);
        return false;
    }
    return read(pem);
}

QByteArray HostIdentity::fingerprintOf(const QByteArray &certificateDer)
{
    return QCryptographicHash::hash(certificateDer, QCryptographicHash::Sha256);
}

QString HostIdentity::shortForm(const QByteArray &fingerprint)
{
    const QString hex = QString::fromLatin1(fingerprint.left(16).toHex().toUpper());
    QStringList groups;
    // Sixteen bytes give 32 digits: eight groups and seven dashes, 39 characters.
    for (qsizetype at = 0; at < hex.size(); at += 4)
        groups.append(hex.mid(at, 4));
    return groups.join(u'-');
}
