/*
 * Drives a shown drawing board with simulated mouse and key input and compares what comes out: the
 * pixels of its picture, the protocol lines built from its signals, and the questions and save
 * dialogs it raised. The board tests start from a fresh BoardFixture, whose handlers append one
 * line of text per stroke or clear signal. Positions go out as 15 times the pixel, so pixel (10,
 * 20) is sent as 150, 300. Answers to boxes and dialogs are queued before the click that will ask
 * for them.
 */
#include "answers.h"
#include "mouse.h"

#include "meeting/protocol.h"
#include "meeting_window/colourswatch.h"
#include "meeting_window/drawingboard.h"
#include "meeting_window/drawingsurface.h"
#include "meeting_window/savenames.h"

#include <QBitmap>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// A shown drawing board 400 x 300 pixels, the lines of what it hands on recorded.
class BoardFixture
{
public:
    BoardFixture()
    {
        // Both handlers capture the fixture and have no context object, so they stay connected
        // until the board itself is destroyed.
        QObject::connect(&board, &DrawingBoard::strokeDrawn, [this](const QLineF &segment, qint32 colour) {
            lines.append(protocol::strokeLine(segment, colour));
        });
        QObject::connect(&board, &DrawingBoard::cleared, [this] { lines.append(protocol::clearDrawLine()); });
        board.resize(400, 300);
        board.layoutPage();
        board.show();
    }

    // Takes pixels, not the 15-fold units of the sent lines, and reads the surface's picture
    // instead of grabbing the screen.
    QColor pixel(int x, int y) const { return board.picDraw()->picture().pixelColor(x, y); }
    QString lastLine() const { return lines.isEmpty() ? QString() : lines.constLast(); }

    // Keep boxes declared before board: members are built in declaration order, and board's
    // initialiser uses it.
    BoxAnswers boxes;
    DrawingBoard board{boxes};
    QStringList lines;
};

namespace {

// Builds the expected line in sent units, not pixels. The values are 64-bit so that a test can
// also spell out positions beyond 16 bits, such as -45000.
QString segment(qint64 x1, qint64 y1, qint64 x2, qint64 y2, qint64 colour)
{
    return "[Line]" + sFormatSend(x1) + sFormatSend(y1) + sFormatSend(x2) + sFormatSend(y2) + sFormatSend(colour);
}

} // namespace

class TestDrawingBoard : public QObject
{
    Q_OBJECT
private slots:
    void initialState();
    // Qt Test runs a slot ending in _data first and then calls the slot of the same name once for
    // each row it added.
    void pressDrawsAndSendsADot_data();
    void pressDrawsAndSendsADot();
    void leftDragSendsSegments();
    void otherButtonsDoNotDrag_data();
    void otherButtonsDoNotDrag();
    void dragBeyondTheSurface();
    void swatchChoosesColour();
    void clearAndReceivedSegments();
    void pageLayout();
    void saveBitmap();
    void saveFailureKeepsBoard();
    void savingAsPeopleExpect();
    void defaultNames_data();
    void defaultNames();
};

void TestDrawingBoard::initialState()
{
    BoardFixture f;
    QCOMPARE(f.board.sCurrentColor(), QString("0000000000"));
    for (int i = 0; i < SwatchCount; ++i)
        QCOMPARE(f.board.picSelColor(i)->isFramed(), i == 8);
    QCOMPARE(f.board.picSelColor(11)->width(), 33);
    // Colours are numbers with red in the lowest byte: 255 is pure red, 16711680 (0xFF0000) is
    // blue.
    QCOMPARE(f.board.picSelColor(2)->colour(), 255);
    QCOMPARE(f.pixel(5, 5), QColor(Qt::white));
    const QCursor cursor = f.board.picDraw()->cursor();
    QCOMPARE(cursor.hotSpot(), QPoint(11, 20));
    QCOMPARE(cursor.bitmap().size(), QSize(32, 32));
}

