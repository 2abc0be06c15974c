#include "meeting/namepolicy.h"

#include "meeting/linebreaks.h"

#include <QRegularExpression>
#include <QSet>

#include <unicode/unorm2.h>
#include <unicode/uspoof.h>

namespace {

// ICU's NFKC with full case folding, and its skeleton: the text that look-alikes share.
QString foldedSkeleton(const QString &name)
{
    UErrorCode status = U_ZERO_ERROR;
    const UNormalizer2 *nfkcCasefold = unorm2_getNFKCCasefoldInstance(&status);
    if (U_FAILURE(status))
        return name.toCaseFolded();
    QString folded(name.size() * 3 + 16, Qt::Uninitialized);
    const int32_t foldedSize = unorm2_normalize(nfkcCasefold, reinterpret_cast<const UChar *>(name.utf16()),
                                                int32_t(name.size()), reinterpret_cast<UChar *>(folded.data()),
                                                int32_t(folded.size()), &status);
    if (U_FAILURE(status))
        return name.toCaseFolded();
    folded.truncate(foldedSize);

    // The checker is only read once opened, which ICU allows from any thread.
    static USpoofChecker *const checker = [] {
        UErrorCode openStatus = U_ZERO_ERROR;
        USpoofChecker *opened = uspoof_open(&openStatus);
        return U_SUCCESS(openStatus) ? opened : nullptr;
    }();
    if (!checker)
        return folded;
    QString skeleton(folded.size() * 4 + 16, Qt::Uninitialized);
    const int32_t skeletonSize = uspoof_getSkeleton(checker, 0, reinterpret_cast<const UChar *>(folded.utf16()),
                                                    int32_t(folded.size()), reinterpret_cast<UChar *>(skeleton.data()),
                                                    int32_t(skeleton.size()), &status);
    if (U_FAILURE(status))
        return folded;
    skeleton.truncate(skeletonSize);
    return skeleton;
}

} // namespace

QString NamePolicy::cleaned(QStringView name)
{
    QString kept;
    kept.reserve(name.size());
    for (const char32_t c : name.toUcs4()) {
        const bool space = c == U'\t' || (c <= 0xFFFF && linebreaks::breaksLine(QChar(char16_t(c))));
        if (space)
            kept += u' ';
        else if (const QChar::Category category = QChar::category(c);
                 category != QChar::Other_Control && category != QChar::Other_Format)
            kept += QString::fromUcs4(&c, 1);
    }
    return kept;
}

QString NamePolicy::key(QStringView name)
{
    return foldedSkeleton(cleaned(name).trimmed());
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
    const QString name = cleaned(asked);
    const bool blank = name.trimmed().isEmpty();
    if (!blank && !taken.contains(key(name)))
        return name;
    // A variant asked for ("Alice (2)" when that is taken too) counts on from its base name.
    static const QRegularExpression numbered(QStringLiteral(" \\(\\d+\\)$"));
    const QString base = blank ? standIn(index) : name.trimmed().remove(numbered);
    if (blank && !taken.contains(key(base)))
        return base;
    for (int k = 2;; ++k) {
        const QString suffix = QStringLiteral(" (%1)").arg(k);
        const QString variant = base.left(maxLength - suffix.size()).trimmed() + suffix;
        if (!taken.contains(key(variant)))
            return variant;
    }
}
