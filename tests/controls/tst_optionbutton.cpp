/*
 * Drives option buttons with a simulated pointer and checks which ones are selected, which picture
 * shows, the order of events, the glyph's geometry and what is saved. Before each test, init
 * builds a fresh form and waits for the buttons' timers; afterwards cleanup lets go of the mouse
 * and deletes the form with its children. Expected pictures are cell numbers: 0 to 3 for an
 * unselected button and 4 to 7 for a selected one.
 */
#include "controls/xpframe.h"
#include "controls/xpoptionbutton.h"

#include "eventlog.h"
#include "pointer.h"

#include <QRadioButton>
#include <QTest>

using pointer::moveTo;

// A form with two frames of two option buttons each, and two option buttons of another kind.
class TestOptionButton : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void clickSelectsOneAcrossFrames();
    void clickOnTheSelectedButtonClicksAgain();
    void valueByCodeClearsNothing();
    void looks_data();
    void looks();
    void leavingRaisesMouseOutBeforeTheRepaint();
    void glyphMovesReportTheGlyphsPosition();
    void persistence();

private:
    void click(XPOptionButton *button);
    QWidget *m_form = nullptr;
    QList<XPOptionButton *> m_options;
    QRadioButton *m_plain = nullptr;
};

void TestOptionButton::init()
{
    // Parking comes before the form is shown, so a pointer left behind by an earlier test does not
    // start out hovering over a button.
    pointer::park();
    m_form = new QWidget;
    m_options.clear();
    for (int f = 0; f < 2; ++f) {
        auto *frame = new XPFrame(m_form);
        frame->setGeometry(10 + 190 * f, 10, 180, 100);
        for (int i = 0; i < 2; ++i) {
            auto *option = new XPOptionButton(frame);
            option->setCaption(QStringLiteral("Option %1").arg(2 * f + i));
            option->setGeometry(10, 25 + 30 * i, 150, 20);
            // The index is 2 * f + i: options 0 and 1 are in the first frame, 2 and 3 in the
            // second.
            m_options.append(option);
        }
    }
    m_plain = new QRadioButton(QStringLiteral("plain"), m_form);
    m_plain->setGeometry(10, 150, 100, 20);
    m_plain->setChecked(true);
    pointer::showForm(m_form);
    // Waits out the start-up ticks, since the event log test expects nothing before its own
    // MouseMove.
    for (XPOptionButton *option : std::as_const(m_options))
        pointer::waitTicks(option);
}

void TestOptionButton::cleanup()
{
    // Needs the form alive, so it must come before the delete.
    pointer::releaseAll(m_form);
    delete m_form;
}

void TestOptionButton::click(XPOptionButton *button)
{
    // The point (100, 10) is well to the right of the glyph, which is 13 pixels wide.
    pointer::press(button, {100, 10});
    pointer::release(button, {100, 10});
}

void TestOptionButton::clickSelectsOneAcrossFrames()
{
    m_options[0]->setValue(true);
    QSignalSpy clicked(m_options[3], &XPOptionButton::Click);
    QSignalSpy otherClick(m_options[0], &XPOptionButton::Click);
    // Connected after option 0 was selected by code, so the single notice counted is the one for
    // being cleared.
    QSignalSpy cleared(m_options[0], &XPControl::propertyChanged);
    click(m_options[3]);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(otherClick.count(), 0);
    QCOMPARE(cleared.count(), 1);
    QList<bool> values;
    for (XPOptionButton *option : std::as_const(m_options))
        values.append(option->value());
    // Option 3 sits in the other frame and still clears option 0: the group spans the form, not
    // just the parent. The ordinary QRadioButton is left out of it.
    QCOMPARE(values, QList<bool>({false, false, false, true}));
    QVERIFY(m_plain->isChecked());
    // After the release the selected button shows its normal picture, 4, not the hover picture 5.
    QCOMPARE(m_options[3]->currentCell(), 4);
    QCOMPARE(m_options[0]->currentCell(), 0);
}

void TestOptionButton::clickOnTheSelectedButtonClicksAgain()
{
    QSignalSpy clicked(m_options[1], &XPOptionButton::Click);
    click(m_options[1]);
    click(m_options[1]);
    // A second click raises Click again, and the value stays true instead of toggling.
    QCOMPARE(clicked.count(), 2);
    QVERIFY(m_options[1]->value());
}

void TestOptionButton::valueByCodeClearsNothing()
{
    m_options[0]->setValue(true);
    m_options[2]->setValue(true);
    // Both stay selected, even though a click would have cleared one: clearing the others belongs
    // to the click, not to setValue.
    QVERIFY(m_options[0]->value());
    QVERIFY(m_options[2]->value());
}

