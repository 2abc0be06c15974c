/*
 * Checks how a window's controls follow its size: their design rectangles are saved as text tags
 * in twips, 15 to a pixel, and later geometry is worked out from those tags. LayoutFixture builds
 * a small window and saves its layout as its last step; a test then resizes the window and calls
 * ScaleControlLayout itself, since nothing here scales on its own. Further tests cover objects
 * without a usable tag, device pixel ratios that are not whole, and two windows side by side.
 */
#include "meeting_window/controllayout.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

// A window of 654 x 479 pixels (9810 x 7185 twips) unless told otherwise, with a frame holding
// two controls.
class LayoutFixture
{
public:
    explicit LayoutFixture(QSize design = QSize(654, 479))
    {
        // Sized before the layout is saved, because this size becomes the design that later sizes
        // are measured against.
        window.resize(design);
        frame = new QGroupBox(&window);
        frame->setObjectName("Frame1");
        // In twips: 1680, 1440, 8055 and 5655 divided by 15 give the pixel rectangle 112, 96, 537
        // x 377.
        placeControl(frame, 1680, 1440, 8055, 5655);
        message = new QPlainTextEdit(frame);
        message->setObjectName("txtMessage");
        // The position counts from the frame's corner, not from the window's.
        placeControl(message, 120, 480, 5415, 735);
        name = new QLineEdit(&window);
        name->setObjectName("txtName");
        placeControl(name, 120, 480, 1215, 285);
        timer = new QTimer(&window);
        timer->setObjectName("tmrSendData");
        // Must follow the placing of all controls, as it records where they stand now.
        SaveControlLayout(&window);
    }

    QWidget window;
    QGroupBox *frame = nullptr;
    QPlainTextEdit *message = nullptr;
    QLineEdit *name = nullptr;
    QTimer *timer = nullptr;
};

class TestControlLayout : public QObject
{
    Q_OBJECT
private slots:
    void tagsHoldDesignRectangles();
    void scaling_data();
    void scaling();
    void roundTripRestoresDesign();
    void controlsAndOtherObjects();
    void emptyWindowLeavesControls();
    void edgesOnWholeDevicePixels_data();
    void edgesOnWholeDevicePixels();
    void eachWindowScalesByItsOwnDesign();
};

void TestControlLayout::tagsHoldDesignRectangles()
{
    LayoutFixture f;
    // Four numbers in twips, each followed by a blank, the last one too.
    QCOMPARE(f.message->property(LayoutTagProperty).toString(), QString("120 480 5415 735 "));
    QCOMPARE(f.frame->property(LayoutTagProperty).toString(), QString("1680 1440 8055 5655 "));
    QCOMPARE(designInnerSize(&f.window), QSize(9810, 7185));
    // Qt's own parts of a control are not controls.
    QCOMPARE(windowControls(&f.window), (QList<QWidget *>{f.frame, f.message, f.name}));
}

// Both rectangles are in pixels, the message's relative to the frame. In the "smaller" row the
// width is halved exactly, so 537 becomes 268.5 and is expected as 269; the height ratio is 240 /
// 479, which takes 377 to 188.9 and so to 189.
void TestControlLayout::scaling_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QRect>("message");
    QTest::newRow("design") << QSize(654, 479) << QRect(112, 96, 537, 377) << QRect(8, 32, 361, 49);
    QTest::newRow("twice as wide") << QSize(1308, 479) << QRect(224, 96, 1074, 377) << QRect(16, 32, 722, 49);
    QTest::newRow("twice as high") << QSize(654, 958) << QRect(112, 192, 537, 754) << QRect(8, 64, 361, 98);
    QTest::newRow("smaller") << QSize(327, 240) << QRect(56, 48, 269, 189) << QRect(4, 16, 181, 25);
}

void TestControlLayout::scaling()
{
    QFETCH(QSize, size);
    LayoutFixture f;
    f.window.resize(size);
    ScaleControlLayout(&f.window);
    QTEST(f.frame->geometry(), "frame");
    // A nested control scales inside its container by the same ratios.
    QTEST(f.message->geometry(), "message");
}

// Passes through sizes where rounding loses pixels, such as 123 x 77, and ends at the design size.
// The exact rectangles return just when each step starts from the saved tags; scaling the current
// geometry would pile up the rounding errors.
void TestControlLayout::roundTripRestoresDesign()
{
    LayoutFixture f;
    const QRect frame = f.frame->geometry();
    const QRect message = f.message->geometry();
    const QRect name = f.name->geometry();
    for (QSize size : {QSize(997, 611), QSize(123, 77), QSize(701, 1300), QSize(654, 479)}) {
        f.window.resize(size);
        ScaleControlLayout(&f.window);
    }
    QCOMPARE(f.frame->geometry(), frame);
    QCOMPARE(f.message->geometry(), message);
    QCOMPARE(f.name->geometry(), name);
}

