/*
 * Finds a name that nobody else has, by comparing keys and counting up a number until a variant is
 * free.
 */
#include "meeting/namepolicy.h"

#include <QRegularExpression>
#include <QSet>

QString NamePolicy::key(QStringView name)
{
    return name.trimmed().toString().toCaseFolded();
}

QString NamePolicy::standIn(int index)
{
    return index == -1 ? QStringLiteral("主机") : QStringLiteral("成员 %1").arg(index);
}

QString NamePolicy::freeName(const QStringList &others, int index, const QString &asked, int maxLength)
{
    QSet<QString> taken;
    taken.reserve(others.size());
    for (const QString &name : others)
        taken.insert(key(name));
    const bool blank = isBlank(asked);
    if (!blank && !taken.contains(key(asked)))
        return asked;
    // A variant asked for ("Alice (2)" when that is taken too) counts on from its base name.
    static const QRegularExpression numbered(QStringLiteral(" \\(\\d+\\)$"));
    // Asking for "Alice (2)" when "Alice" and "Alice (2)" are taken starts from "Alice" and gives
    // "Alice (3)", not "Alice (2) (2)".
    const QString base = blank ? standIn(index) : asked.trimmed().remove(numbered);
    if (blank && !taken.contains(key(base)))
        return base;
    for (int k = 2;; ++k) {
        const QString suffix = QStringLiteral(" (%1)").arg(k);
        // The base is shortened, never the number: "Alexandria" with maxLength 10 becomes "Alexan
        // (2)".
        const QString variant = base.left(maxLength - suffix.size()).trimmed() + suffix;
        if (!taken.contains(key(variant)))
            return variant;
    }
}
