#pragma once
// The main window's document area: the workspace colour with the landscape drawn over it at
// its top-left corner, as large as the picture is.

#include <QMdiArea>
#include <QPixmap>

class Workspace final : public QMdiArea
{
    Q_OBJECT
public:
    explicit Workspace(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_picture;
};
