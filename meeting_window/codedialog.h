#pragma once
// The meeting code as a person types it: hidden like a password unless "显示" is ticked, and
// "确定" only for a text that can be a code (MeetingCode::isValid). The host sets its meeting's
// code with it (from the roster's menu); a member gives the code its host asks for.

#include <QDialog>

class QCheckBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;

class CodeDialog final : public QDialog
{
    Q_OBJECT
public:
    CodeDialog(const QString &title, const QString &text, QWidget *parent);

    QString code() const;
    QLineEdit *codeEdit() const { return m_edit; }
    QCheckBox *showToggle() const { return m_show; }
    QDialogButtonBox *buttons() const { return m_buttons; }

    // A member's dialog for its host's question; wrong: the code given was wrong.
    static CodeDialog *forMember(bool wrong, QWidget *parent);
    // The host's, for its meeting's code.
    static CodeDialog *forHost(QWidget *parent);

private:
    QLineEdit *m_edit;
    QCheckBox *m_show;
    QDialogButtonBox *m_buttons;
};