void TestOptionButton::looks_data()
{
    QTest::addColumn<bool>("value");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("picture");
    using L = QStringList;
    for (bool value : {false, true}) {
        // A selected button uses the second set of four pictures. Pressed while selected is 4 + 2
        // = 6, pressed while unselected is 2.
        const int base = value ? 4 : 0;
        const QByteArray v = value ? " true" : " false";
        QTest::newRow("normal" + v) << value << true << L{} << base;
        QTest::newRow("hover" + v) << value << true << L{"move"} << base + 1;
        QTest::newRow("pressed" + v) << value << true << L{"move", "press"} << base + 2;
        QTest::newRow("disabled" + v) << value << false << L{"move"} << base + 3;
    }
    // Moving with the right button held gives the hover picture 1, not the pressed picture 2.
    QTest::newRow("right held") << false << true << L{"move", "pressRight", "move"} << 1;
}

void TestOptionButton::looks()
{
    QFETCH(bool, value);
    QFETCH(bool, enabled);
    QFETCH(QStringList, steps);
    QFETCH(int, picture);
    XPOptionButton *option = m_options[0];
    option->setValue(value);
    option->setEnabledProperty(enabled);
    QPoint at(100, 5);
    for (const QString &step : steps) {
        if (step == QLatin1String("move")) {
            // Each move goes somewhere new, (102, 6) and then (104, 7), so the second one is a
            // real movement; a press happens wherever the last move ended.
            at += QPoint(2, 1);
            moveTo(option, at);
        } else {
            pointer::press(option, at, step == QLatin1String("press") ? Qt::LeftButton : Qt::RightButton);
        }
    }
    QCOMPARE(option->currentCell(), picture);
}

void TestOptionButton::leavingRaisesMouseOutBeforeTheRepaint()
{
    XPOptionButton *option = m_options[2];
    EventLog log(option);
    moveTo(option, {100, 10});
    pointer::park();
    // Leaving is noticed with a delay, so the test polls. Once the normal picture is back,
    // MouseOut must already be logged.
    QTRY_COMPARE(option->currentCell(), 0);
    // The number after the colon is the cell showing when the event arrived: 0 means not yet
    // hovering, 1 means the hover picture was still there.
    QCOMPARE(log.entries, QStringList({"MouseMove:0", "MouseOut:1"}));
}

void TestOptionButton::glyphMovesReportTheGlyphsPosition()
{
    XPOptionButton *option = m_options[1];
    option->resize(150, 20);
    // At height 21 the glyph's top is (21 * 15 - 200) / 2 = 57.5 twips, or about 3.8 pixels, which
    // puts the widget at y = 4.
    option->resize(150, 21);
    const QWidget *glyph = option->findChild<QWidget *>(QStringLiteral("p"));
    QCOMPARE(glyph->geometry(), QRect(0, 4, 13, 13));
    QSignalSpy move(option, &XPOptionButton::MouseMove);
    moveTo(option, {6, 9});
    QCOMPARE(move.count(), 1);
    // Over the glyph, X and Y give the glyph's own corner, 0 and 57.5 twips, not the pointer's
    // position.
    QCOMPARE(move.at(0).at(2).toFloat(), 0.0f);
    QCOMPARE(move.at(0).at(3).toFloat(), (21 * 15 - 200) / 2.0f);
    QCOMPARE(option->findChild<QWidget *>(QStringLiteral("lbl"))->x(), 17);
}

void TestOptionButton::persistence()
{
    XPOptionButton fresh(m_form);
    // The name is set first because an unset caption follows it. The caption then equals its
    // default and is not written.
    fresh.setObjectName(QStringLiteral("optFast"));
    fresh.initProperties();
    PropertyBag defaults;
    fresh.writeProperties(defaults);
    QVERIFY(defaults.keys().isEmpty());
    fresh.setValue(true);
    fresh.setCaption(QStringLiteral("快"));
    PropertyBag saved;
    fresh.writeProperties(saved);
    QCOMPARE(saved.keys(), QStringList({"Value", "Caption"}));
    QCOMPARE(saved.readProperty(QStringLiteral("Value"), false), QVariant(true));
    // A stack object with a parent: it goes out of scope before cleanup deletes the form, so it is
    // not deleted twice.
    XPOptionButton copy(m_form);
    copy.readProperties(PropertyBag::load(saved.save()));
    QVERIFY(copy.value());
    QCOMPARE(copy.caption(), QStringLiteral("快"));
    // Loading alone updates the picture; the copy has not been shown.
    QCOMPARE(copy.currentCell(), 4);
}

QTEST_MAIN(TestOptionButton)
#include "tst_optionbutton.moc"