void TestDrawingBoard::pressDrawsAndSendsADot_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::newRow("left") << Qt::LeftButton;
    QTest::newRow("right") << Qt::RightButton;
    QTest::newRow("middle") << Qt::MiddleButton;
}

void TestDrawingBoard::pressDrawsAndSendsADot()
{
    QFETCH(Qt::MouseButton, button);
    BoardFixture f;
    QTest::mouseClick(f.board.picDraw(), button, {}, QPoint(10, 20));
    // Press and release together give one line: the dot is sent on its own, with equal start and
    // end points.
    QCOMPARE(f.lines.size(), 1);
    QCOMPARE(f.lastLine(), segment(150, 300, 150, 300, 0));
    // "[Line]" is 6 characters and the five fields take 10 each: 6 + 5 * 10 = 56.
    QCOMPARE(f.lastLine().size(), 56);
    QCOMPARE(f.pixel(10, 20), QColor(Qt::black));
    // The neighbouring pixel stays white, so a dot is one pixel wide here.
    QCOMPARE(f.pixel(11, 20), QColor(Qt::white));
    QCOMPARE(f.board.iLastX(), 150);
    QCOMPARE(f.board.iLastY(), 300);
}

void TestDrawingBoard::leftDragSendsSegments()
{
    BoardFixture f;
    QWidget *surface = f.board.picDraw();
    press(surface, {10, 10});
    moveHeld(surface, {30, 10});
    moveHeld(surface, {30, 40});
    release(surface, {30, 40});
    // One dot for the press and one segment for each move; the release at the last position adds
    // nothing.
    QCOMPARE(f.lines.size(), 3);
    QCOMPARE(f.lines.at(1), segment(150, 150, 450, 150, 0));
    // Each segment starts where the one before ended: pixel (30, 10) is 450, 150 in both lines.
    QCOMPARE(f.lines.at(2), segment(450, 150, 450, 600, 0));
    // (20, 10) and (30, 25) lie between the mouse positions, so they are black only if the
    // segments were drawn as whole lines and not just as end points.
    for (QPoint p : {QPoint(20, 10), QPoint(30, 10), QPoint(30, 25), QPoint(30, 40)})
        QCOMPARE(f.pixel(p.x(), p.y()), QColor(Qt::black));
}

void TestDrawingBoard::otherButtonsDoNotDrag_data()
{
    QTest::addColumn<Qt::MouseButtons>("held");
    QTest::newRow("none") << Qt::MouseButtons();
    QTest::newRow("right") << Qt::MouseButtons(Qt::RightButton);
    // Holding the left button is not enough: with the right one held too, the move must not draw.
    QTest::newRow("left and right") << (Qt::LeftButton | Qt::RightButton);
}

void TestDrawingBoard::otherButtonsDoNotDrag()
{
    QFETCH(Qt::MouseButtons, held);
    BoardFixture f;
    press(f.board.picDraw(), {10, 10}, Qt::RightButton);
    moveHeld(f.board.picDraw(), {50, 50}, held);
    // The single line is the dot of the press. The move neither sends a line nor shifts the last
    // point, which stays at 10 * 15 = 150.
    QCOMPARE(f.lines.size(), 1);
    QCOMPARE(f.board.iLastX(), 150);
    QCOMPARE(f.pixel(30, 30), QColor(Qt::white));
}

