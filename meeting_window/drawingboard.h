#pragma once
// pic(2), the "绘图板" page: the drawing surface picDraw, the sixteen swatches under it and the
// buttons "清除" and "保存". Each piece of a stroke is drawn at once and handed on with its colour;
// "清除" hands on the clearing. What the others draw comes in through drawSegment.

#include "dialogs/messagebox.h"

#include <QLineF>
#include <QWidget>
#include <array>

class ColourSwatch;
class DrawingSurface;
class QPushButton;

class DrawingBoard final : public QWidget
{
    Q_OBJECT
public:
    explicit DrawingBoard(MessagePrompter &prompter = programMessageBox(), QWidget *parent = nullptr);

    DrawingSurface *picDraw() const { return m_picDraw; }
    ColourSwatch *picSelColor(int index) const { return m_picSelColor.at(index); }
    QPushButton *cmdClearDraw() const { return m_cmdClearDraw; }
    QPushButton *cmdSave() const { return m_cmdSave; }

    // The first framed swatch's colour as a protocol field; empty when none is framed.
    QString sCurrentColor() const;
    // The first framed swatch's colour; black when none is framed.
    qint32 currentColour() const;
    qint16 iLastX() const { return m_iLastX; }
    qint16 iLastY() const { return m_iLastY; }

    void drawSegment(double x1, double y1, double x2, double y2, qint32 colour);
    void clearDrawing();
    // Surface over the page less a swatch row, swatches and buttons in that row.
    void layoutPage();
    // Asks for a file name and writes the board there as a Windows bitmap.
    void saveBitmap();

signals:
    void strokeDrawn(const QLineF &segment, qint32 colour);
    void cleared();

private:
    void picDraw_MouseDown(const QPointF &position);
    void picDraw_MouseMove(const QPointF &position, Qt::MouseButtons buttons);
    void picSelColor_Click(int index);
    void cmdClearDraw_Click();
    void rememberLastPoint(const QPointF &position);
    void sendSegment(double x1, double y1, double x2, double y2);

    DrawingSurface *m_picDraw = nullptr;
    std::array<ColourSwatch *, 16> m_picSelColor{};
    QPushButton *m_cmdClearDraw = nullptr;
    QPushButton *m_cmdSave = nullptr;
    qint16 m_iLastX = 0;
    qint16 m_iLastY = 0;
    MessagePrompter &m_prompter;
};

// Writes image to path as a Windows bitmap, all or nothing; an error text on failure.
QString writeBitmap(const QImage &image, const QString &path);
