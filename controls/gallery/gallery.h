#pragma once
// One form with the six controls in each of their states, and every picture of the artwork
// enlarged for review.

#include <QWidget>

class QGridLayout;

class Gallery final : public QWidget
{
    Q_OBJECT
public:
    explicit Gallery(QWidget *parent = nullptr);

private:
    QWidget *buttonsRow();
    QWidget *captionButtonsRow();
    QWidget *checkBoxesRow();
    QWidget *framesRow();
    QWidget *artworkRow();
};
