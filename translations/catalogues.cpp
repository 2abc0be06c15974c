#include "translations/catalogues.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

namespace catalogues {

QStringList folders(const QString &program)
{
    const QString bin = QCoreApplication::applicationDirPath();
    return {QDir::cleanPath(bin + QStringLiteral("/" ORBISK_DATA_FROM_BIN "/") + program + QStringLiteral("/translations")),
            QDir::cleanPath(bin + QStringLiteral("/../translations"))};
}

static bool installOne(const QLocale &locale, const QString &name, const QStringList &from)
{
    auto *translator = new QTranslator(QCoreApplication::instance());
    for (const QString &folder : from) {
        if (translator->load(locale, name, QStringLiteral("_"), folder) && QCoreApplication::installTranslator(translator))
            return true;
    }
    delete translator;
    return false;
}

bool install(const QString &program, const QLocale &locale)
{
    // Qt's own texts (the file dialog, the text boxes' context menus, --help's frame), from Debian's
    // qt6-translations-l10n; without it they stay English.
    installOne(locale, QStringLiteral("qtbase"), {QLibraryInfo::path(QLibraryInfo::TranslationsPath)});
    if (installOne(locale, QStringLiteral("orbisk"), folders(program)))
        return true;
    // Any other Chinese (zh_TW, zh_HK, zh_SG) reads the Chinese catalogue rather than a window in
    // Chinese with status lines in English.
    return locale.language() == QLocale::Chinese
           && installOne(QLocale(QLocale::Chinese, QLocale::SimplifiedChineseScript, QLocale::China),
                         QStringLiteral("orbisk"), folders(program));
}

} // namespace catalogues
