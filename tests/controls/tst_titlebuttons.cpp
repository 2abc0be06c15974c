/*
 * Drives the two caption button classes, XPTitleButtons and XPTitleHelpButton, and checks their
 * pictures, event order, fixed size, coordinates and saved properties. Before each test, init
 * places one of each side by side on a new form and waits for their first timer ticks; cleanup
 * releases the mouse and deletes the form, taking along controls created on it. The two classes
 * are tested apart where they differ: in the look during MouseUp and in how a disabled button is
 * drawn.
 */
#include "controls/lustrin.h"
#include "controls/xptitlebuttons.h"
#include "controls/xptitlehelpbutton.h"

#include "eventlog.h"
#include "pointer.h"

#include <QTest>

using pointer::moveTo;

class TestTitleButtons : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void firstTickRaisesOneMouseOut_data();
    void firstTickRaisesOneMouseOut();
    void fixedSizeAndNoFocus_data();
    void fixedSizeAndNoFocus();
    void titleLooks_data();
    void titleLooks();
    void titleEventOrder();
    void helpEventOrder();
    void helpReportsTwips();
    void leavingForANeighbour();
    void titlePersistence();
    void helpPersistence();

private:
    QWidget *m_form = nullptr;
    XPTitleButtons *m_title = nullptr;
    XPTitleHelpButton *m_help = nullptr;
};

void TestTitleButtons::init()
{
    pointer::park();
    m_form = new QWidget;
    m_help = new XPTitleHelpButton(m_form);
    m_help->move(50, 50);
    m_title = new XPTitleButtons(m_form);
    // The help button starts at 50 and is 21 wide, so this one begins exactly where it ends.
    // leavingForANeighbour relies on there being no gap.
    m_title->move(71, 50);
    pointer::showForm(m_form);
    // A new control raises one MouseOut on its first tick. Waiting here keeps that event out of
    // the logs and counts of the tests.
    pointer::waitTicks(m_title);
    pointer::waitTicks(m_help);
}

void TestTitleButtons::cleanup()
{
    pointer::releaseAll(m_form);
    delete m_form;
}

void TestTitleButtons::firstTickRaisesOneMouseOut_data()
{
    QTest::addColumn<QString>("progId");
    QTest::newRow("title buttons") << "Lustrin.XPTitleButtons";
    QTest::newRow("help button") << "Lustrin.XPTitleHelpButton";
}

void TestTitleButtons::firstTickRaisesOneMouseOut()
{
    QFETCH(QString, progId);
    // The form becomes the parent, so cleanup deletes the control.
    XPControl *control = Lustrin::createControl(progId, m_form);
    // The signal is named as text because the control is held as an XPControl, whichever class the
    // row creates.
    QSignalSpy mouseOut(control, SIGNAL(MouseOut()));
    // The timer runs from creation, and no events have been processed yet, so it cannot have fired
    // before this check.
    QVERIFY(pointer::timer1(control)->isActive());
    QVERIFY(mouseOut.wait(1000));
    QVERIFY(!pointer::timer1(control)->isActive());
    // MouseOut comes although the pointer was never over the control; the tick then stops the
    // timer, so it does not repeat.
    QCOMPARE(mouseOut.count(), 1);
    QCOMPARE(control->currentCell(), 0);
}

void TestTitleButtons::fixedSizeAndNoFocus_data()
{
    QTest::addColumn<QString>("progId");
    QTest::newRow("title buttons") << "Lustrin.XPTitleButtons";
    QTest::newRow("help button") << "Lustrin.XPTitleHelpButton";
}

void TestTitleButtons::fixedSizeAndNoFocus()
{
    QFETCH(QString, progId);
    XPControl *control = Lustrin::createControl(progId, m_form);
    // Sizes both larger and smaller than the face are tried, through resize and through
    // setGeometry; each time the control returns to 21 by 21.
    control->resize(50, 30);
    QCOMPARE(control->size(), QSize(21, 21));
    control->setGeometry(0, 0, 10, 40);
    QCOMPARE(control->size(), QSize(21, 21));
    QCOMPARE(control->focusPolicy(), Qt::NoFocus);
}

