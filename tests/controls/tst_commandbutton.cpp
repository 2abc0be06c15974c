/*
 * Drives one 73 x 24 push button on a form through mouse, keyboard, property and painting tests,
 * mostly by comparing the picture number from currentCell() with the expected one. A fresh form
 * and button surround every test row, so no state carries over. The _data functions fill tables
 * whose columns the function of the same name fetches row by row. EventLog records the order of
 * events, while QSignalSpy supplies counts, arguments and waiting. Leaving the button is noticed
 * by a timer, so tests for MouseOut must let the event loop run before they check.
 */
#include "controls/xpcommandbutton.h"

#include "eventlog.h"
#include "pointer.h"

#include <QPainter>
#include <QTest>

using pointer::moveTo;

class TestCommandButton : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void looks_data();
    void looks();
    void eventOrderAroundRepaints();
    void leavingRestoresRestingLookOnce_data();
    void leavingRestoresRestingLookOnce();
    void hoverBoundsAreInclusive_data();
    void hoverBoundsAreInclusive();
    void draggingOffTheFace();
    void keys_data();
    void keys();
    void heldSpaceBarClicksPerRepeat();
    void accessKeyDefaultAndCancelRaiseClick();
    void nineSliceAt73x24_data();
    void nineSliceAt73x24();
    void tinyFacesDrawWithoutNegativeParts_data();
    void tinyFacesDrawWithoutNegativeParts();
    void captionStaysCentred();
    void captionActsAsTheFace();
    void settersNotifyByName();
    void persistence();

private:
    QWidget *m_form = nullptr;
    XPCommandButton *m_button = nullptr;
};

// QtTest runs this before each test function and each data row. The button sits at 50, 50 so that
// points left of or above its face still have positive form coordinates: -1, 10 on the button is
// 49, 60 on the form.
void TestCommandButton::init()
{
    // Parking comes before the form is built, so a cursor position left by the previous row does
    // not count as a hover on the new button.
    pointer::park();
    m_form = new QWidget;
    m_button = new XPCommandButton(m_form);
    m_button->setCaption(QString());
    m_button->setGeometry(50, 50, 73, 24);
    pointer::showForm(m_form);
}

void TestCommandButton::cleanup()
{
    // Held buttons are released while the form still exists. Deleting it then deletes m_button and
    // whatever other controls are still its children.
    pointer::releaseAll(m_form);
    delete m_form;
}

void TestCommandButton::looks_data()
{
    // The states are applied one after another, the steps are words that looks() turns into mouse
    // events, and cell is the picture expected after the last step.
    QTest::addColumn<QList<int>>("states");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("cell");
    using L = QStringList;
    QTest::newRow("resting normal") << QList<int>{} << true << L{} << 0;
    QTest::newRow("resting default") << QList<int>{1} << true << L{} << 4;
    // State 7 has no resting picture of its own and keeps the one chosen before it: 7 alone stays
    // at cell 0, while 1 followed by 7 stays at cell 4.
    QTest::newRow("state 7 keeps normal") << QList<int>{7} << true << L{} << 0;
    QTest::newRow("state 7 keeps default") << QList<int>{1, 7} << true << L{} << 4;
    QTest::newRow("disabled") << QList<int>{} << false << L{} << 2;
    QTest::newRow("disabled default ignores the mouse") << QList<int>{1} << false << L{"move", "press"} << 2;
    QTest::newRow("hover") << QList<int>{} << true << L{"move"} << 3;
    QTest::newRow("hover over default") << QList<int>{1} << true << L{"move"} << 3;
    QTest::newRow("left press") << QList<int>{} << true << L{"move", "press"} << 1;
    QTest::newRow("right press") << QList<int>{} << true << L{"move", "pressRight"} << 1;
    QTest::newRow("move with left held") << QList<int>{} << true << L{"move", "press", "move"} << 1;
    // Only a held left button keeps the pressed look during a move. With the right button held,
    // the press shows cell 1 but the next move goes back to the hover cell 3.
    QTest::newRow("move with right held") << QList<int>{} << true << L{"move", "pressRight", "move"} << 3;
    // A release shows the resting cell, not the hover cell, although the pointer is still over the
    // face. Hover returns with the next move.
    QTest::newRow("release") << QList<int>{} << true << L{"move", "press", "release"} << 0;
    QTest::newRow("release on default") << QList<int>{1} << true << L{"move", "press", "release"} << 4;
}

