#include "meeting/namepolicy.h"

#include "meeting/linebreaks.h"
#include "meeting/roster.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <unicode/unorm2.h>
#include <unicode/uspoof.h>

namespace {

// Runs an ICU call that writes UTF-16 into a buffer, again with a larger buffer when it asks for
// one; a null string when it fails.
template<typename Call>
QString icuText(qsizetype guess, Call call)
{
    QString text(guess, Qt::Uninitialized);
    for (int attempt = 0; attempt < 2; ++attempt) {
        UErrorCode status = U_ZERO_ERROR;
        const int32_t size = call(reinterpret_cast<UChar *>(text.data()), int32_t(text.size()), &status);
        if (U_SUCCESS(status)) {
            text.truncate(size);
            return text;
        }
        if (status != U_BUFFER_OVERFLOW_ERROR)
            break;
        text.resize(size + 1);
    }
    return QString();
}

// ICU's NFKC with full case folding, then its skeleton: the text that look-alikes share.
QString foldedSkeleton(const QString &name)
{
    const auto *source = reinterpret_cast<const UChar *>(name.utf16());
    UErrorCode status = U_ZERO_ERROR;
    const UNormalizer2 *nfkcCasefold = unorm2_getNFKCCasefoldInstance(&status);
    const QString folded = U_FAILURE(status) ? QString()
                                             : icuText(name.size() + 16, [&](UChar *out, int32_t capacity, UErrorCode *error) {
                                                   return unorm2_normalize(nfkcCasefold, source, int32_t(name.size()),
                                                                           out, capacity, error);
                                               });
    if (folded.isNull())
        return name.toCaseFolded();

    // The checker is only read once opened, which ICU allows from any thread.
    static USpoofChecker *const checker = [] {
        UErrorCode openStatus = U_ZERO_ERROR;
        USpoofChecker *opened = uspoof_open(&openStatus);
        return U_SUCCESS(openStatus) ? opened : nullptr;
    }();
    if (!checker)
        return folded;
    const QString skeleton = icuText(folded.size() + 16, [&](UChar *out, int32_t capacity, UErrorCode *error) {
        return uspoof_getSkeleton(checker, 0, reinterpret_cast<const UChar *>(folded.utf16()), int32_t(folded.size()),
                                  out, capacity, error);
    });
    return skeleton.isNull() ? folded : skeleton;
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
    // Every join and rename compares one name with all the others, which are mostly the same
    // names as last time: their keys are kept, a bounded number of them.
    thread_local QHash<QString, QString> keys;
    const QString text = name.toString();
    if (const auto found = keys.constFind(text); found != keys.cend())
        return *found;
    if (keys.size() >= 2048)
        keys.clear();
    return *keys.insert(text, foldedSkeleton(cleaned(name).trimmed()));
}

QString NamePolicy::standIn(int index)
{
    return index == Roster::HostEntry ? QStringLiteral("主机") : QStringLiteral("成员 %1").arg(index);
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
