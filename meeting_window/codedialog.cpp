/*
 * Asks for a meeting code in a small fixed-size dialog and lets it be accepted only while the
 * typed text is valid. The two factories differ in their title and question alone; what follows
 * from accepting or cancelling is left to whoever opened the dialog.
 */
#include "meeting_window/codedialog.h"

#include "meeting/meetingcode.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CodeDialog::CodeDialog(const QString &title, const QString &text, QWidget *parent)
    : QDialog(parent), m_edit(new QLineEdit(this)), m_show(new QCheckBox(tr("显示会议码(&S)"), this)),
      m_buttons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this))
{
    setObjectName(QStringLiteral("dlgMeetingCode"));
    setWindowTitle(title);
    // The dialog deletes itself once closed, so it has to be made with new, and code() should be
    // read while the accepted signal is handled, not later.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *label = new QLabel(text, this);
    label->setWordWrap(true);
    label->setBuddy(m_edit);
    m_edit->setEchoMode(QLineEdit::Password);
    m_edit->setMaxLength(MeetingCode::MaxLength);
    m_edit->setAccessibleName(tr("会议码"));
    m_buttons->button(QDialogButtonBox::Ok)->setText(tr("确定"));
    m_buttons->button(QDialogButtonBox::Cancel)->setText(tr("取消"));
    // An empty field sends no textChanged at the start, so the button has to be disabled by hand.
    // While it is disabled, Enter does not accept the dialog either.
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(false);
    connect(m_edit, &QLineEdit::textChanged, this, [this](const QString &typed) {
        m_buttons->button(QDialogButtonBox::Ok)->setEnabled(MeetingCode::isValid(typed));
    });
    connect(m_show, &QCheckBox::toggled, this, [this](bool shown) {
        m_edit->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password);
    });
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_edit);
    layout->addWidget(m_show);
    layout->addWidget(m_buttons);
    // Wide enough for the question in either language, and as tall as its wrapped lines.
    label->setMinimumWidth(400);
    // The dialog follows its layout's size hint and cannot be resized by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QString CodeDialog::code() const
{
    return m_edit->text();
}

// With wrong set, the question says that the last code was refused and asks again; the field
// starts empty either way.
CodeDialog *CodeDialog::forMember(bool wrong, QWidget *parent)
{
    return new CodeDialog(tr("会议码"),
                          wrong ? tr("会议码不对, 主机没有让您加入. 请再输入一次 (可以问主持人); 取消则离开会议.")
                                : tr("这个会议需要会议码才能加入. 请输入主持人告诉您的会议码; 取消则离开会议."),
                          parent);
}

CodeDialog *CodeDialog::forHost(QWidget *parent)
{
    return new CodeDialog(tr("设置会议码"),
                          tr("新成员须输入这个会议码才能加入, 会议码只经加密连接传送. 不能提供会议码的旧版程序会被拒绝; "
                             "已在会议中的成员不受影响."),
                          parent);
}