void TestCommandButton::looks()
{
    QFETCH(QList<int>, states);
    QFETCH(bool, enabled);
    QFETCH(QStringList, steps);
    QFETCH(int, cell);
    for (int state : states)
        m_button->setState(XPCommandButton::State_b(state));
    m_button->setEnabledProperty(enabled);
    // Each move first advances the point, so two moves in a row go to 15, 9 and then 20, 10 and
    // are real motion. A press or release reuses the last point.
    QPoint at(10, 8);
    for (const QString &step : steps) {
        if (step == QLatin1String("move")) {
            at += QPoint(5, 1);
            moveTo(m_button, at);
        } else if (step == QLatin1String("press")) {
            pointer::press(m_button, at);
        } else if (step == QLatin1String("pressRight")) {
            pointer::press(m_button, at, Qt::RightButton);
        } else {
            pointer::release(m_button, at);
        }
    }
    QCOMPARE(m_button->currentCell(), cell);
}

// MouseDown and MouseUp come before the repaint, MouseMove after it, and MouseOut before the
// resting look returns.
void TestCommandButton::eventOrderAroundRepaints()
{
    EventLog log(m_button);
    moveTo(m_button, {10, 10});
    pointer::press(m_button, {10, 10});
    moveTo(m_button, {12, 10});
    pointer::release(m_button, {12, 10});
    moveTo(m_button, {14, 10});
    pointer::park();
    // The timer raises MouseOut some time after the pointer has gone, so this polls for it. The
    // other entries are already in the log by then.
    QTRY_COMPARE(log.names().count(QStringLiteral("MouseOut")), 1);
    // The number after each name is the cell showing when the event is raised. The press is logged
    // with 3 because cell 1 is painted afterwards; MouseUp still sees 1, and Click already sees
    // the resting 0.
    QCOMPARE(log.entries, QStringList({"MouseMove:3", "MouseDown:3", "MouseMove:1", "MouseUp:1", "Click:0",
                                       "MouseMove:3", "MouseOut:3"}));
    QCOMPARE(m_button->currentCell(), 0);
}

void TestCommandButton::leavingRestoresRestingLookOnce_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("resting");
    QTest::newRow("normal") << 0 << 0;
    QTest::newRow("default: blue ring again") << 1 << 4;
}

void TestCommandButton::leavingRestoresRestingLookOnce()
{
    QFETCH(int, state);
    QFETCH(int, resting);
    // The timer has to be idle before the first hover, run while the pointer is over the button,
    // and stop once the leave has been reported. If it kept running, MouseOut could repeat.
    QTimer *timer1 = pointer::timer1(m_button);
    QVERIFY(!timer1->isActive());
    m_button->setState(XPCommandButton::State_b(state));
    QCOMPARE(m_button->currentCell(), resting);
    QSignalSpy mouseOut(m_button, &XPCommandButton::MouseOut);
    moveTo(m_button, {20, 10});
    QCOMPARE(m_button->currentCell(), 3);
    QVERIFY(timer1->isActive());
    pointer::park();
    QVERIFY(mouseOut.wait(1000));
    QCOMPARE(m_button->currentCell(), resting);
    QVERIFY(!timer1->isActive());
    QCOMPARE(mouseOut.count(), 1);
}

void TestCommandButton::hoverBoundsAreInclusive_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<bool>("outside");
    // The face covers columns 0 to 72 and rows 0 to 23, but the leave check also accepts x = 73
    // and y = 24. So 73, 24 still counts as inside, while 74 or -1 counts as outside.
    QTest::newRow("column right of the face") << QPoint(73, 10) << false;
    QTest::newRow("row below the face") << QPoint(10, 24) << false;
    QTest::newRow("corner just off the face") << QPoint(73, 24) << false;
    QTest::newRow("two columns right") << QPoint(74, 10) << true;
    QTest::newRow("two rows below") << QPoint(10, 25) << true;
    QTest::newRow("left of the face") << QPoint(-1, 10) << true;
    QTest::newRow("above the face") << QPoint(10, -1) << true;
}

