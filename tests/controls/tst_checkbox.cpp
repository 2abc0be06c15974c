/*
 * Drives one XPCheckBox on a small form with pointer moves, presses and keys, and checks its
 * value, its signals and the picture cell it shows. The cell number is the common measure: 4 *
 * value, plus 0 for normal, 1 for hover, 2 for pressed and 3 for disabled. init builds the form
 * and lets a pending MouseOut pass; cleanup releases buttons that a test left held. MouseOut comes
 * by way of Timer1, so tests that leave the control wait for it.
 */
#include "controls/olecolor.h"
#include "controls/xpcheckbox.h"

#include "eventlog.h"
#include "pointer.h"

#include <QTest>

using pointer::moveTo;

class TestCheckBox : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void clickChangesValue_data();
    void clickChangesValue();
    void looks_data();
    void looks();
    void leavingRepaintsBeforeMouseOut();
    void rightEdgeCountsForMoves();
    void glyphMovesReportTheirOwnPosition();
    void keysChangeNothing();
    void valueByCodeRaisesNoClick();
    void captionColours();
    void settersNotifyExceptEnabled();
    void layoutKeepsTheControlsSize();
    void paintsTheChosenCell();
    void persistence();

private:
    QPoint captionPoint() const;
    QWidget *m_form = nullptr;
    XPCheckBox *m_box = nullptr;
};

void TestCheckBox::init()
{
    pointer::park();
    m_form = new QWidget;
    m_box = new XPCheckBox(m_form);
    m_box->setCaption(QStringLiteral("Remember"));
    m_box->setGeometry(50, 50, 120, 20);
    pointer::showForm(m_form);
    pointer::waitTicks(m_box);
}

void TestCheckBox::cleanup()
{
    pointer::releaseAll(m_form);
    delete m_form;
}

// Asked anew on each call, since the label follows the caption and the layout. The point is in the
// box's own coordinates.
QPoint TestCheckBox::captionPoint() const
{
    return m_box->findChild<QWidget *>(QStringLiteral("lbl"))->geometry().center();
}

void TestCheckBox::clickChangesValue_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("where");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("cell");
    // The last column is the normal look of the new value, without hover: 1 gives 4 * 1 = 4. Value
    // 5 is outside the three states, so a click leaves it alone and the cell stays at the 0 of the
    // start.
    QTest::newRow("unchecked, on the glyph") << 0 << "glyph" << 1 << 4;
    QTest::newRow("checked, on the caption") << 1 << "caption" << 0 << 0;
    QTest::newRow("mixed becomes unchecked") << 2 << "surface" << 0 << 0;
    QTest::newRow("out of range stays") << 5 << "surface" << 5 << 0;
}

void TestCheckBox::clickChangesValue()
{
    QFETCH(int, from);
    QFETCH(QString, where);
    QFETCH(int, to);
    QFETCH(int, cell);
    m_box->setValue(XPCheckBox::State(from));
    const QPoint at = where == QLatin1String("glyph") ? QPoint(8, 10)
                    : where == QLatin1String("caption") ? captionPoint() : QPoint(110, 10);
    QSignalSpy click(m_box, &XPCheckBox::Click);
    QSignalSpy notice(m_box, &XPControl::propertyChanged);
    pointer::press(m_box, at);
    pointer::release(m_box, at);
    QCOMPARE(click.count(), 1);
    QCOMPARE(int(m_box->value()), to);
    QCOMPARE(notice.count(), from == to ? 0 : 1);
    QCOMPARE(m_box->currentCell(), cell);
}

void TestCheckBox::looks_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("cell");
    using L = QStringList;
    for (int value = 0; value < 3; ++value) {
        const QByteArray v = QByteArray::number(value);
        QTest::newRow("normal " + v) << value << true << L{} << 4 * value;
        QTest::newRow("hover " + v) << value << true << L{"move"} << 4 * value + 1;
        QTest::newRow("pressed " + v) << value << true << L{"move", "press"} << 4 * value + 2;
        QTest::newRow("disabled " + v) << value << false << L{"move", "press"} << 4 * value + 3;
    }
    // The right button looks pressed too, but the next move shows hover again; with the left
    // button held the pressed look stays, 4 * 1 + 2 = 6.
    QTest::newRow("right press") << 0 << true << L{"move", "pressRight"} << 2;
    QTest::newRow("move with right held") << 0 << true << L{"move", "pressRight", "move"} << 1;
    QTest::newRow("move with left held") << 1 << true << L{"move", "press", "move"} << 6;
    // The click turns 0 into 1 and drops to the normal cell 4, though the pointer is still there;
    // hover, 5, returns with the next move.
    QTest::newRow("after a click: normal") << 0 << true << L{"move", "press", "release"} << 4;
    QTest::newRow("next move after a click: hover") << 0 << true << L{"move", "press", "release", "move"} << 5;
    QTest::newRow("value 5 keeps the glyph") << 5 << true << L{"move", "press"} << 0;
}

