#pragma once
// The host's identity: an EC P-256 key and a self-signed certificate, made on first use and kept
// in one file ("host-identity.pem") in the user's configuration (the service: its state
// directory), readable by its owner alone. Members pin the certificate's fingerprint.

#include <QByteArray>
#include <QString>

class HostIdentity
{
public:
    static constexpr const char *FileName = "host-identity.pem";

    // Reads the identity kept in directory, or makes one there on first use; a file that others
    // may read is made the owner's alone. False, with errorString(), when neither works.
    bool loadOrCreate(const QString &directory);

    const QByteArray &keyPem() const { return m_keyPem; }
    const QByteArray &certificatePem() const { return m_certificatePem; }
    // SHA-256 of the certificate in DER.
    const QByteArray &fingerprint() const { return m_fingerprint; }
    QString filePath() const { return m_path; }
    QString errorString() const { return m_error; }

    // The SHA-256 of a DER certificate.
    static QByteArray fingerprintOf(const QByteArray &certificateDer);
    // The form people compare: the first 16 bytes of a fingerprint in hex, in groups of four
    // ("AB12-CD34-…"); empty for an empty fingerprint.
    static QString shortForm(const QByteArray &fingerprint);

private:
    bool read(const QByteArray &pem);
    bool create();

    QString m_path;
    QByteArray m_keyPem;
    QByteArray m_certificatePem;
    QByteArray m_fingerprint;
    QString m_error;
};
