/*
 * Shows a text file in a read-only box inside a self-deleting dialog. The constructor does all the
 * work: it takes the path, by default the one readmePath picks, has readHelpText turn the bytes
 * into text, and places the buttons. A missing file raises no message; the box is just empty.
 */
#include "shell/frmhelp.h"

#include "dialogs/screen.h"
#include "dialogs/twips.h"
#include "gbk/gbk.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringDecoder>

namespace {

QPushButton *makeButton(QWidget *parent, const QString &name, const QString &caption, QRect rect)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(rect);
    return button;
}

} // namespace

frmhelp::frmhelp(QWidget *parent, const QString &helpFile)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmhelp"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("系统帮助"));
    setFixedSize(twips::toPixels(7290, 4890));

    m_text1 = new QPlainTextEdit(this);
    m_text1->setObjectName(QStringLiteral("Text1"));
    m_text1->setReadOnly(true);
    m_text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_text1->setGeometry(twips::toPixels(120, 120, 5535, 4455));
    m_text1->setPlainText(readHelpText(helpFile));

    QPushButton *ok = makeButton(this, QStringLiteral("OKButton"), tr("确定"), twips::toPixels(5880, 240, 1215, 375));
    ok->setDefault(true);
    // Nothing here can be edited, so both buttons simply close the window.
    connect(ok, &QPushButton::clicked, this, &QWidget::close);
    QPushButton *cancel = makeButton(this, QStringLiteral("CancelButton"), tr("取消"),
                                     twips::toPixels(5880, 720, 1215, 375));
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    centreOnScreen(this);
}

QString frmhelp::readmePath()
{
    return readmePath(QCoreApplication::applicationDirPath());
}

// The installed copy is chosen only when it exists and none lies beside the program. If neither
// exists, the path beside the program is returned, and readHelpText then yields empty text.
QString frmhelp::readmePath(const QString &programDir)
{
    const QDir dir(programDir);
    const QString beside = dir.filePath(QStringLiteral("readme.txt"));
    const QString installed = QDir::cleanPath(dir.filePath(QStringLiteral(TAVELIN_DATA_FROM_BIN "/readme.txt")));
    return QFileInfo::exists(beside) || !QFileInfo::exists(installed) ? beside : installed;
}

QString frmhelp::readHelpText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray bytes = file.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    // Storing the result as QString matters: decode returns a lazy object, and hasError tells
    // nothing until the conversion has run.
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    // The whole file is decoded again, not just the part that failed. For example, the GBK bytes
    // D6 D0 for 中 are invalid UTF-8, since D0 cannot follow D6 there, so they end up here.
    return gbk::decode(bytes);
}
