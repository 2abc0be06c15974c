#pragma once
// GradientTitleBar, the TitleBar of the message box's own title bar, docked to the top of the box. It keeps the blue
// gradient as a picture drawn anew whenever its width changes, with the box's border along its
// top and sides.

#include <QPixmap>
#include <QWidget>

class GradientTitleBar final : public QWidget
{
    Q_OBJECT
public:
    explicit GradientTitleBar(QWidget *parent = nullptr);

    // The gradient as it is shown.
    const QPixmap &picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void drawGradient();

    QPixmap m_picture;
};

// The colour of the box's single-line border.
QColor messageBoxBorderColour();
