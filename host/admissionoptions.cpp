/*
 * Declares the command-line options that bound a host's connections and unsent data, and turns
 * their values into the limit structs. addAdmissionOptions must run before the parser parses;
 * admissionLimits and sendBudget read the result afterwards. The defaults come from
 * default-constructed structs and are handed to the parser as text, so an option left out goes
 * through the same conversion and checks as one given.
 */
#include "host/admissionoptions.h"

#include <QCommandLineParser>
#include <QCoreApplication>

namespace {

const QString PerAddress = QStringLiteral("max-unjoined-per-address");
const QString Total = QStringLiteral("max-unjoined");
const QString Members = QStringLiteral("max-members");
const QString Budget = QStringLiteral("send-budget");
constexpr qint64 MiB = 1024 * 1024;

} // namespace

void addAdmissionOptions(QCommandLineParser &parser)
{
    const Admission::Limits defaults;
    const QString count = QCoreApplication::translate("HostOptions", "count");
    parser.addOption(QCommandLineOption(
        PerAddress,
        QCoreApplication::translate("HostOptions",
                                    "Connections from one address that may wait at once for their \"[Joined]\" "
                                    "(default %1).")
            .arg(defaults.perAddress),
        count, QString::number(defaults.perAddress)));
    parser.addOption(QCommandLineOption(
        Total,
        QCoreApplication::translate("HostOptions",
                                    "Connections from all addresses that may wait at once for their \"[Joined]\" "
                                    "(default %1).")
            .arg(defaults.total),
        count, QString::number(defaults.total)));
    parser.addOption(QCommandLineOption(
        Members,
        QCoreApplication::translate("HostOptions", "Members that may be joined at once; more are refused (default %1).")
            .arg(defaults.members),
        count, QString::number(defaults.members)));
    const sendbudget::Limits budget;
    // Whole MiB only: the division rounds down, so a default of 1.5 MiB would be shown as 1, and 1
    // would be used when the option is left out.
    parser.addOption(QCommandLineOption(
        Budget,
        QCoreApplication::translate("HostOptions",
                                    "MiB the host may hold unsent for all members together before it drops the one "
                                    "furthest behind (default %1).")
            .arg(budget.total / MiB),
        QStringLiteral("MiB"), QString::number(budget.total / MiB)));
}

std::optional<Admission::Limits> admissionLimits(const QCommandLineParser &parser)
{
    Admission::Limits limits;
    bool perAddressOk = false;
    bool totalOk = false;
    bool membersOk = false;
    limits.perAddress = parser.value(PerAddress).toInt(&perAddressOk);
    limits.total = parser.value(Total).toInt(&totalOk);
    limits.members = parser.value(Members).toInt(&membersOk);
    // toInt clears its flag for "12x", for an empty value and for 3000000000, which overflows an
    // int; 0 and negatives convert but fail the range test. One bad value discards all three.
    if (!perAddressOk || !totalOk || !membersOk || limits.perAddress < 1 || limits.total < 1 || limits.members < 1)
        return std::nullopt;
    return limits;
}

std::optional<sendbudget::Limits> sendBudget(const QCommandLineParser &parser)
{
    sendbudget::Limits limits;
    bool ok = false;
    const int mebibytes = parser.value(Budget).toInt(&ok);
    if (!ok || mebibytes < 1)
        return std::nullopt;
    // MiB is a qint64, so the product is formed in 64 bits: 3000 gives 3145728000, more than an
    // int can hold.
    limits.total = mebibytes * MiB;
    return limits;
}