void TestDrawingBoard::dragBeyondTheSurface()
{
    BoardFixture f;
    QWidget *surface = f.board.picDraw();
    press(surface, {4, 6});
    moveHeld(surface, {-10, -2});
    // Negative coordinates are sent in the protocol's form and drawn where they are visible.
    QCOMPARE(f.lastLine(), segment(60, 90, -150, -30, 0));
    // The minus sign takes one of the ten characters, leaving nine digits, so the fields stay
    // equally wide.
    QVERIFY(f.lastLine().contains("-000000150"));
    const QImage picture = f.board.picDraw()->picture();
    // The line from (4, 6) to (-10, -2) crosses x = 0 at y = 6 - 4 * 8 / 14, about 3.7. Either
    // neighbouring pixel is accepted, so the test does not depend on how the line is rounded.
    QVERIFY(picture.pixelColor(0, 3) == Qt::black || picture.pixelColor(0, 4) == Qt::black);
    // Far away the last point is clamped to 16 bits; the segment itself is sent unchanged.
    moveHeld(surface, {-3000, 2500});
    QCOMPARE(f.lastLine(), segment(-150, -30, -45000, 37500, 0));
    // -3000 * 15 = -45000 and 2500 * 15 = 37500 both lie outside -32768..32767, so each is held at
    // its nearer end.
    QCOMPARE(f.board.iLastX(), -32768);
    QCOMPARE(f.board.iLastY(), 32767);
    // A position that no 10-character field holds is not sent at all.
    const qsizetype sent = f.lines.size();
    // 1e9 * 15 is 15000000000, which has eleven digits.
    moveHeld(surface, {1e9, 2500});
    QCOMPARE(f.lines.size(), sent);
}

void TestDrawingBoard::swatchChoosesColour()
{
    BoardFixture f;
    QTest::mouseClick(f.board.picSelColor(2), Qt::LeftButton);
    // Exactly one swatch is framed at a time; choosing number 2 must also take the frame off
    // number 8, where it starts.
    for (int i = 0; i < SwatchCount; ++i)
        QCOMPARE(f.board.picSelColor(i)->isFramed(), i == 2);
    // Choosing a colour is local: nothing goes out until something is drawn with it.
    QCOMPARE(f.lines.size(), 0);
    QCOMPARE(f.board.sCurrentColor(), QString("0000000255"));
    QTest::mouseClick(f.board.picSelColor(6), Qt::LeftButton);
    QTest::mouseClick(f.board.picDraw(), Qt::LeftButton, {}, QPoint(7, 7));
    QCOMPARE(f.lastLine(), segment(105, 105, 105, 105, 16711680));
    QCOMPARE(f.pixel(7, 7), QColor(Qt::blue));
    // From the keyboard: an arrow moves the frame to the next swatch, as among radio buttons.
    f.board.activateWindow();
    // setFocus() gives a widget the keyboard focus only in the active window, so the test waits
    // for activation before it uses the arrow key.
    QVERIFY(QTest::qWaitForWindowActive(&f.board));
    f.board.picSelColor(6)->setFocus();
    QTest::keyClick(f.board.picSelColor(6), Qt::Key_Right);
    QVERIFY(f.board.picSelColor(7)->isFramed() && !f.board.picSelColor(6)->isFramed());
    QCOMPARE(f.board.currentColour(), swatchColour(7));
}

void TestDrawingBoard::clearAndReceivedSegments()
{
    BoardFixture f;
    f.board.drawSegment(150, 150, 1500, 150, 33023); // orange, 10..100 pixels along y = 10
    // 33023 is 0x80FF: low byte 255 for red, next byte 128 for green, none for blue.
    QCOMPARE(f.pixel(50, 10), QColor(255, 128, 0));
    // A segment drawn through drawSegment() is not reported by strokeDrawn. If it were, a received
    // stroke would be sent out again.
    QCOMPARE(f.lines.size(), 0);
    // The question comes first; "否(&N)" leaves every board as it is.
    f.boxes.answers << 8 << 64;
    QTest::mouseClick(f.board.cmdClearDraw(), Qt::LeftButton);
    QCOMPARE(f.boxes.texts(), QStringList{"清除所有人的绘图板?"});
    QCOMPARE(int(f.boxes.asked.constFirst().flags), 16);
    QCOMPARE(f.lines.size(), 0);
    QCOMPARE(f.pixel(50, 10), QColor(255, 128, 0));
    QTest::mouseClick(f.board.cmdClearDraw(), Qt::LeftButton);
    QCOMPARE(f.boxes.asked.size(), 2);
    QCOMPARE(f.lastLine(), QString("[Clear Draw]"));
    // After 是 the board wipes its own picture as well as handing on the clear line.
    QCOMPARE(f.pixel(50, 10), QColor(Qt::white));
}

