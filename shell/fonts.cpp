#include "shell/fonts.h"

#include <QFont>
#include <QStringList>

void installFontSubstitutions()
{
    const QString uming = QStringLiteral("AR PL UMing CN");
    const QString ukai = QStringLiteral("AR PL UKai CN");
    const QString notoSerif = QStringLiteral("Noto Serif CJK SC");
    const QString notoSans = QStringLiteral("Noto Sans CJK SC");
    // Song (Ming) faces for 宋体; Kai for 楷体; FangSong is a lighter Song face, so Ming serves.
    QFont::insertSubstitutions(QStringLiteral("宋体"), {notoSerif, uming, notoSans});
    QFont::insertSubstitutions(QStringLiteral("SimSun"), {notoSerif, uming, notoSans});
    QFont::insertSubstitutions(QStringLiteral("楷体_GB2312"), {ukai, notoSerif, notoSans});
    QFont::insertSubstitutions(QStringLiteral("楷体"), {ukai, notoSerif, notoSans});
    QFont::insertSubstitutions(QStringLiteral("仿宋_GB2312"), {uming, notoSerif, notoSans});
    QFont::insertSubstitutions(QStringLiteral("仿宋"), {uming, notoSerif, notoSans});
}
