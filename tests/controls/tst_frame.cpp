/*
 * Checks a 200 x 100 group frame made of an outline and a caption label: its pixels, colours,
 * events and stored properties. A fresh form and frame are built around every test row. The label
 * is found by its object name lbl, because its position and textColor property show how the frame
 * treats the caption. Drawing is checked on grabbed images, converted to RGB32 where single pixels
 * are compared with the colour constants.
 */
#include "controls/lustrin.h"
#include "controls/xpcheckbox.h"
#include "controls/xpframe.h"

#include "eventlog.h"
#include "pointer.h"

#include <QFontDatabase>
#include <QTest>

namespace {

const QRgb line = qRgb(208, 208, 191);
// The middle pixel of both right-hand corners has this lighter shade; the left-hand corners use
// the line colour throughout.
const QRgb lightCorner = qRgb(211, 211, 197);
const QRgb yellow = qRgb(255, 255, 0);

// A font whose caption is exactly the given height, if this machine has one.
QFont fontOfHeight(int height)
{
    for (const QString &family : QFontDatabase::families()) {
        for (int size = 6; size < 20; ++size) {
            QFont font(family);
            font.setPixelSize(size);
            if (QFontMetrics(font).height() == height)
                return font;
        }
    }
    // A default font means that no family matched. A match has its family and pixel size set, so
    // the caller can tell the two apart.
    return {};
}

} // namespace

class TestFrame : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void outlineForA12PixelCaption();
    void newFrameIsYellow();
    void enabledTurnsOnlyTheCaption();
    void clicksComeFromTheCaptionOnly();
    void tinyFramesDrawWithoutNegativeLines_data();
    void tinyFramesDrawWithoutNegativeLines();
    void persistence();

private:
    QWidget *m_form = nullptr;
    XPFrame *m_frame = nullptr;
};

void TestFrame::init()
{
    pointer::park();
    m_form = new QWidget;
    m_frame = new XPFrame(m_form);
    m_frame->setObjectName(QStringLiteral("fraGroup"));
    m_frame->initProperties();
    m_frame->setGeometry(20, 20, 200, 100);
    pointer::showForm(m_form);
}

void TestFrame::cleanup()
{
    pointer::releaseAll(m_form);
    delete m_form;
}

// Top line at y = 6, top corners over y = 6 to 8, side lines from y = 9 to H - 4, bottom corners
// over H - 3 to H - 1; the caption at 15, 0 hides the line behind its text.
void TestFrame::outlineForA12PixelCaption()
{
    const QWidget *lbl = m_frame->findChild<QWidget *>(QStringLiteral("lbl"));
    const QFont font = fontOfHeight(12);
    // Which fonts exist depends on the machine, and the expected rows hold only for a 12-pixel
    // caption, so the test is skipped rather than failed.
    if (font == QFont())
        QSKIP("no font with a 12-pixel line height here");
    m_frame->setCaption(QStringLiteral("ab"));
    m_frame->setFontProperty(font);
    QCOMPARE(lbl->height(), 12);
    QCOMPARE(lbl->pos(), QPoint(15, 0));
    const QImage face = m_frame->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const int w = 200;
    const int h = 100;
    // QRect::right() is the last column inside the label, x + width - 1: a label 10 wide at 15
    // ends at 24. The comparison below therefore includes it.
    const int captionEnd = lbl->geometry().right();
    for (int x = 3; x < w - 3; ++x) {
        // The bottom line is checked before the caption's columns are skipped, because it has no
        // gap there.
        QCOMPARE(face.pixel(x, h - 1), line);
        if (x >= 15 && x <= captionEnd)
            continue;
        QCOMPARE(face.pixel(x, 6), line);
        QCOMPARE(face.pixel(x, 5), yellow);
        QCOMPARE(face.pixel(x, 7), yellow);
    }
    for (int y = 9; y <= h - 4; ++y) {
        QCOMPARE(face.pixel(0, y), line);
        QCOMPARE(face.pixel(w - 1, y), line);
        QCOMPARE(face.pixel(1, y), yellow);
    }
    QCOMPARE(face.pixel(2, 6), line);
    QCOMPARE(face.pixel(1, 7), line);
    QCOMPARE(face.pixel(0, 8), line);
    // The outermost corner pixels keep the back colour, which is what makes the corners look
    // rounded.
    QCOMPARE(face.pixel(0, 6), yellow);
    QCOMPARE(face.pixel(w - 2, 7), lightCorner);
    QCOMPARE(face.pixel(w - 2, h - 2), lightCorner);
    QCOMPARE(face.pixel(0, h - 3), line);
    QCOMPARE(face.pixel(1, h - 2), line);
    QCOMPARE(face.pixel(2, h - 1), line);
    QCOMPARE(face.pixel(0, h - 1), yellow);
    for (int y = 0; y < 6; ++y)
        QCOMPARE(face.pixel(5, y), yellow);
}

void TestFrame::newFrameIsYellow()
{
    // Red is in the lowest byte, so 0x0000FFFF is red 255 and green 255, the opposite order to
    // QRgb.
    QCOMPARE(m_frame->backColor(), 0x0000FFFFu);
    QCOMPARE(m_frame->caption(), QStringLiteral("fraGroup"));
    auto *lbl = m_frame->findChild<QWidget *>(QStringLiteral("lbl"));
    const QImage caption = lbl->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(caption.pixel(0, 0), yellow);
    QCOMPARE(lbl->property("textColor").value<QColor>(), QColor(0, 70, 213));
    // An overlong caption neither moves the label nor widens the frame.
    m_frame->setCaption(QStringLiteral("A caption far wider than the two hundred pixels of this frame"));
    QCOMPARE(lbl->pos(), QPoint(15, 0));
    QCOMPARE(m_frame->size(), QSize(200, 100));
}