void TestCommandButton::hoverBoundsAreInclusive()
{
    QFETCH(QPoint, at);
    QFETCH(bool, outside);
    QSignalSpy mouseOut(m_button, &XPCommandButton::MouseOut);
    // A hover over the face has to come first: it starts the timer, and without it the rows
    // outside would have nothing to report the leave.
    moveTo(m_button, {20, 10});
    moveTo(m_button, at);
    // Waiting for ticks gives a count of zero its meaning: the check has run and found the pointer
    // inside, rather than not having run yet.
    pointer::waitTicks(m_button);
    QCOMPARE(mouseOut.count(), outside ? 1 : 0);
    QCOMPARE(m_button->currentCell(), outside ? 0 : 3);
}

// While the left button is held the moves keep coming: one counts on the right edge, none counts
// beyond it, and every one outside brings one more MouseOut. A release outside is no click.
void TestCommandButton::draggingOffTheFace()
{
    EventLog log(m_button);
    QSignalSpy mouseOut(m_button, &XPCommandButton::MouseOut);
    moveTo(m_button, {10, 10});
    pointer::press(m_button, {10, 10});
    moveTo(m_button, {73, 10});
    moveTo(m_button, {90, 10});
    // The move to 90, 10 raises no MouseMove and repaints nothing, so the pressed cell stays until
    // the timer finds the pointer outside.
    QCOMPARE(m_button->currentCell(), 1);
    QVERIFY(mouseOut.wait(1000));
    QCOMPARE(m_button->currentCell(), 0);
    moveTo(m_button, {95, 12});
    // wait() needs a new emission, so this MouseOut has to come from the move to 95, 12. It is
    // logged with 0 because the first one already brought back the resting cell.
    QVERIFY(mouseOut.wait(1000));
    pointer::release(m_button, {95, 12});
    QCOMPARE(log.entries, QStringList({"MouseMove:3", "MouseDown:3", "MouseMove:1", "MouseOut:1", "MouseOut:0",
                                       "MouseUp:0"}));
}

void TestCommandButton::keys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<int>("keyCode");
    QTest::addColumn<int>("keyAscii");
    // Space raises Click in place of KeyPress, so its keyAscii of 0 means that no character was
    // reported. For the letter, KeyDown carries the key code 65 and KeyPress the character 97.
    QTest::newRow("space clicks") << int(Qt::Key_Space) << QStringList{"KeyDown", "Click", "KeyUp"} << 32 << 0;
    QTest::newRow("letter") << int(Qt::Key_A) << QStringList{"KeyDown", "KeyPress", "KeyUp"} << 65 << int('a');
    QTest::newRow("enter") << int(Qt::Key_Return) << QStringList{"KeyDown", "KeyPress", "KeyUp"} << 13 << 13;
}

void TestCommandButton::keys()
{
    QFETCH(int, key);
    QFETCH(QStringList, events);
    QFETCH(int, keyCode);
    QFETCH(int, keyAscii);
    EventLog log(m_button);
    QSignalSpy keyDown(m_button, &XPCommandButton::KeyDown);
    int ascii = 0;
    // KeyPress passes its value by reference, so the lambda copies it while the signal is being
    // raised. If KeyPress never comes, ascii keeps its initial 0.
    connect(m_button, &XPCommandButton::KeyPress, this, [&ascii](short &value) { ascii = value; });
    QTest::keyClick(m_button, Qt::Key(key));
    QCOMPARE(log.names(), events);
    QCOMPARE(keyDown.at(0).at(0).toInt(), keyCode);
    QCOMPARE(ascii, keyAscii);
    QCOMPARE(m_button->currentCell(), 0);
}

