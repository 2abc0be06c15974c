#pragma once
// Pictures of the program, painted at run time so that every pixel has a reason: the main
// window's 800 x 600 landscape and the program icon.

#include <QIcon>
#include <QPixmap>

QPixmap landscapePicture();
QPixmap programPicture(int size);
QIcon programIcon();
