/*
 * Builds a small fixed-size dialog in its constructor from child widgets placed by hand, with no
 * layout; the separator is painted afterwards on each paint event. Mouse releases on one label
 * pass through the dialog's event filter, which turns a left click into a request to the desktop's
 * browser. The system information button tries a list of external tools in order and falls back to
 * a message through the prompter passed in, so that prompter must outlive the dialog.
 */
#include "shell/frmabout.h"

#include "shell/artwork.h"
#include "dialogs/messagebox.h"
#include "dialogs/twips.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QUrl>

namespace {

// Plain text format is forced because QLabel's automatic detection would otherwise render text
// that looks like markup. The parent owns the label, so callers need not delete it.
QLabel *makeLabel(QWidget *parent, const QString &name, const QString &text, QRect rect)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(rect);
    return label;
}

// Only dresses a label up as a link, with blue text and a hand cursor. Clicking does nothing until
// something handles the label's mouse events, as the constructor arranges with installEventFilter.
QLabel *makeLink(QWidget *parent, const QString &name, const QString &text, QRect rect)
{
    QLabel *label = makeLabel(parent, name, text, rect);
    QPalette blue = label->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    label->setPalette(blue);
    label->setCursor(Qt::PointingHandCursor);
    return label;
}

} // namespace

frmAbout::frmAbout(MessagePrompter &prompter, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_prompter(prompter)
{
    setObjectName(QStringLiteral("frmAbout"));
    // The dialog deletes itself once closed, so it must be created with new, as
    // FrmMainMDI::mnuAbout_Click does, and not used after closing.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(twips::toPixels(5730, 3555));
    move(twips::toPixels(2340), twips::toPixels(1935));

    auto *icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("picIcon"));
    icon->setPixmap(programPicture(32));
    icon->setGeometry(QRect(twips::toPixels(240), twips::toPixels(240), 32, 32));

    // Load: the title, the version and the application title.
    const QString title = ApplicationTitle;
    setWindowTitle(tr("关于 %1").arg(title));
    QLabel *lblTitle = makeLabel(this, QStringLiteral("lblTitle"), title, twips::toPixels(1050, 240, 3885, 480));
    // Enlarges relative to the inherited font: with the 9 pt application font set in
    // prepareApplication, the title becomes 15 pt.
    QFont titleFont = lblTitle->font();
    titleFont.setPointSize(titleFont.pointSize() + 6);
    titleFont.setBold(true);
    lblTitle->setFont(titleFont);
    makeLabel(this, QStringLiteral("lblVersion"), tr("版本 %1").arg(QCoreApplication::applicationVersion()),
              twips::toPixels(1050, 780, 3885, 225));
    makeLabel(this, QStringLiteral("lblDescription"), QString(), twips::toPixels(1050, 1125, 3885, 1170));

    m_lblDisclaimer = makeLink(this, QStringLiteral("lblDisclaimer"), webAddress(), twips::toPixels(255, 2625, 3630, 225));
    QFont linkFont(QStringLiteral("宋体"));
    linkFont.setPointSizeF(10.5);
    m_lblDisclaimer->setFont(linkFont);
    m_lblDisclaimer->installEventFilter(this);
    makeLink(this, QStringLiteral("Label1"), contactAddress(), twips::toPixels(240, 3000, 3630, 225));

    auto *ok = new QPushButton(tr("确定"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setGeometry(twips::toPixels(4125, 2625, 1500, 345));
    ok->setDefault(true); // Esc closes the dialog as well
    connect(ok, &QPushButton::clicked, this, &QWidget::close);
    auto *sysInfo = new QPushButton(tr("系统信息(&S)..."), this);
    sysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
    // Without this, the button would take over as the default when it gets the focus, and Enter
    // would start a tool instead of closing the dialog.
    sysInfo->setAutoDefault(false);
    sysInfo->setGeometry(twips::toPixels(4140, 3075, 1485, 345));
    connect(sysInfo, &QPushButton::clicked, this, &frmAbout::cmdSysInfo_Click);
}

// The etched separator: a grey line with a white line two pixels wide under it.
void frmAbout::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    QPainter painter(this);
    painter.setPen(QPen(QColor(0x80, 0x80, 0x80), 1));
    painter.drawLine(twips::toPixels(90), twips::toPixels(2445), twips::toPixels(5654), twips::toPixels(2445));
    painter.setPen(QPen(Qt::white, 2));
    // A pen two pixels wide straddles its coordinate, so the extra pixel keeps the white line's
    // upper row from landing one row higher, towards the grey line.
    painter.drawLine(twips::toPixels(105), twips::toPixels(2460) + 1, twips::toPixels(5654), twips::toPixels(2460) + 1);
}

// Acts on the release of the left button only; returning true stops the label from receiving that
// event. Other buttons, event types and objects go on to QDialog.
bool frmAbout::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_lblDisclaimer && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        QDesktopServices::openUrl(QUrl(webAddress())); // what becomes of it is the browser's business
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

QStringList frmAbout::systemInformationTools()
{
    return {QStringLiteral("hardinfo"), QStringLiteral("kinfocenter"), QStringLiteral("gnome-system-monitor")};
}

// A tool that is not on the search path gives an empty name and is skipped; one that is found but
// fails to start also leads on to the next. The first successful start ends the search, and being
// detached, that tool keeps running after this program ends. The message appears only when the
// whole list has failed.
void frmAbout::cmdSysInfo_Click()
{
    for (const QString &tool : systemInformationTools()) {
        const QString program = QStandardPaths::findExecutable(tool);
        if (!program.isEmpty() && QProcess::startDetached(program, {}))
            return;
    }
    m_prompter.showMessageBox(tr("此时系统信息不可用"), messagebox::FlagOkOnly, ApplicationTitle, QString(), 0);
}
