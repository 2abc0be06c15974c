#include "shell/startup.h"

#include "gbk/gbk.h"
#include "shell/artwork.h"
#include "shell/fonts.h"
#include "translations/catalogues.h"

#include <QApplication>
#include <QFont>
#include <QMessageBox>

bool textEncodingAvailable()
{
    if (gbk::checkAtStartUp(QStringLiteral("tavelin")))
        return true;
    // Before any window of the program's own: the message box and its fonts are not set up yet.
    QMessageBox::critical(nullptr, QStringLiteral("Orbisk"),
                          QCoreApplication::translate("StartUp", "Orbisk cannot start: %1.").arg(gbk::unavailableReason()));
    return false;
}

void prepareApplication()
{
    QCoreApplication::setApplicationName(QStringLiteral("tavelin"));
    catalogues::install(QStringLiteral("tavelin"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ORBISK_VERSION));
    installFontSubstitutions();
    QApplication::setFont(QFont(QStringLiteral("宋体"), 9));
    QApplication::setWindowIcon(programIcon());
}