void TestCommandButton::heldSpaceBarClicksPerRepeat()
{
    QSignalSpy click(m_button, &XPCommandButton::Click);
    QSignalSpy keyUp(m_button, &XPCommandButton::KeyUp);
    // Every round sends a press and a release, the way a held key can arrive as pairs. Only the
    // first press is not marked as a repeat, yet all three click.
    for (bool repeat : {false, true, true}) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), repeat);
        QCoreApplication::sendEvent(m_button, &press);
        // This release is marked as a repeat and must not raise KeyUp. Only the unmarked release
        // after the loop does, hence three clicks but one KeyUp.
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
        QCoreApplication::sendEvent(m_button, &release);
    }
    QKeyEvent last(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QCoreApplication::sendEvent(m_button, &last);
    QCOMPARE(click.count(), 3);
    QCOMPARE(keyUp.count(), 1);
    QCOMPARE(m_button->currentCell(), 0);
}

void TestCommandButton::accessKeyDefaultAndCancelRaiseClick()
{
    auto *ok = new XPCommandButton(m_form);
    ok->setCaption(QStringLiteral("确定(&O)"));
    auto *cancel = new XPCommandButton(m_form);
    cancel->setCaption(QStringLiteral("取消"));
    ok->show();
    cancel->show();
    m_form->activateWindow();
    // Access keys work only in the active window, so the key presses have to wait until the form
    // is active.
    QVERIFY(QTest::qWaitForWindowActive(m_form));
    QSignalSpy okClick(ok, &XPCommandButton::Click);
    QSignalSpy cancelClick(cancel, &XPCommandButton::Click);
    QSignalSpy otherClick(m_button, &XPCommandButton::Click);

    // The keys go to the form, not to a button, so the right button has to be found from its
    // caption or its default or cancel role.
    QTest::keyClick(m_form, Qt::Key_O, Qt::AltModifier);
    QCOMPARE(okClick.count(), 1);

    // Both Return and Enter reach the default button, which makes two clicks, while Escape goes to
    // the cancel button.
    m_button->setDefault(true);
    cancel->setCancel(true);
    QTest::keyClick(m_form, Qt::Key_Return);
    QTest::keyClick(m_form, Qt::Key_Enter);
    QCOMPARE(otherClick.count(), 2);
    QTest::keyClick(m_form, Qt::Key_Escape);
    QCOMPARE(cancelClick.count(), 1);

    // A form has one default button at a time: setting it on ok clears it on m_button, whose click
    // count then stays at 2.
    ok->setDefault(true);
    QVERIFY(!m_button->isDefault());
    QTest::keyClick(m_form, Qt::Key_Return);
    QCOMPARE(okClick.count(), 2);
    QCOMPARE(otherClick.count(), 2);

    // A disabled default button ignores Return, so the count stays at 2.
    ok->setEnabledProperty(false);
    QTest::keyClick(m_form, Qt::Key_Return);
    QCOMPARE(okClick.count(), 2);
}

void TestCommandButton::nineSliceAt73x24_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("cell");
    QTest::newRow("normal") << 0 << 0;
    QTest::newRow("default") << 1 << 4;
}