void TestCheckBox::looks()
{
    QFETCH(int, value);
    QFETCH(bool, enabled);
    QFETCH(QStringList, steps);
    QFETCH(int, cell);
    m_box->setValue(XPCheckBox::State(value));
    m_box->setEnabledProperty(enabled);
    QPoint at(90, 6);
    for (const QString &step : steps) {
        if (step == QLatin1String("move")) {
            // Each move goes to a new point, first 93, 7 and then 96, 8, because putting the
            // cursor where it already is would bring no move. Presses reuse the last point and so
            // add no move of their own.
            at += QPoint(3, 1);
            moveTo(m_box, at);
        } else if (step == QLatin1String("press")) {
            pointer::press(m_box, at);
        } else if (step == QLatin1String("pressRight")) {
            pointer::press(m_box, at, Qt::RightButton);
        } else {
            pointer::release(m_box, at);
        }
    }
    QCOMPARE(m_box->currentCell(), cell);
}

void TestCheckBox::leavingRepaintsBeforeMouseOut()
{
    m_box->setValue(XPCheckBox::Checked);
    EventLog log(m_box);
    moveTo(m_box, {100, 10});
    QCOMPARE(m_box->currentCell(), 5);
    pointer::park();
    QTRY_COMPARE(log.names().count(QStringLiteral("MouseOut")), 1);
    // Each entry holds the cell at the moment of the signal: MouseMove comes before the repaint to
    // hover, still 4, while MouseOut comes after the repaint back to normal, 4 again. The 5
    // checked above shows that hover was reached in between.
    QCOMPARE(log.entries, QStringList({"MouseMove:4", "MouseOut:4"}));
    QVERIFY(!pointer::timer1(m_box)->isActive());
}

// With the left button held the surface keeps the moves: the right edge counts, beyond it no
// MouseMove is raised but each move brings MouseOut again.
void TestCheckBox::rightEdgeCountsForMoves()
{
    QSignalSpy move(m_box, &XPCheckBox::MouseMove);
    QSignalSpy mouseOut(m_box, &XPCheckBox::MouseOut);
    pointer::press(m_box, {100, 10});
    // Taken after the press, as bringing the pointer there is a move too.
    const int before = move.count();
    // The columns run from 0 to 119, so 120 is one past the last and still counts; 121 does not.
    moveTo(m_box, {120, 10});
    QCOMPARE(move.count(), before + 1);
    moveTo(m_box, {121, 10});
    QCOMPARE(move.count(), before + 1);
    QVERIFY(mouseOut.wait(1000));
    moveTo(m_box, {125, 12});
    QVERIFY(mouseOut.wait(1000));
    QCOMPARE(move.count(), before + 1);
    QCOMPARE(mouseOut.count(), 2);
}

// A move over the glyph box reports the pointer within it; one over the caption reports the
// caption's position. Both in twips right after a layout.
void TestCheckBox::glyphMovesReportTheirOwnPosition()
{
    // A new size forces a layout; resizing to the present size would do nothing.
    m_box->resize(121, 20);
    QSignalSpy move(m_box, &XPCheckBox::MouseMove);
    moveTo(m_box, {5, 9});
    QCOMPARE(move.count(), 1);
    // The glyph is 16 high in a box of 20 and starts at row 2, so 5, 9 in the box is 5, 7 in the
    // glyph: at 15 twips a pixel, 75 and 105.
    QCOMPARE(move.at(0).at(2).toFloat(), 75.0f);
    QCOMPARE(move.at(0).at(3).toFloat(), 105.0f);
    m_box->resize(120, 20);
    moveTo(m_box, captionPoint());
    const QWidget *lbl = m_box->findChild<QWidget *>(QStringLiteral("lbl"));
    QCOMPARE(move.count(), 2);
    QCOMPARE(move.at(1).at(2).toFloat(), 290.0f);
    // The top of the centred caption in twips, fractions kept: a label 13 pixels high gives (300 -
    // 195) / 2 = 52.5.
    QCOMPARE(move.at(1).at(3).toFloat(), (20 * 15 - lbl->height() * 15) / 2.0f);
}

void TestCheckBox::keysChangeNothing()
{
    EventLog log(m_box);
    QTest::keyClick(m_box, Qt::Key_Space);
    // Space would toggle a QCheckBox; here the key only raises its three events and the value
    // stays 0.
    QCOMPARE(log.names(), QStringList({"KeyDown", "KeyPress", "KeyUp"}));
    QCOMPARE(int(m_box->value()), 0);
    QCOMPARE(m_box->focusPolicy(), Qt::StrongFocus);
}

void TestCheckBox::valueByCodeRaisesNoClick()
{
    QSignalSpy click(m_box, &XPCheckBox::Click);
    QSignalSpy notice(m_box, &XPControl::propertyChanged);
    m_box->setValue(XPCheckBox::Mixed);
    QCOMPARE(click.count(), 0);
    QCOMPARE(notice.count(), 1);
    QCOMPARE(m_box->currentCell(), 8);
}

