/*
 * Turns mouse input on the surface into line segments, draws them locally and signals them for the
 * other boards. A press gives a dot and each left-button move a segment from the last remembered
 * point. Segments and clearings from others enter through drawSegment and clearDrawing, which emit
 * nothing, so they are not sent back out. The framed swatch is the only record of the current
 * colour. Design positions are set once in the constructor; layoutPage then arranges the page from
 * the controls' current sizes.
 */
#include "meeting_window/drawingboard.h"

#include "meeting/protocol.h"
#include "meeting_window/colourswatch.h"
#include "meeting_window/controllayout.h"
#include "meeting_window/drawingsurface.h"
#include "meeting_window/formcontrols.h"
#include "meeting_window/savenames.h"
#include "dialogs/commondialog.h"
#include "dialogs/messagebox.h"

#include <QPushButton>
#include <QSaveFile>

namespace {

constexpr int InitialSwatch = 8; // black

QFont buttonFont()
{
    QFont font(QStringLiteral("楷体_GB2312"), 9);
    font.setBold(true);
    return font;
}

qint16 clampToInt16(double value)
{
    // Bounded before the cast, since converting a double outside the range of qint16 is undefined.
    // 12.5 gives 13, and 40000 gives 32767.
    return qint16(qBound(-32768.0, std::round(value), 32767.0));
}

} // namespace

DrawingBoard::DrawingBoard(MessagePrompter &prompter, QWidget *parent) : QWidget(parent), m_prompter(prompter)
{
    setObjectName(QStringLiteral("pic(2)"));
    m_picDraw = new DrawingSurface(this);
    m_picDraw->setObjectName(QStringLiteral("picDraw"));
    // Named by its tab, as the message board is.
    m_picDraw->setAccessibleName(tr("绘图板"));
    placeControl(m_picDraw, 360, 1680, 4215, 2295);
    connect(m_picDraw, &DrawingSurface::pressed, this, &DrawingBoard::picDraw_MouseDown);
    connect(m_picDraw, &DrawingSurface::moved, this, &DrawingBoard::picDraw_MouseMove);

    // Design places are in twips, 375 apart: swatch 0 starts at 360 and swatch 8, framed at the
    // start, at 3360.
    for (int i = 0; i < SwatchCount; ++i) {
        auto *swatch = new ColourSwatch(i, swatchColour(i), this);
        placeControl(swatch, 360 + i * 375, 4080, i == 11 ? 495 : 375, 375);
        swatch->setFramed(i == InitialSwatch);
        connect(swatch, &ColourSwatch::Click, this, &DrawingBoard::picSelColor_Click);
        m_picSelColor[i] = swatch;
    }

    m_cmdClearDraw = makeButton(this, QStringLiteral("cmdClearDraw"), tr("清除"), {3360, 3240, 725, 375},
                                buttonFont());
    connect(m_cmdClearDraw, &QPushButton::clicked, this, &DrawingBoard::cmdClearDraw_Click);
    m_cmdSave = makeButton(this, QStringLiteral("cmdSave"), tr("保存"), {5880, 4440, 855, 375}, buttonFont());
    connect(m_cmdSave, &QPushButton::clicked, this, &DrawingBoard::saveBitmap);
}

QString DrawingBoard::sCurrentColor() const
{
    for (const ColourSwatch *swatch : m_picSelColor) {
        if (swatch->isFramed())
            return sFormatSend(qint64(swatch->colour()));
    }
    return QString();
}

qint32 DrawingBoard::currentColour() const
{
    for (const ColourSwatch *swatch : m_picSelColor) {
        if (swatch->isFramed())
            return swatch->colour();
    }
    // 0 is black in 0x00BBGGRR, so a stroke still has a valid colour with no swatch framed.
    return 0;
}

void DrawingBoard::drawSegment(double x1, double y1, double x2, double y2, qint32 colour)
{
    m_picDraw->drawSegment(x1, y1, x2, y2, colour);
}

void DrawingBoard::clearDrawing()
{
    m_picDraw->clearSurface();
}

void DrawingBoard::rememberLastPoint(const QPointF &position)
{
    // Far outside the surface a position no longer fits the 16-bit last point: it is clamped.
    m_iLastX = clampToInt16(position.x());
    m_iLastY = clampToInt16(position.y());
}