// Corners are copied as they are, the 3-pixel frame keeps its width, edges and centre stretch
// from 12 x 15 to 67 x 18, and nothing of the back colour is left.
void TestCommandButton::nineSliceAt73x24()
{
    QFETCH(int, state);
    QFETCH(int, cell);
    m_button->setState(XPCommandButton::State_b(state));
    const QImage face = m_button->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(face.size(), QSize(73, 24));
    // The reference is one 18 x 21 cell of the picture strip; cell 4 starts at x = 72. It is
    // painted over the window colour so that transparent pixels compare equal to what shows
    // through in the grabbed face.
    QImage source(18, 21, QImage::Format_RGB32);
    source.fill(m_button->palette().color(QPalette::Window));
    QPainter(&source).drawPixmap(0, 0, QPixmap(QStringLiteral(":/lustrin/commandbutton.png")), 18 * cell, 0, 18, 21);
    // Takes a point on the face first, then the matching point in the source cell.
    auto same = [&](int x, int y, int sx, int sy) { return face.pixel(x, y) == source.pixel(sx, sy); };
    // Right and bottom corners are counted from the far edges: 70 is 73 - 3 and 21 is 24 - 3 on
    // the face, 15 is 18 - 3 and 18 is 21 - 3 in the source.
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            QVERIFY(same(i, j, i, j));
            QVERIFY(same(70 + i, j, 15 + i, j));
            QVERIFY(same(70 + i, 21 + j, 15 + i, 18 + j));
            QVERIFY(same(i, 21 + j, i, 18 + j));
        }
    }
    // Every stretched column is compared with source column 8, which works only while the
    // picture's top and bottom edges look the same along their length.
    for (int x = 3; x < 70; ++x) {
        for (int j = 0; j < 3; ++j) {
            QVERIFY2(same(x, j, 8, j), qPrintable(QStringLiteral("top edge at %1, %2").arg(x).arg(j)));
            QVERIFY2(same(x, 21 + j, 8, 18 + j), qPrintable(QStringLiteral("bottom edge at %1").arg(x)));
        }
        // Rows 3 and 20 are the first and last inside the frame and have to match source rows 3
        // and 17. A stretch that blended with the frame would show here.
        QVERIFY(same(x, 3, 8, 3));
        QVERIFY(same(x, 20, 8, 17));
    }
    for (int j = 0; j < 3; ++j) {
        QVERIFY(same(j, 3, j, 3));
        QVERIFY(same(j, 20, j, 17));
        QVERIFY(same(70 + j, 3, 15 + j, 3));
        QVERIFY(same(70 + j, 20, 15 + j, 17));
    }
    QCOMPARE(QColor(face.pixel(0, 12)), QColor(0x003C74));
    QCOMPARE(QColor(face.pixel(36, 0)), QColor(0x003C74));
}

void TestCommandButton::tinyFacesDrawWithoutNegativeParts_data()
{
    QTest::addColumn<QSize>("size");
    // Two 3-pixel frame sides need 6 pixels. At 5 the centre would be 5 - 6 = -1 wide, at 6 it is
    // exactly 0, and 73 x 4 is too small in height only.
    for (const QSize &size : {QSize(0, 0), QSize(1, 1), QSize(3, 3), QSize(5, 5), QSize(5, 24), QSize(73, 4),
                              QSize(6, 6)})
        QTest::newRow(qPrintable(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()))) << size;
}

void TestCommandButton::tinyFacesDrawWithoutNegativeParts()
{
    QFETCH(QSize, size);
    m_button->resize(size);
    const QImage face = m_button->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(face.size(), size);
    // At 6 x 6 the four corners fill the face completely, so the frame colour has to be found on
    // the left and bottom edges.
    if (size == QSize(6, 6)) {
        QCOMPARE(QColor(face.pixel(0, 3)), QColor(0x003C74));
        QCOMPARE(QColor(face.pixel(3, 5)), QColor(0x003C74));
    }
}

void TestCommandButton::captionStaysCentred()
{
    const QWidget *lbl = m_button->findChild<QWidget *>(QStringLiteral("lbl"));
    auto centred = [&] {
        // QRect::center() is a whole number, 11 rather than 11.5 for a height of 24, so a
        // difference of one pixel is allowed.
        return qAbs(lbl->geometry().center().x() - m_button->rect().center().x()) <= 1
            && qAbs(lbl->geometry().center().y() - m_button->rect().center().y()) <= 1;
    };
    m_button->setCaption(QStringLiteral("OK"));
    QVERIFY(centred());
    const int shortLeft = lbl->x();
    m_button->setCaption(QStringLiteral("是否继续(&Y)"));
    QVERIFY(centred());
    // A longer caption has to start further left; one that only grew to the right would keep its
    // old x.
    QVERIFY(lbl->x() < shortLeft);
    QFont large = m_button->font();
    large.setPixelSize(18);
    m_button->setFontProperty(large);
    QVERIFY(centred());
    QCOMPARE(lbl->font(), large);
}