void TestCheckBox::captionColours()
{
    const auto *lbl = m_box->findChild<QWidget *>(QStringLiteral("lbl"));
    m_box->setForeColor(Lustrin::oleRgb(200, 0, 0));
    QCOMPARE(lbl->property("textColor").value<QColor>(), QColor(200, 0, 0));
    m_box->setEnabledProperty(false);
    // The disabled grey wins over ForeColor. A ForeColor set meanwhile is stored and appears once
    // the box is enabled again.
    QCOMPARE(lbl->property("textColor").value<QColor>(), QColor(161, 161, 146));
    m_box->setForeColor(Lustrin::oleRgb(0, 0, 200));
    QCOMPARE(lbl->property("textColor").value<QColor>(), QColor(161, 161, 146));
    m_box->setEnabledProperty(true);
    QCOMPARE(lbl->property("textColor").value<QColor>(), QColor(0, 0, 200));
}

void TestCheckBox::settersNotifyExceptEnabled()
{
    QSignalSpy notice(m_box, &XPControl::propertyChanged);
    m_box->setEnabledProperty(false);
    m_box->setEnabledProperty(true);
    m_box->setValue(XPCheckBox::Checked);
    m_box->setCaption(QStringLiteral("x"));
    m_box->setFontProperty(QFont());
    m_box->setBackColor(0);
    m_box->setForeColor(0);
    QStringList names;
    for (const auto &args : notice)
        names.append(args.at(0).toString());
    // In the order of the calls above; the two changes of Enabled leave no entry.
    QCOMPARE(names, QStringList({"Value", "Caption", "Font", "BackColor", "ForeColor"}));
}

void TestCheckBox::layoutKeepsTheControlsSize()
{
    m_box->resize(60, 30);
    m_box->setCaption(QStringLiteral("A caption much wider than the control"));
    QCOMPARE(m_box->size(), QSize(60, 30));
    const QWidget *glyph = m_box->findChild<QWidget *>(QStringLiteral("p"));
    const QWidget *lbl = m_box->findChild<QWidget *>(QStringLiteral("lbl"));
    // (30 - 16) / 2 = 7 centres the glyph, and the label starts 3 pixels after it, 16 + 3 = 19. A
    // caption that is too wide runs past the right edge instead of widening the control.
    QCOMPARE(glyph->geometry(), QRect(0, 7, 16, 16));
    QCOMPARE(lbl->x(), 19);
    QVERIFY(qAbs(lbl->geometry().center().y() - 15) <= 1);
    QVERIFY(lbl->geometry().right() > m_box->width());
}

void TestCheckBox::paintsTheChosenCell()
{
    m_box->setBackColor(Lustrin::oleRgb(255, 255, 255));
    m_box->setValue(XPCheckBox::Checked);
    const QImage face = m_box->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Cell 4, Checked in the normal look, starts 16 * 4 = 64 rows down the strip.
    QImage cell = QPixmap(QStringLiteral(":/lustrin/checkbox.png")).copy(0, 16 * 4, 16, 16).toImage();
    const int top = m_box->findChild<QWidget *>(QStringLiteral("p"))->y();
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // Pixels with partial alpha blend with the background and cannot be compared directly.
            if (qAlpha(cell.pixel(x, y)) == 255)
                QCOMPARE(face.pixel(x, top + y), cell.pixel(x, y));
        }
    }
}

void TestCheckBox::persistence()
{
    XPCheckBox fresh(m_form);
    // Named before initProperties(), which takes the default caption from the object name.
    fresh.setObjectName(QStringLiteral("chkRemember"));
    fresh.initProperties();
    QCOMPARE(fresh.caption(), QStringLiteral("chkRemember"));
    QCOMPARE(fresh.backColor(), 0x8000000Fu);
    PropertyBag defaults;
    fresh.writeProperties(defaults);
    QVERIFY(defaults.keys().isEmpty());

    QFont italic = fresh.font();
    italic.setItalic(true);
    fresh.setValue(XPCheckBox::State(5));
    fresh.setCaption(QStringLiteral("记住"));
    fresh.setEnabledProperty(false);
    fresh.setFontProperty(italic);
    fresh.setBackColor(0x00FF0000u);
    fresh.setForeColor(0x000000FFu);
    PropertyBag saved;
    fresh.writeProperties(saved);
    QCOMPARE(saved.keys(), QStringList({"Font", "Value", "Caption", "Enabled", "BackColor", "ForeColor"}));

    // Goes through the saved form instead of reusing the bag, so the Chinese caption, the italic
    // font and the out-of-range 5 must all survive it.
    const PropertyBag loaded = PropertyBag::load(saved.save());
    XPCheckBox copy(m_form);
    copy.readProperties(loaded);
    // Reading asks for the keys in another order than writing stored them, and both orders are
    // pinned.
    QCOMPARE(loaded.keysRead(), QStringList({"Value", "Caption", "Enabled", "Font", "BackColor", "ForeColor"}));
    QCOMPARE(int(copy.value()), 5);
    QCOMPARE(copy.caption(), QStringLiteral("记住"));
    QVERIFY(!copy.isEnabled());
    QCOMPARE(copy.font(), italic);
    QCOMPARE(copy.backColor(), 0x00FF0000u);
    QCOMPARE(copy.foreColor(), 0x000000FFu);
}

QTEST_MAIN(TestCheckBox)
#include "tst_checkbox.moc"