void TestTitleButtons::titleLooks_data()
{
    QTest::addColumn<QList<int>>("values");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QStringList>("steps");
    // The strip is chosen by the value, 0 to 3. The cell within it is the look: 0 normal, 1 hover,
    // 2 pressed, 3 disabled.
    QTest::addColumn<int>("strip");
    QTest::addColumn<int>("cell");
    using L = QStringList;
    QTest::newRow("new") << QList<int>{} << true << L{} << 0 << 0;
    QTest::newRow("minimise") << QList<int>{2} << true << L{} << 2 << 0;
    QTest::newRow("minimise disabled") << QList<int>{2} << false << L{} << 2 << 3;
    // A value outside the enumeration is kept as the property, but the glyph stays on the last
    // valid strip, here 2.
    QTest::newRow("value 9 keeps the glyph") << QList<int>{2, 9} << true << L{} << 2 << 0;
    QTest::newRow("restore hover") << QList<int>{3} << true << L{"move"} << 3 << 1;
    QTest::newRow("press") << QList<int>{} << true << L{"move", "press"} << 0 << 2;
    // A right press looks pressed, just like a left one. The two part ways on the next move: with
    // left held the look stays 2, with right held it goes back to hover, 1.
    QTest::newRow("right press") << QList<int>{} << true << L{"move", "pressRight"} << 0 << 2;
    QTest::newRow("move with left held") << QList<int>{} << true << L{"move", "press", "move"} << 0 << 2;
    QTest::newRow("move with right held") << QList<int>{} << true << L{"move", "pressRight", "move"} << 0 << 1;
    // Releasing gives the normal look even though the pointer is still over the face; hover needs
    // another move.
    QTest::newRow("release over the face") << QList<int>{} << true << L{"move", "press", "release"} << 0 << 0;
    QTest::newRow("disabled ignores the mouse") << QList<int>{1} << false << L{"move", "press"} << 1 << 3;
}

void TestTitleButtons::titleLooks()
{
    QFETCH(QList<int>, values);
    QFETCH(bool, enabled);
    QFETCH(QStringList, steps);
    QFETCH(int, strip);
    QFETCH(int, cell);
    for (int value : values)
        m_title->setValue(XPTitleButtons::typebutton(value));
    m_title->setEnabledProperty(enabled);
    QPoint at(4, 4);
    for (const QString &step : steps) {
        if (step == QLatin1String("move")) {
            // Moves go from (4, 4) to (7, 6) and then (10, 8), so each is a real movement and
            // stays inside the 21-pixel face.
            at += QPoint(3, 2);
            moveTo(m_title, at);
        } else if (step == QLatin1String("press")) {
            pointer::press(m_title, at);
        } else if (step == QLatin1String("pressRight")) {
            pointer::press(m_title, at, Qt::RightButton);
        } else {
            pointer::release(m_title, at);
        }
    }
    QCOMPARE(m_title->currentStrip(), strip);
    QCOMPARE(m_title->currentCell(), cell);
    // Without any assignment the value is 0; otherwise it is the last one set, including 9.
    QCOMPARE(int(m_title->value()), values.isEmpty() ? 0 : values.last());
}

// MouseMove comes before the new look, MouseDown and MouseUp after it, MouseOut before the
// normal look returns.
void TestTitleButtons::titleEventOrder()
{
    EventLog log(m_title);
    moveTo(m_title, {5, 5});
    pointer::press(m_title, {5, 5});
    pointer::release(m_title, {5, 5});
    // The release has reset the look to 0, so this move logs MouseMove:0 once more and turns hover
    // on again before the pointer leaves.
    moveTo(m_title, {7, 5});
    pointer::park();
    QTRY_COMPARE(m_title->currentCell(), 0);
    // The number after each colon is the cell showing when the event was raised, which is how the
    // log proves the order of event and repaint.
    QCOMPARE(log.entries, QStringList({"MouseMove:0", "MouseDown:2", "MouseUp:0", "Click:0", "MouseMove:0",
                                       "MouseOut:1"}));
}

// The help button keeps its look on MouseUp and shows normal before raising Click.
void TestTitleButtons::helpEventOrder()
{
    EventLog log(m_help);
    moveTo(m_help, {5, 5});
    pointer::press(m_help, {5, 5});
    pointer::release(m_help, {5, 5});
    moveTo(m_help, {7, 5});
    pointer::park();
    // Waits for the event itself, which arrives some time after the pointer has left.
    QTRY_COMPARE(log.names().count(QStringLiteral("MouseOut")), 1);
    // The sequence is the title button's except for MouseUp:2: the pressed look is still there at
    // MouseUp and gone by Click.
    QCOMPARE(log.entries, QStringList({"MouseMove:0", "MouseDown:2", "MouseUp:2", "Click:0", "MouseMove:0",
                                       "MouseOut:1"}));
    QCOMPARE(m_help->currentCell(), 0);
}

