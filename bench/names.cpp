// What the host's name rule costs a join: the name a newcomer asks for compared with every name
// in the meeting (NFKC, case folding and the confusable skeleton of each), once free and once a
// look-alike of a name in use that is given a variant.
#include "bench/benchutil.h"
#include "bench/scenarios.h"
#include "meeting/namepolicy.h"

namespace bench {

namespace {

// Microseconds for one freeName call among others, the mean of reps calls.
double microsecondsPerName(const QStringList &others, const QString &asked, int reps)
{
    int sink = 0;
    const qint64 start = nowNs();
    for (int i = 0; i < reps; ++i)
        sink += int(NamePolicy::freeName(others, 1000, asked, 255).size());
    const qint64 elapsed = nowNs() - start;
    return sink > 0 ? double(elapsed) / reps / 1000.0 : 0.0;
}

} // namespace

void runNameRule(const Options &options, Table &table)
{
    for (const int size : options.nameRuleMembers) {
        QStringList others;
        for (int i = 0; i < size; ++i)
            others << QStringLiteral("学生 Student %1").arg(i, 3, 10, QLatin1Char('0'));
        const QString parameters = QStringLiteral("%1 names in use; %2 calls").arg(size).arg(options.nameRuleCalls);
        table.add({QStringLiteral("names: a free name among %1").arg(size),
                   number(microsecondsPerName(others, QStringLiteral("Новенький"), options.nameRuleCalls), 1), "us",
                   parameters, QStringLiteral("< 2000")});
        table.add({QStringLiteral("names: a look-alike among %1").arg(size),
                   number(microsecondsPerName(others, QStringLiteral("学生 Ｓｔｕｄｅｎｔ 007"), options.nameRuleCalls), 1),
                   "us", parameters, QStringLiteral("< 2000")});
    }
}

} // namespace bench