void TestDrawingBoard::pageLayout()
{
    BoardFixture f;
    const QWidget *surface = f.board.picDraw();
    // The bottom 25 of the 300 pixels hold the swatches and buttons, which leaves 275 for the
    // surface.
    QCOMPARE(surface->geometry(), QRect(0, 0, 400, 275));
    QCOMPARE(f.board.picSelColor(0)->pos(), QPoint(0, 275));
    QCOMPARE(f.board.picSelColor(15)->pos(), QPoint(375, 275));
    const QPushButton *clear = f.board.cmdClearDraw();
    const QPushButton *save = f.board.cmdSave();
    // QRect::right() is x + width - 1, so the last column of a 400 pixel page is 399. For the same
    // reason the next check adds 1 to find the edge where the two buttons meet.
    QCOMPARE(clear->geometry().right(), 399);
    QCOMPARE(save->geometry().right() + 1, clear->x());
    QCOMPARE(save->y(), 275);
    // Lower than a swatch: the page keeps its layout instead of taking a negative size.
    f.board.resize(400, 10);
    f.board.layoutPage();
    // A height of 10 less the 25 of the bottom row would be -15, so the earlier geometry must
    // survive.
    QCOMPARE(surface->geometry(), QRect(0, 0, 400, 275));
}

void TestDrawingBoard::saveBitmap()
{
    BoardFixture f;
    QTemporaryDir dir;
    SaveAnswers saves;
    // 5985 / 15 = 399, so the line spans the whole width at y = 10.
    f.board.drawSegment(0, 150, 5985, 150, 255);
    // One answer per click: a name without extension, a name with the extension and a trailing
    // blank, and a null string that cancels.
    saves.answers << dir.filePath("picture") << dir.filePath("again.bmp ") << QString();
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(f.board.cmdSave(), Qt::LeftButton);
    QCOMPARE(saves.asked.size(), 3);
    QCOMPARE(saves.asked.constFirst().filter, QString("windows 图像文件 (*.bmp)|*.*"));
    // Only the end of the name is compared, since the start holds the current date and time.
    QVERIFY(saves.asked.constFirst().fileName.endsWith("分]绘图"));
    QVERIFY(f.boxes.asked.isEmpty());

    QImage saved(dir.filePath("picture.bmp"), "BMP");
    QCOMPARE(saved.size(), f.board.picDraw()->size());
    QCOMPARE(saved.pixelColor(200, 10), QColor(Qt::red));
    QCOMPARE(saved.pixelColor(200, 11), QColor(Qt::white));
    // The extension is added once, only to a name without it; blanks around the name go.
    QVERIFY(QFile::exists(dir.filePath("again.bmp")));
    // Two files for three dialogs: the cancelled one wrote nothing.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 2);
}