// Its scale is twips, 15 to the pixel: the right edge is X = 315 and still counts.
void TestTitleButtons::helpReportsTwips()
{
    QSignalSpy move(m_help, &XPTitleHelpButton::MouseMove);
    moveTo(m_help, {10, 4});
    QCOMPARE(move.count(), 1);
    QCOMPARE(move.at(0).at(2).toFloat(), 150.0f);
    QCOMPARE(move.at(0).at(3).toFloat(), 60.0f);
    // The button is held so that moves beyond the edge still reach the control.
    pointer::press(m_help, {10, 4});
    // Pixel 21 is one past the last column, 20, and still counts as inside; 22 would be X = 330
    // and raises no MouseMove.
    moveTo(m_help, {21, 5});
    QCOMPARE(move.count(), 2);
    QCOMPARE(move.at(1).at(2).toFloat(), 315.0f);
    moveTo(m_help, {22, 5});
    QCOMPARE(move.count(), 2);
}

void TestTitleButtons::leavingForANeighbour()
{
    QSignalSpy helpOut(m_help, &XPTitleHelpButton::MouseOut);
    moveTo(m_help, {10, 10});
    QCOMPARE(m_help->currentCell(), 1);
    moveTo(m_title, {10, 10});
    QCOMPARE(m_title->currentCell(), 1);
    // The help button learns of the loss later than the neighbour learns of the arrival, so
    // MouseOut has to be waited for.
    QVERIFY(helpOut.wait(1000));
    QCOMPARE(m_help->currentCell(), 0);
    // The help button's late return to normal must not disturb the hover look of its neighbour.
    QCOMPARE(m_title->currentCell(), 1);
}

void TestTitleButtons::titlePersistence()
{
    QSignalSpy notice(m_title, &XPControl::propertyChanged);
    m_title->initProperties();
    PropertyBag defaults;
    m_title->writeProperties(defaults);
    // Values equal to their defaults are not written, so a newly initialised control leaves the
    // bag empty.
    QVERIFY(defaults.keys().isEmpty());

    m_title->setValue(XPTitleButtons::typebutton(9));
    m_title->setEnabledProperty(false);
    QCOMPARE(notice.count(), 2);
    // The last notice carries the name Value although Enabled was set last; the test holds the
    // control to this.
    QCOMPARE(notice.last().at(0).toString(), QStringLiteral("Value"));
    PropertyBag saved;
    m_title->writeProperties(saved);
    QCOMPARE(saved.keys(), QStringList({"Value", "Enabled"}));

    PropertyBag minimise;
    minimise.writeProperty(QStringLiteral("Value"), 2, 0);
    auto *loaded = new XPTitleButtons(m_form);
    loaded->readProperties(minimise);
    // Both names are asked for, though the bag holds just Value; Enabled then falls back to its
    // default.
    QCOMPARE(minimise.keysRead(), QStringList({"Value", "Enabled"}));
    // Loading stores the value but leaves the strip alone until the control is shown, when it
    // changes from 0 to 2.
    QCOMPARE(loaded->currentStrip(), 0);
    loaded->show();
    QCOMPARE(loaded->currentStrip(), 2);

    auto *odd = new XPTitleButtons(m_form);
    odd->readProperties(saved);
    QCOMPARE(int(odd->value()), 9);
    // The disabled look is there straight after loading, without showing the control.
    QCOMPARE(odd->currentCell(), 3);
}

void TestTitleButtons::helpPersistence()
{
    PropertyBag defaults;
    m_help->writeProperties(defaults);
    QVERIFY(defaults.keys().isEmpty());
    m_help->setEnabled(false);
    PropertyBag saved;
    m_help->writeProperties(saved);
    QCOMPARE(saved.keys(), QStringList({"Enabled"}));
    // A local with the form as parent: it is destroyed on return, before cleanup deletes the form.
    XPTitleHelpButton loaded(m_form);
    loaded.readProperties(saved);
    QVERIFY(!loaded.isEnabled());
    // A disabled help button keeps the normal cell 0, whereas a disabled title button shows cell
    // 3.
    QCOMPARE(loaded.currentCell(), 0);
}

QTEST_MAIN(TestTitleButtons)
#include "tst_titlebuttons.moc"
