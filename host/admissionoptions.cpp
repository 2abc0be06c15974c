#include "host/admissionoptions.h"

#include <QCommandLineParser>

namespace {

const QString PerAddress = QStringLiteral("max-unjoined-per-address");
const QString Total = QStringLiteral("max-unjoined");

} // namespace

void addAdmissionOptions(QCommandLineParser &parser)
{
    const Admission::Limits defaults;
    parser.addOption(QCommandLineOption(
        PerAddress,
        QStringLiteral("Connections from one address that may wait at once for their \"[Joined]\" (default %1).")
            .arg(defaults.perAddress),
        QStringLiteral("count"), QString::number(defaults.perAddress)));
    parser.addOption(QCommandLineOption(
        Total,
        QStringLiteral("Connections from all addresses that may wait at once for their \"[Joined]\" (default %1).")
            .arg(defaults.total),
        QStringLiteral("count"), QString::number(defaults.total)));
}

std::optional<Admission::Limits> admissionLimits(const QCommandLineParser &parser)
{
    Admission::Limits limits;
    bool perAddressOk = false;
    bool totalOk = false;
    limits.perAddress = parser.value(PerAddress).toInt(&perAddressOk);
    limits.total = parser.value(Total).toInt(&totalOk);
    if (!perAddressOk || !totalOk || limits.perAddress < 1 || limits.total < 1)
        return std::nullopt;
    return limits;
}