void TestDrawingBoard::saveFailureKeepsBoard()
{
    BoardFixture f;
    QTemporaryDir dir;
    SaveAnswers saves;
    f.board.drawSegment(0, 150, 1500, 150, 0);
    const QString oldFile = dir.filePath("old.bmp");
    QFile file(oldFile);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("old contents");
    // Closing flushes the text to disk before the save attempts and lets the same QFile be opened
    // again for reading below.
    file.close();
    // Both paths must fail: the first names a folder that does not exist, the second uses an
    // ordinary file as a folder.
    saves.answers << dir.filePath("missing/folder/picture") << dir.filePath("old.bmp/x");
    QTest::mouseClick(f.board.cmdSave(), Qt::LeftButton);
    QTest::mouseClick(f.board.cmdSave(), Qt::LeftButton);
    QCOMPARE(f.boxes.asked.size(), 2);
    QCOMPARE(int(f.boxes.asked.constFirst().flags), 0x2000);
    QVERIFY(f.boxes.asked.constFirst().text.contains("picture.bmp"));
    QCOMPARE(f.pixel(50, 10), QColor(Qt::black));
    QVERIFY(!QFile::exists(dir.filePath("missing")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("old contents"));
}

// The dialog opens in the documents folder, then where the user last saved; a file that is
// there is replaced only after "是(&Y)", and "否(&N)" brings the dialog back.
void TestDrawingBoard::savingAsPeopleExpect()
{
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("HOME");
    // Points the documents folder at a temporary home, so the expected start folder does not
    // depend on who runs the test. The old value is put back at the end for the tests that follow.
    qputenv("HOME", home.path().toLocal8Bit());
    QVERIFY(QDir(home.path()).mkpath("Documents"));
    BoardFixture f;
    QTemporaryDir dir;
    SaveAnswers saves;
    f.board.drawSegment(0, 150, 1500, 150, 0);

    saves.answers << dir.filePath("board.bmp");
    QTest::mouseClick(f.board.cmdSave(), Qt::LeftButton);
    QCOMPARE(saves.asked.at(0).folder, home.filePath("Documents"));
    QVERIFY(f.boxes.asked.isEmpty());
    QVERIFY(QFile::exists(dir.filePath("board.bmp")));

    // The same name again: asked; 否 offers the dialog again in that folder, which is cancelled.
    QFile::resize(dir.filePath("board.bmp"), 10);
    // A bare name is taken relative to the folder the dialog opened in, and gets its extension
    // before the check for an existing file.
    saves.answers << "board" << QString();
    f.boxes.answers << 8;
    QTest::mouseClick(f.board.cmdSave(), Qt::LeftButton);
    QCOMPARE(saves.asked.size(), 3);
    QCOMPARE(saves.asked.at(1).folder, dir.path());
    QCOMPARE(f.boxes.texts(), QStringList{QDir::toNativeSeparators(dir.filePath("board.bmp")) + " 已经存在.\n要替换它吗?"});
    QCOMPARE(int(f.boxes.asked.constFirst().flags), 16);
    // The file was cut to 10 bytes as a marker: still 10 means 否 left it alone, while a larger
    // size after 是 means a new picture was written.
    QCOMPARE(QFileInfo(dir.filePath("board.bmp")).size(), 10);

    // 是 replaces it.
    saves.answers << "board";
    f.boxes.answers << 64;
    QTest::mouseClick(f.board.cmdSave(), Qt::LeftButton);
    QCOMPARE(f.boxes.asked.size(), 2);
    QVERIFY(QFileInfo(dir.filePath("board.bmp")).size() > 10);
    // Replacing leaves just the one file, with no second copy or temporary file beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"board.bmp"});
    qputenv("HOME", oldHome);
}

void TestDrawingBoard::defaultNames_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QString>("name");
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const QLocale china(QLocale::Chinese, QLocale::China);
    const QLocale germany(QLocale::German, QLocale::Germany);
    // Slashes of the short date become dashes, as a file name cannot hold them; the German dots
    // stay. Hours and minutes are not padded, so 14:05 gives 14时5分.
    QTest::newRow("us, 14:05") << us << QTime(14, 5) << "12-21-26[14时5分]绘图";
    QTest::newRow("us, midnight") << us << QTime(0, 0) << "12-21-26[0时0分]绘图";
    QTest::newRow("china") << china << QTime(9, 30) << "2026-12-21[9时30分]绘图";
    QTest::newRow("germany") << germany << QTime(23, 59) << "21.12.26[23时59分]绘图";
}

void TestDrawingBoard::defaultNames()
{
    QFETCH(QLocale, locale);
    QFETCH(QTime, time);
    QLocale::setDefault(locale);
    const QString name = defaultSaveName(QDateTime(QDate(2026, 12, 21), time), "绘图");
    // Restored before the comparison, because QTEST returns from the function on failure and would
    // leave the row's locale set for later tests.
    QLocale::setDefault(QLocale::system());
    QTEST(name, "name");
}

QTEST_MAIN(TestDrawingBoard)
#include "tst_drawingboard.moc"
