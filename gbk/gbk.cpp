/*
 * Converts between QString and GBK bytes with Qt converters looked up by name. checkAtStartUp
 * belongs before the first encode or decode, as neither of those tests whether its converter is
 * valid.
 */
#include "gbk/gbk.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QTextStream>

namespace gbk {

namespace {
constexpr char Name[] = "GBK";
} // namespace

QString unavailableReason()
{
    // An unknown name gives an invalid converter, not an error, so each direction is tested
    // separately.
    const bool encodes = QStringEncoder(Name).isValid();
    const bool decodes = QStringDecoder(Name).isValid();
    if (encodes && decodes)
        return QString();
    // If only encoding works, the message names the decoder as missing.
    return QStringLiteral("this Qt has no GBK text %1 (Qt without ICU support); the meeting's text, "
                          "its preferences file and its meeting log are all GBK")
        .arg(encodes ? QStringLiteral("decoder") : decodes ? QStringLiteral("encoder")
                                                            : QStringLiteral("encoder or decoder"));
}

bool checkAtStartUp(const QString &program)
{
    const QString reason = unavailableReason();
    if (reason.isEmpty())
        return true;
    QTextStream(stderr) << program << ": cannot start: " << reason << Qt::endl;
    return false;
}

QByteArray encode(QStringView text)
{
    QStringEncoder encoder(Name, QStringEncoder::Flag::Stateless);
    return encoder.encode(text);
}

QString decode(QByteArrayView bytes)
{
    QStringDecoder decoder(Name, QStringDecoder::Flag::Stateless);
    return decoder.decode(bytes);
}

} // namespace gbk
