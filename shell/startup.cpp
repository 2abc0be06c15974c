#include "shell/startup.h"

#include "shell/artwork.h"
#include "shell/fonts.h"

#include <QApplication>
#include <QFont>

void prepareApplication()
{
    QCoreApplication::setApplicationName(QStringLiteral("tavelin"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ORBISK_VERSION));
    installFontSubstitutions();
    QApplication::setFont(QFont(QStringLiteral("宋体"), 9));
    QApplication::setWindowIcon(programIcon());
}
