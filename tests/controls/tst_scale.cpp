#include "controls/spritestrip.h"
#include "controls/xpcheckbox.h"
#include "controls/xpcommandbutton.h"
#include "controls/xpframe.h"
#include "controls/xptitlebuttons.h"
#include "controls/xptitlehelpbutton.h"

#include <QPainter>
#include <QSet>
#include <QTest>

#include <memory>

namespace {

// The ratio of the screen: 1, or 1.25, 1.5, 1.75 and 2 set by CTest through QT_SCALE_FACTOR.
qreal screenRatio()
{
    return qApp->devicePixelRatio();
}

QImage devicePixels(QWidget *widget)
{
    // Both sides of a comparison are brought to RGB32, because images of different formats do not
    // compare equal.
    QImage image = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Clears the ratio that grab leaves on the image, so it is handled as plain pixels from here
    // on.
    image.setDevicePixelRatio(1);
    return image;
}

// A picture as the control shows it: drawn for the screen's ratio, over the given background.
QImage shown(const QPixmap &picture, const QColor &background)
{
    QImage image(picture.size(), QImage::Format_RGB32);
    // The background shows through wherever the picture is transparent, as it does behind the
    // control.
    image.fill(background);
    QPixmap plain = picture;
    // Works on a copy with ratio 1. Otherwise a cell 42 pixels wide at ratio 2 would be drawn only
    // 21 wide.
    plain.setDevicePixelRatio(1);
    QPainter(&image).drawPixmap(0, 0, plain);
    return image;
}

// Pictures are drawn for 1, 1.5 and 2; between them the next larger is scaled down, which the
// pixel-for-pixel checks do not cover.
bool drawnForScreen()
{
    return Lustrin::artworkRatio(screenRatio()) == screenRatio();
}

int devicePixel(int logical)
{
    // Halves round up: 21 logical pixels at ratio 1.5 are 31.5, so the result is 32.
    return qRound(logical * screenRatio());
}

} // namespace

// The controls at the screen's device pixel ratio: pictures drawn for that ratio, shown pixel for
// pixel, and every straight edge a whole number of device pixels wide.
class TestScale : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void titleButtonShowsItsPicturePixelForPixel();
    void captionButtonKeepsEveryEdge_data();
    void captionButtonKeepsEveryEdge();
    void checkBoxShowsItsGlyphPixelForPixel();
    void pushButtonKeepsWholeEdges();
    void frameKeepsWholeLines();

private:
    // Outlives the controls placed on it, since they are locals of the test methods.
    QWidget m_form;
};

void TestScale::initTestCase()
{
    // Fails at once if the requested scale did not take effect; otherwise the later tests would
    // quietly check the wrong ratio. An unset variable counts as 1.
    QCOMPARE(screenRatio(), qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble());
    m_form.setGeometry(100, 100, 300, 200);
    m_form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m_form));
}

void TestScale::titleButtonShowsItsPicturePixelForPixel()
{
    if (!drawnForScreen())
        QSKIP("no picture is drawn for this ratio");
    XPTitleButtons close(&m_form);
    close.show();
    const QImage face = devicePixels(&close);
    const SpriteStrip strip(QStringLiteral(":/lustrin/titleclose.png"), 1, 4);
    const QPixmap cell = strip.cell(XPTitleButtons::NormalCell, Lustrin::artworkRatio(screenRatio()));
    QCOMPARE(cell.width(), devicePixel(21));
    QCOMPARE(face, shown(cell, close.palette().color(QPalette::Window)));
}

void TestScale::captionButtonKeepsEveryEdge_data()
{
    QTest::addColumn<bool>("help");
    QTest::addColumn<int>("offset");
    // Four neighbouring places put a button's origin on every fraction of a device pixel that
    // ratios in quarters give.
    for (int offset = 0; offset < 4; ++offset) {
        QTest::addRow("close at +%d", offset) << false << offset;
        QTest::addRow("help at +%d", offset) << true << offset;
    }
}

