#pragma once
// The message box's four icons, painted here: information and question 32 x 32, exclamation
// and critical 16 x 16.

#include <QPixmap>

QPixmap informationIcon();
QPixmap questionIcon();
QPixmap exclamationIcon();
QPixmap criticalIcon();
