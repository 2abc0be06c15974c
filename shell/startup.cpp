#include "shell/startup.h"

#include "gbk/gbk.h"
#include "shell/artwork.h"
#include "shell/fonts.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTranslator>

bool textEncodingAvailable()
{
    if (gbk::checkAtStartUp(QStringLiteral("tavelin")))
        return true;
    // Before any window of the program's own: the message box and its fonts are not set up yet.
    QMessageBox::critical(nullptr, QStringLiteral("Orbisk"),
                          QStringLiteral("Orbisk cannot start: ") + gbk::unavailableReason() + u'.');
    return false;
}

// Qt's own texts (the file dialog, the context menus of the text boxes) in the user's language,
// from Debian's qt6-translations-l10n; without it they stay English.
void loadQtTranslations()
{
    auto *translator = new QTranslator(qApp);
    if (translator->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

void prepareApplication()
{
    loadQtTranslations();
    QCoreApplication::setApplicationName(QStringLiteral("tavelin"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ORBISK_VERSION));
    installFontSubstitutions();
    QApplication::setFont(QFont(QStringLiteral("宋体"), 9));
    QApplication::setWindowIcon(programIcon());
}