// In a window the button owns the device pixels its rounded edges enclose, 31 or 32 of them at
// 1.5 by where it lies; the outermost of them on every side show the picture's rim.
void TestScale::captionButtonKeepsEveryEdge()
{
    QFETCH(bool, help);
    QFETCH(int, offset);
    const QRgb back = qRgb(255, 0, 255);
    QWidget form;
    QPalette palette = form.palette();
    palette.setColor(QPalette::Window, back);
    form.setPalette(palette);
    form.setAutoFillBackground(true);
    form.resize(60, 60);
    std::unique_ptr<XPTitleBarButton> button;
    if (help)
        button = std::make_unique<XPTitleHelpButton>(&form);
    else
        button = std::make_unique<XPTitleButtons>(&form);
    button->move(10 + offset, 10 + offset);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QImage window = devicePixels(&form);

    const qreal ratio = screenRatio();
    const auto edge = [ratio](int logical) { return qRound(logical * ratio); };
    const QRect owned(QPoint(edge(button->x()), edge(button->y())),
                      QPoint(edge(button->x() + 21) - 1, edge(button->y() + 21) - 1));
    const SpriteStrip strip(help ? QStringLiteral(":/lustrin/titlehelp.png") : QStringLiteral(":/lustrin/titleclose.png"),
                            1, help ? 3 : 4);
    const QImage cell = shown(strip.cell(XPTitleBarButton::NormalCell, Lustrin::artworkRatio(ratio)), back);
    const int margin = edge(3);
    const int cellMargin = qRound(3 * Lustrin::artworkRatio(ratio));

    // Each side: a point on the picture's rim and on the face's, and the way along the side.
    struct Side
    {
        const char *name;
        QPoint cellStart, faceStart, along, outwards;
    };
    const Side sides[] = {
        {"top", {0, 0}, owned.topLeft(), {1, 0}, {0, -1}},
        {"bottom", {0, cell.height() - 1}, owned.bottomLeft(), {1, 0}, {0, 1}},
        {"left", {0, 0}, owned.topLeft(), {0, 1}, {-1, 0}},
        {"right", {cell.width() - 1, 0}, owned.topRight(), {0, 1}, {1, 0}},
    };
    for (const Side &side : sides) {
        QSet<QRgb> rim;
        const int cellLength = side.along.x() ? cell.width() : cell.height();
        for (int i = cellMargin; i < cellLength - cellMargin; ++i)
            rim.insert(cell.pixel(side.cellStart + side.along * i));
        const int length = side.along.x() ? owned.width() : owned.height();
        for (int i = margin; i < length - margin; ++i) {
            const QPoint at = side.faceStart + side.along * i;
            QVERIFY2(rim.contains(window.pixel(at)), qPrintable(QStringLiteral("%1 rim at %2").arg(side.name).arg(i)));
            QCOMPARE(window.pixel(at + side.outwards), back);
        }
    }
    // Where the picture is drawn for the screen's ratio, the corners are its own, pixel for pixel.
    if (drawnForScreen()) {
        for (int y = 0; y < margin; ++y) {
            for (int x = 0; x < margin; ++x) {
                QCOMPARE(window.pixel(owned.topLeft() + QPoint(x, y)), cell.pixel(x, y));
                QCOMPARE(window.pixel(owned.bottomRight() - QPoint(x, y)),
                         cell.pixel(cell.width() - 1 - x, cell.height() - 1 - y));
            }
        }
    }
}

void TestScale::checkBoxShowsItsGlyphPixelForPixel()
{
    if (!drawnForScreen())
        QSKIP("no picture is drawn for this ratio");
    XPCheckBox box(&m_form);
    box.setGeometry(10, 10, 120, 20);
    box.setBackColor(0x00FFFFFFu);
    box.setValue(XPCheckBox::Checked);
    box.show();
    const QImage face = devicePixels(&box);
    const SpriteStrip strip(QStringLiteral(":/lustrin/checkbox.png"), 12, 1);
    const QImage cell = strip.cell(4, Lustrin::artworkRatio(screenRatio())).toImage();
    QCOMPARE(cell.width(), devicePixel(16));
    const int top = devicePixel(box.findChild<QWidget *>(QStringLiteral("p"))->y());
    int opaque = 0;
    for (int y = 0; y < cell.height(); ++y) {
        for (int x = 0; x < cell.width(); ++x) {
            if (qAlpha(cell.pixel(x, y)) == 255) {
                ++opaque;
                QCOMPARE(face.pixel(x, top + y), cell.pixel(x, y));
            }
        }
    }
    QVERIFY(opaque > cell.width() * cell.height() / 2);
}