void TestControlLayout::controlsAndOtherObjects()
{
    LayoutFixture f;
    // The fixture has already saved its layout, so this control and the next one missed it.
    auto *late = new QLineEdit(&f.window);
    late->setObjectName("txtLate");
    late->setGeometry(10, 10, 50, 20);
    auto *notes = new QLineEdit(&f.window);
    notes->setObjectName("txtNotes");
    notes->setProperty(LayoutTagProperty, "not numbers ");
    notes->setGeometry(5, 6, 7, 8);
    f.window.resize(700, 500);
    ScaleControlLayout(&f.window);
    // Created after the layout was saved: its empty tag reads as a rectangle of zeros.
    QCOMPARE(late->geometry(), QRect(0, 0, 0, 0));
    // A tag that holds no numbers is skipped; a timer has no place and is left alone.
    QCOMPARE(notes->geometry(), QRect(5, 6, 7, 8));
    QVERIFY(f.timer->property(LayoutTagProperty).isNull());
}

void TestControlLayout::emptyWindowLeavesControls()
{
    LayoutFixture f;
    const QRect message = f.message->geometry();
    // A size of zero would shrink the controls to nothing; the scaling is expected to leave them
    // as they are.
    f.window.resize(0, 0);
    ScaleControlLayout(&f.window);
    QCOMPARE(f.message->geometry(), message);
}

void TestControlLayout::edgesOnWholeDevicePixels_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QRect>("snapped");
    const QRect design(8, 32, 81, 49); // right edge 89, bottom edge 81
    QTest::newRow("1: as it is") << qreal(1) << design;
    QTest::newRow("2: as it is") << qreal(2) << design;
    // At 1.5 an odd edge falls between device pixels: 89 gives 133.5, while 90 gives 135. The
    // right edge moves to 90 and the bottom edge from 81 to 82, which makes the size 82 x 50.
    QTest::newRow("1.5: even edges") << qreal(1.5) << QRect(8, 32, 82, 50);
    // At 1.25 multiples of four come out whole: 88 gives 110 and 80 gives 100, so here both edges
    // move inwards.
    QTest::newRow("1.25: edges on fours") << qreal(1.25) << QRect(8, 32, 80, 48);
}

// Every edge of a placed control starts a whole device pixel, so a frame keeps all four lines.
void TestControlLayout::edgesOnWholeDevicePixels()
{
    QFETCH(qreal, ratio);
    QFETCH(QRect, snapped);
    const QRect rect = snapToDevicePixels(QRect(8, 32, 81, 49), ratio);
    QCOMPARE(rect, snapped);
    // The far edges are computed as position plus size, because QRect::right() and bottom() lie
    // one pixel short of them.
    for (int edge : {rect.x(), rect.y(), rect.x() + rect.width(), rect.y() + rect.height()})
        QCOMPARE(edge * ratio, double(qRound(edge * ratio)));
}

// A second window saving its layout later, at another size, leaves the first one's scaling alone.
void TestControlLayout::eachWindowScalesByItsOwnDesign()
{
    LayoutFixture first;
    // Saved after the first window's layout and at half its width, so a design size shared between
    // windows would show up as a wrong ratio below.
    LayoutFixture second(QSize(327, 240));
    QCOMPARE(designInnerSize(&first.window), QSize(9810, 7185));
    QCOMPARE(designInnerSize(&second.window), QSize(4905, 3600));
    first.window.resize(1308, 479);
    ScaleControlLayout(&first.window);
    // The ratio is 1308 / 654, twice as wide at the same height; measured against the second
    // window's 327 it would be four.
    QCOMPARE(first.frame->geometry(), QRect(224, 96, 1074, 377));
    second.window.resize(654, 480);
    ScaleControlLayout(&second.window);
    // From 327 x 240 to 654 x 480 both directions double, so 96 and 377 become 192 and 754.
    QCOMPARE(second.frame->geometry(), QRect(224, 192, 1074, 754));
    QCOMPARE(second.message->geometry(), QRect(16, 64, 722, 98));
}

QTEST_MAIN(TestControlLayout)
#include "tst_controllayout.moc"