// Over the caption a move reports the caption's position, so it counts as inside; a click on it
// is the button's click.
void TestCommandButton::captionActsAsTheFace()
{
    m_button->setCaption(QStringLiteral("Continue"));
    const auto *lbl = m_button->findChild<QWidget *>(QStringLiteral("lbl"));
    QSignalSpy move(m_button, &XPCommandButton::MouseMove);
    QSignalSpy click(m_button, &XPCommandButton::Click);
    const QPoint over = lbl->geometry().center();
    moveTo(m_button, over);
    QCOMPARE(m_button->currentCell(), 3);
    QCOMPARE(move.count(), 1);
    // Arguments 2 and 3 are x and y, and halves are kept: a caption 48 wide gives (73 - 48) / 2 =
    // 12.5, not 12.
    QCOMPARE(move.at(0).at(2).toFloat(), float((73 - lbl->width()) / 2.0));
    QCOMPARE(move.at(0).at(3).toFloat(), float((24 - lbl->height()) / 2.0));
    pointer::press(m_button, over);
    QCOMPARE(m_button->currentCell(), 1);
    pointer::release(m_button, over);
    QCOMPARE(click.count(), 1);
    QCOMPARE(m_button->currentCell(), 0);

    // In a face 8 pixels high the caption starts above the top edge. A move over it reports that
    // negative y, counts as outside, and so raises no MouseMove and shows no hover.
    m_button->resize(73, 8);
    QVERIFY(lbl->y() < 0);
    // The intersection keeps the point on the part of the caption that is still visible within the
    // face.
    moveTo(m_button, lbl->geometry().intersected(m_button->rect()).center() + QPoint(1, 0));
    QCOMPARE(move.count(), 1);
    QCOMPARE(m_button->currentCell(), 0);
}

void TestCommandButton::settersNotifyByName()
{
    QSignalSpy notice(m_button, &XPControl::propertyChanged);
    m_button->setState(XPCommandButton::Default_);
    m_button->setEnabledProperty(false);
    m_button->setCaption(QStringLiteral("x"));
    m_button->setFontProperty(QFont());
    // Plain setEnabled() has to announce the same name as setEnabledProperty(), so Enabled appears
    // twice in the list.
    m_button->setEnabled(true);
    QStringList names;
    for (const auto &args : notice)
        names.append(args.at(0).toString());
    QCOMPARE(names, QStringList({"State", "Enabled", "Caption", "Font", "Enabled"}));
    QCOMPARE(m_button->currentCell(), 4);
}

void TestCommandButton::persistence()
{
    XPCommandButton fresh(m_form);
    fresh.setObjectName(QStringLiteral("cmdOK"));
    // The first caption is taken from the object name, so the name has to be set before this call.
    fresh.initProperties();
    QCOMPARE(fresh.caption(), QStringLiteral("cmdOK"));
    PropertyBag defaults;
    fresh.writeProperties(defaults);
    // Values equal to their defaults are not written, so an untouched button leaves the bag empty.
    QVERIFY(defaults.keys().isEmpty());

    QFont bold = fresh.font();
    bold.setBold(true);
    fresh.setState(XPCommandButton::State_b(7));
    fresh.setEnabledProperty(false);
    fresh.setCaption(QStringLiteral("取消(&C)"));
    fresh.setFontProperty(bold);
    PropertyBag saved;
    fresh.writeProperties(saved);
    QCOMPARE(saved.keys(), QStringList({"State", "Enabled", "Caption", "Font"}));

    const PropertyBag loaded = PropertyBag::load(saved.save());
    XPCommandButton copy(m_form);
    // The name differs from the saved caption, so a caption that wrongly fell back to the name
    // would be noticed.
    copy.setObjectName(QStringLiteral("cmdOther"));
    copy.readProperties(loaded);
    QCOMPARE(loaded.keysRead(), QStringList({"State", "Enabled", "Caption", "Font"}));
    QCOMPARE(int(copy.state()), 7);
    QVERIFY(!copy.isEnabled());
    QCOMPARE(copy.caption(), QStringLiteral("取消(&C)"));
    QCOMPARE(copy.font(), bold);
    QCOMPARE(copy.currentCell(), 2);

    XPCommandButton unnamed(m_form);
    unnamed.setObjectName(QStringLiteral("cmdHelp"));
    // With an empty bag every property takes its default: the caption comes from the object name
    // and the button is enabled.
    unnamed.readProperties(PropertyBag());
    QCOMPARE(unnamed.caption(), QStringLiteral("cmdHelp"));
    QVERIFY(unnamed.isEnabled());
}

QTEST_MAIN(TestCommandButton)
#include "tst_commandbutton.moc"