void TestScale::pushButtonKeepsWholeEdges()
{
    if (!drawnForScreen())
        QSKIP("no picture is drawn for this ratio");
    XPCommandButton button(&m_form);
    button.setCaption(QString());
    button.setGeometry(10, 40, 73, 24);
    button.show();
    const QImage face = devicePixels(&button);
    const int w = face.width(), h = face.height();
    QCOMPARE(QSize(w, h), QSize(devicePixel(73), devicePixel(24)));
    const int margin = devicePixel(3);
    const int outline = qMax(1, devicePixel(1));
    const QRgb border = QColor(0x003C74).rgb();
    for (int y = margin; y < h - margin; ++y) {
        for (int x = 0; x < outline; ++x) {
            QCOMPARE(face.pixel(x, y), border);
            QCOMPARE(face.pixel(w - 1 - x, y), border);
        }
        QVERIFY(face.pixel(outline, y) != border);
    }
    for (int x = margin; x < w - margin; ++x) {
        for (int y = 0; y < outline; ++y) {
            QCOMPARE(face.pixel(x, y), border);
            QCOMPARE(face.pixel(x, h - 1 - y), border);
        }
        QVERIFY(face.pixel(x, outline) != border);
    }
    // The corners are the picture's own, pixel for pixel.
    const SpriteStrip strip(QStringLiteral(":/lustrin/commandbutton.png"), 1, 5);
    const QPixmap cellPicture = strip.cell(XPCommandButton::NormalCell, Lustrin::artworkRatio(screenRatio()));
    const QImage cell = shown(cellPicture, button.palette().color(QPalette::Window));
    for (int y = 0; y < margin; ++y) {
        for (int x = 0; x < margin; ++x) {
            QCOMPARE(face.pixel(x, y), cell.pixel(x, y));
            QCOMPARE(face.pixel(w - margin + x, h - margin + y), cell.pixel(cell.width() - margin + x, cell.height() - margin + y));
        }
    }
    // Above ratio 1 the face is drawn anew, not the ratio-1 picture enlarged: it has colours that
    // picture lacks.
    if (screenRatio() > 1) {
        const QImage plain = shown(strip.cell(XPCommandButton::NormalCell), button.palette().color(QPalette::Window));
        QSet<QRgb> plainColours;
        for (int y = 0; y < plain.height(); ++y) {
            for (int x = 0; x < plain.width(); ++x)
                plainColours.insert(plain.pixel(x, y));
        }
        int newColours = 0;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x)
                newColours += plainColours.contains(face.pixel(x, y)) ? 0 : 1;
        }
        QVERIFY(newColours > 0);
    }
}

void TestScale::frameKeepsWholeLines()
{
    XPFrame frame(&m_form);
    frame.setCaption(QStringLiteral("Frame"));
    frame.setGeometry(100, 40, 160, 100);
    frame.show();
    const QImage face = devicePixels(&frame);
    const int line = qMax(1, devicePixel(1));
    const QRgb outline = QColor(208, 208, 191).rgb();
    // The frame's back colour is not set here, so this yellow is its default.
    const QRgb back = QColor(255, 255, 0).rgb();
    // Twenty rows around the middle keep clear of the corners and of the caption at the top.
    for (int y = face.height() / 2 - 10; y < face.height() / 2 + 10; ++y) {
        for (int x = 0; x < line; ++x) {
            QCOMPARE(face.pixel(x, y), outline);
            QCOMPARE(face.pixel(face.width() - 1 - x, y), outline);
        }
        QCOMPARE(face.pixel(line, y), back);
        QCOMPARE(face.pixel(face.width() - 1 - line, y), back);
    }
    for (int x = face.width() / 2 - 10; x < face.width() / 2 + 10; ++x) {
        for (int y = 0; y < line; ++y)
            QCOMPARE(face.pixel(x, face.height() - 1 - y), outline);
        // The bottom edge is checked like the sides, with back colour directly inside the line.
        QCOMPARE(face.pixel(x, face.height() - 1 - line), back);
    }
}

QTEST_MAIN(TestScale)
#include "tst_scale.moc"
