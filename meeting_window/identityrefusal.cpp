/*
 * Turns a refused host identity into the text of one message, chosen by the refusal's reason. Each
 * text names the host and the cause first, then the fingerprints that reason has, then the advice.
 */
#include "meeting_window/identityrefusal.h"

#include <QCoreApplication>

namespace {

// Supplies tr() and a translation context to a free function, without a QObject.
struct IdentityRefusal
{
    Q_DECLARE_TR_FUNCTIONS(IdentityRefusal)
};

} // namespace

QString identityRefusalText(const PinRefusal &refusal)
{
    const QString host = IdentityRefusal::tr("主机 %1 (端口 %2)").arg(refusal.address).arg(refusal.port);
    const QString forget = IdentityRefusal::tr("如果主机确实换了 (例如换了电脑或重装了程序), 请在菜单\"网络会议 → 已记住的主机…\"中"
                              "忘记旧的指纹, 再连接.");
    switch (refusal.reason) {
    case PinRefusal::Reason::Changed:
        return IdentityRefusal::tr("%1 出示的身份与上次记住的不同, 没有连接.").arg(host) + QLatin1String("\n\n")
            + IdentityRefusal::tr("记住的指纹: %1").arg(refusal.pinned) + u'\n' + IdentityRefusal::tr("出示的指纹: %1").arg(refusal.presented)
            + QLatin1String("\n\n") + IdentityRefusal::tr("可能有人冒充这台主机. 请向主持人核对主机现在的指纹.") + u'\n' + forget;
    // The mismatch is with the announcement, not with a remembered fingerprint, so the advice to
    // forget one is left out here.
    case PinRefusal::Reason::AnnouncedDiffers:
        return IdentityRefusal::tr("%1 出示的身份与它在网络上宣布的不同, 没有连接.").arg(host) + QLatin1String("\n\n")
            + IdentityRefusal::tr("宣布的指纹: %1").arg(refusal.announced) + u'\n' + IdentityRefusal::tr("出示的指纹: %1").arg(refusal.presented)
            + QLatin1String("\n\n") + IdentityRefusal::tr("可能有人冒充这台主机. 请向主持人核对主机的指纹, 或直接输入主机的地址连接.");
    case PinRefusal::Reason::Downgrade:
        return IdentityRefusal::tr("%1 以前以加密连接, 这次却不提供加密, 没有连接.").arg(host) + QLatin1String("\n\n")
            + IdentityRefusal::tr("记住的指纹: %1").arg(refusal.pinned) + QLatin1String("\n\n")
            + IdentityRefusal::tr("可能有人冒充这台主机. 请向主持人核对.") + u'\n' + forget;
    }
    // Reached only by a value outside the three cases.
    return QString();
}