void TestFrame::enabledTurnsOnlyTheCaption()
{
    auto *inside = new XPCheckBox(m_frame);
    inside->setGeometry(10, 30, 100, 20);
    const auto *lbl = m_frame->findChild<QWidget *>(QStringLiteral("lbl"));
    // The grabbed part starts at y = 20, below the caption, so comparing it before and after shows
    // that the outline and the check box did not change.
    const QImage before = m_frame->grab(QRect(0, 20, 200, 80)).toImage();
    QSignalSpy notice(m_frame, &XPControl::propertyChanged);
    // Disabling a plain QWidget disables its children as well. Here the check box has to stay
    // enabled and keep its cell.
    m_frame->setEnabled(false);
    QCOMPARE(notice.count(), 1);
    QCOMPARE(notice.at(0).at(0).toString(), QStringLiteral("Enabled"));
    QCOMPARE(lbl->property("textColor").value<QColor>(), QColor(161, 161, 146));
    QVERIFY(inside->isEnabled());
    QCOMPARE(inside->currentCell(), 0);
    QCOMPARE(m_frame->grab(QRect(0, 20, 200, 80)).toImage(), before);
    m_frame->setProperty("Enabled", true);
    QVERIFY(m_frame->frameEnabled());
    QCOMPARE(lbl->property("textColor").value<QColor>(), QColor(0, 70, 213));
}

void TestFrame::clicksComeFromTheCaptionOnly()
{
    EventLog log(m_frame);
    const QWidget *lbl = m_frame->findChild<QWidget *>(QStringLiteral("lbl"));
    // The click goes to the window rather than to the frame, so Qt itself decides whether the
    // frame or its caption receives it.
    QTest::mouseClick(m_form->windowHandle(), Qt::LeftButton, {}, m_frame->mapTo(m_form, QPoint(100, 60)));
    QCOMPARE(log.names().filter(QStringLiteral("Mouse")), QStringList({"MouseMove", "MouseDown", "MouseUp"}));
    QVERIFY(!log.names().contains(QStringLiteral("Click")));
    log.entries.clear();
    const QPoint caption = m_frame->mapTo(m_form, lbl->geometry().center());
    QTest::mouseClick(m_form->windowHandle(), Qt::LeftButton, {}, caption);
    // Moves that accompany the click are removed, since only the order of press, release and click
    // matters here.
    log.entries.removeAll(QStringLiteral("MouseMove:0"));
    QCOMPARE(log.names(), QStringList({"MouseDown", "MouseUp", "Click"}));
    log.entries.clear();
    QTest::mouseDClick(m_form->windowHandle(), Qt::LeftButton, {}, caption);
    QVERIFY(log.names().contains(QStringLiteral("DblClick")));
    log.entries.clear();
    m_frame->setEnabled(false);
    QTest::mouseClick(m_form->windowHandle(), Qt::LeftButton, {}, m_frame->mapTo(m_form, QPoint(100, 60)));
    QTest::mouseClick(m_form->windowHandle(), Qt::LeftButton, {}, caption);
    QVERIFY(log.entries.isEmpty());
}

void TestFrame::tinyFramesDrawWithoutNegativeLines_data()
{
    QTest::addColumn<QSize>("size");
    // Two 3-pixel corners use up a width of 6, leaving no line between them. With a 12-pixel
    // caption, a height of 10 would put the side lines from y = 9 to 6, a negative length.
    for (const QSize &size : {QSize(0, 0), QSize(2, 2), QSize(5, 5), QSize(6, 8), QSize(40, 10)})
        QTest::newRow(qPrintable(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()))) << size;
}

void TestFrame::tinyFramesDrawWithoutNegativeLines()
{
    QFETCH(QSize, size);
    m_frame->resize(size);
    QCOMPARE(m_frame->grab().size(), size);
}

void TestFrame::persistence()
{
    PropertyBag defaults;
    m_frame->writeProperties(defaults);
    QVERIFY(defaults.keys().isEmpty());

    QFont bold = m_frame->font();
    bold.setBold(true);
    m_frame->setEnabled(false);
    m_frame->setFontProperty(bold);
    // The value has its highest bit set and has to come back from the bag unchanged.
    m_frame->setBackColor(0x8000000Fu);
    m_frame->setCaption(QStringLiteral("选项"));
    PropertyBag saved;
    m_frame->writeProperties(saved);
    QCOMPARE(saved.keys(), QStringList({"Caption", "Enabled", "Font", "BackColor"}));

    XPFrame copy(m_form);
    const PropertyBag loaded = PropertyBag::load(saved.save());
    copy.readProperties(loaded);
    // Reading asks for the caption last although writing puts it first; both orders are fixed by
    // this test.
    QCOMPARE(loaded.keysRead(), QStringList({"Enabled", "Font", "BackColor", "Caption"}));
    QVERIFY(!copy.frameEnabled());
    QCOMPARE(copy.font(), bold);
    QCOMPARE(copy.backColor(), 0x8000000Fu);
    QCOMPARE(copy.caption(), QStringLiteral("选项"));
}

QTEST_MAIN(TestFrame)
#include "tst_frame.moc"
