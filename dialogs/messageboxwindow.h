#pragma once
// MessageBox: the program's own modal message window, created from its form for every message
// (dialogs/messagebox.ui) and destroyed when a button closes it.

#include "dialogs/messagebox.h"
#include "dialogs/messageboxlayout.h"

#include <QDialog>
#include <QPoint>
#include <memory>

namespace Ui {
class MessageBox;
}
class XPCommandButton;

class MessageBox final : public QDialog
{
    Q_OBJECT
public:
    explicit MessageBox(QWidget *parent = nullptr);
    ~MessageBox() override;

    // Everything the message needs: text, title, buttons, default and cancel, icon, help, layout.
    void prepare(const MessageBoxRequest &request);
    // The code of the button that closed the box (a messagebox::Result); 0 while it is open.
    int resultCode() const { return m_resultCode; }
    int helpContext() const { return m_helpContext; }
    const msgbox::Options &options() const { return m_options; }

    XPCommandButton *button(msgbox::Button which) const;
    const Ui::MessageBox &form() const { return *m_ui; }

    void HideMessageButtons();
    void LayoutMessageBox(messagebox::Flags flags);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

public slots:
    void reject() override;

private:
    void chooseButtons();
    void captionButtons(const QStringList &captions);
    void chooseIcon();
    void setUpHelp(const MessageBoxRequest &request);
    void buttonClicked(msgbox::Button which);
    void cmdTitleClose_Click();
    bool dragTitle(QEvent *event);

    std::unique_ptr<Ui::MessageBox> m_ui;
    msgbox::Options m_options;
    int m_resultCode = 0;
    int m_helpContext = 0;
    bool m_titleHelpShown = false;
    QPoint m_dragOffset;
};

// Shows the box for request modally and returns the result code of the button that closed it.
messagebox::Result runMessageBox(const MessageBoxRequest &request);