// Shared by press and move, so the local board and the signal get the same coordinates and colour.
// One coordinate that does not fit drops the whole segment on both sides.
void DrawingBoard::sendSegment(double x1, double y1, double x2, double y2)
{
    // A position no field can hold (far beyond any screen) is neither drawn nor sent.
    for (double coordinate : {x1, y1, x2, y2}) {
        if (!protocol::fitsField(coordinate))
            return;
    }
    const qint32 colour = currentColour();
    m_picDraw->drawSegment(x1, y1, x2, y2, colour);
    emit strokeDrawn(QLineF(x1, y1, x2, y2), colour);
}

void DrawingBoard::picDraw_MouseDown(const QPointF &position)
{
    const double x = position.x();
    const double y = position.y();
    rememberLastPoint(position);
    // Equal ends make a single dot, so a click without a move leaves a mark.
    sendSegment(x, y, x, y);
}

void DrawingBoard::picDraw_MouseMove(const QPointF &position, Qt::MouseButtons buttons)
{
    // Exactly the left button must be down: a move with no button, or with left and right
    // together, draws nothing.
    if (buttons != Qt::LeftButton)
        return;
    // Sent before the new point is remembered, or the segment would start where it ends. A press
    // at (100, 100) and a move to (130, 100) give a dot, then a segment between the two, and (130,
    // 100) becomes the next start.
    sendSegment(m_iLastX, m_iLastY, position.x(), position.y());
    rememberLastPoint(position);
}

void DrawingBoard::picSelColor_Click(int index)
{
    for (ColourSwatch *swatch : m_picSelColor)
        swatch->setFramed(false);
    // at() throws for an index outside 0 to 15.
    m_picSelColor.at(index)->setFramed(true);
}

void DrawingBoard::cmdClearDraw_Click()
{
    // One click clears every board of the meeting: asked first.
    if (!Conf(m_prompter, tr("清除所有人的绘图板?")))
        return;
    emit cleared();
    clearDrawing();
}

// Moves controls but resizes only the surface, so it has to run after ScaleControlLayout has set
// the sizes, as frmMEET::Form_Resize does. With a page of 800 by 600, swatches of 25 by 25 and
// buttons 48 and 57 wide, the surface is 575 high, swatch 15 starts at 375, the clear button at
// 752 and the save button at 695.
void DrawingBoard::layoutPage()
{
    const int swatchHeight = m_picSelColor[1]->height();
    const int drawHeight = height() - swatchHeight;
    // A page lower than a swatch (a tiny or minimised window) keeps its last layout.
    if (drawHeight < 0 || width() <= 0)
        return;
    m_picDraw->setGeometry(0, 0, width(), drawHeight);
    const int swatchWidth = m_picSelColor[0]->width();
    for (int i = 0; i < SwatchCount; ++i)
        m_picSelColor[i]->move(i * swatchWidth, drawHeight);
    m_cmdClearDraw->move(width() - m_cmdClearDraw->width(), drawHeight);
    m_cmdSave->move(width() - m_cmdClearDraw->width() - m_cmdSave->width(), drawHeight);
}

QString writeBitmap(const QImage &image, const QString &path)
{
    // QSaveFile writes to a temporary file and replaces the target only in commit, so a failed
    // save leaves an existing picture as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    if (!image.save(&file, "BMP")) {
        file.cancelWriting();
        // An empty result means success to the caller, so a failure that left no device error
        // needs a text of its own.
        return file.errorString().isEmpty() ? DrawingBoard::tr("写入失败") : file.errorString();
    }
    if (!file.commit())
        return file.errorString();
    return QString();
}

void DrawingBoard::saveBitmap()
{
    // The dialog adds ".bmp" where the name lacks it.
    const QString path = ShowSave(this, m_prompter, tr("windows 图像文件 (*.bmp)|*.*"),
                                  defaultSaveName(QDateTime::currentDateTime(), tr("绘图")), QStringLiteral("bmp"));
    if (path.isEmpty())
        return;
    const QString error = writeBitmap(m_picDraw->picture(), path);
    // Both values go into one arg call, so a "%2" inside the path is not taken for the place of
    // the error text.
    if (!error.isEmpty())
        m_prompter.showMessageBox(tr("无法保存绘图到 %1:\n%2").arg(path, error), messagebox::FlagExclamation,
                                  ApplicationTitle, QString(), 0);
}
