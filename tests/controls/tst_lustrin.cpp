/*
 * Checks the control library without moving the mouse: the property bag, the picture strip, the
 * class table and its factory, the enumerations, caption and font defaults, and colour conversion.
 * The table-driven tests come in pairs: a _data method lays out named columns and rows, and QtTest
 * runs the method of the same name once per row, so column names and types must agree in both.
 * Controls made in one test must be gone before the next, because canUnloadNow looks at living
 * controls across the whole library. Including the .moc file at the end is required, as the
 * Q_OBJECT class is declared in a source file.
 */
#include "controls/lustrin.h"
#include "controls/olecolor.h"
#include "controls/propertybag.h"
#include "controls/spritestrip.h"
#include "controls/xpcheckbox.h"
#include "controls/xpcommandbutton.h"
#include "controls/xptitlebuttons.h"

#include <QApplication>
#include <QMetaEnum>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

class TestLustrin : public QObject
{
    Q_OBJECT
private slots:
    void propertyBagKeepsOnlyWhatDiffers();
    void propertyBagRoundTrip();
    void spriteStripCells_data();
    void spriteStripCells();
    void classes_data();
    void classes();
    void factoryAndUnloading();
    void enumerations_data();
    void enumerations();
    void captionFollowsTheAmbientNameUntilSet();
    void colours_data();
    void colours();
};

void TestLustrin::propertyBagKeepsOnlyWhatDiffers()
{
    PropertyBag bag;
    // The value equals its default, so nothing is stored and Caption is missing from the keys
    // below.
    bag.writeProperty(QStringLiteral("Caption"), QStringLiteral("cmd1"), QStringLiteral("cmd1"));
    bag.writeProperty(QStringLiteral("State"), 1, 0);
    bag.writeProperty(QStringLiteral("Enabled"), false, true);
    QCOMPARE(bag.keys(), QStringList({"State", "Enabled"}));
    // Writing the default over an earlier value removes the entry. If it were merely skipped, the
    // old 1 would stay in the bag and come back on reading.
    bag.writeProperty(QStringLiteral("State"), 0, 0);
    QCOMPARE(bag.keys(), QStringList({"Enabled"}));
    QCOMPARE(bag.readProperty(QStringLiteral("State"), 0), QVariant(0));
    // With nothing stored, the reader's own default is returned: "cmdOther" here, not the "cmd1"
    // that was passed when writing.
    QCOMPARE(bag.readProperty(QStringLiteral("Caption"), QStringLiteral("cmdOther")), QVariant(QStringLiteral("cmdOther")));
    QCOMPARE(bag.readProperty(QStringLiteral("Enabled"), true), QVariant(false));
    // keysRead lists the names asked for, in the order of asking, even those the bag does not
    // hold, such as State and Caption.
    QCOMPARE(bag.keysRead(), QStringList({"State", "Caption", "Enabled"}));
}

void TestLustrin::propertyBagRoundTrip()
{
    // QFont compares the attributes requested, so the comparison after loading does not depend on
    // this family being installed.
    QFont font(QStringLiteral("AR PL UMing CN"), 9);
    font.setBold(true);
    PropertyBag bag;
    bag.writeProperty(QStringLiteral("Font"), font, QFont());
    bag.writeProperty(QStringLiteral("Value"), 5, 0);
    // Characters outside Latin-1 would show a loss of encoding in save or load.
    bag.writeProperty(QStringLiteral("Caption"), QStringLiteral("确定(&O)"), QString());
    // The top bit is set, so the number does not fit a signed int; it is read back with toUInt to
    // compare it unsigned.
    bag.writeProperty(QStringLiteral("BackColor"), 0x8000000Fu, 0x0000FFFFu);
    const PropertyBag loaded = PropertyBag::load(bag.save());
    QCOMPARE(loaded.keys(), bag.keys());
    QCOMPARE(loaded.readProperty(QStringLiteral("Font"), QFont()).value<QFont>(), font);
    QCOMPARE(loaded.readProperty(QStringLiteral("Value"), 0), QVariant(5));
    QCOMPARE(loaded.readProperty(QStringLiteral("Caption"), QString()), QVariant(QStringLiteral("确定(&O)")));
    QCOMPARE(loaded.readProperty(QStringLiteral("BackColor"), 0u).toUInt(), 0x8000000Fu);
    // Bytes that are not a saved bag load as an empty bag, so a caller then gets its defaults.
    QVERIFY(PropertyBag::load(QByteArray("not a bag")).keys().isEmpty());
}

void TestLustrin::spriteStripCells_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cols");
    // A single row, a single column and a grid: the grid is the shape that shows whether rows and
    // cols have been swapped.
    QTest::newRow("one row of five") << 1 << 5;
    QTest::newRow("twelve rows") << 12 << 1;
    QTest::newRow("two by three") << 2 << 3;
}

// Cells are numbered left to right, then top to bottom; each is painted in its own shade here.
void TestLustrin::spriteStripCells()
{
    QFETCH(int, rows);
    QFETCH(int, cols);
    // Cells are 4 by 3, unequal on purpose, so that width and height cannot be exchanged
    // unnoticed; two rows by three columns give a picture of 12 by 6.
    QImage picture(4 * cols, 3 * rows, QImage::Format_RGB32);
    QPainter painter(&picture);
    // In the two by three row, n = 4 falls in column 1 of row 1, so it is filled from (4, 3) with
    // red 40. The largest n is 11, giving 110, well within a colour channel.
    for (int n = 0; n < rows * cols; ++n)
        painter.fillRect(4 * (n % cols), 3 * (n / cols), 4, 3, QColor(10 * n, 0, 0));
    painter.end();
    QTemporaryDir folder;
    // The strip is built from a path, so the picture goes through a file. PNG is lossless, which
    // the exact colour comparison below needs.
    const QString file = folder.filePath(QStringLiteral("strip.png"));
    QVERIFY(picture.save(file));
    const SpriteStrip strip(file, rows, cols);
    QCOMPARE(strip.cellCount(), rows * cols);
    QCOMPARE(strip.cellSize(), QSize(4, 3));
    for (int n = 0; n < rows * cols; ++n) {
        const QImage cell = strip.cell(n).toImage();
        QCOMPARE(cell.size(), QSize(4, 3));
        // The cell's last pixel, bottom right, is sampled: a cut shifted right or down by one
        // would pick up a neighbour's shade or run off the picture.
        QCOMPARE(QColor(cell.pixel(3, 2)), QColor(10 * n, 0, 0));
    }
    // Indexes just outside either end give a null picture instead of being clamped to the nearest
    // cell.
    QVERIFY(strip.cell(-1).isNull());
    QVERIFY(strip.cell(rows * cols).isNull());
}

void TestLustrin::classes_data()
{
    QTest::addColumn<QString>("progId");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("toolbox");
    QTest::addColumn<QString>("integration");
    // The lists properties and ids run in parallel: ids.at(i) belongs to properties.at(i), so a
    // property added to one needs its id at the same place in the other. The order counts too, as
    // the whole list is compared with the class's own.
    QTest::addColumn<QStringList>("properties");
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<QStringList>("events");
    const QStringList keyedEvents{"Click", "KeyDown", "KeyPress", "KeyUp", "MouseOut", "MouseDown", "MouseMove", "MouseUp"};
    const QStringList captionEvents{"Click", "MouseOut", "MouseDown", "MouseMove", "MouseUp"};
    // Property ids belong to the class, not to the name: BackColor is 0x68030000 here but
    // 0x68030001 in the frame.
    QTest::newRow("check box") << "Lustrin.XPCheckBox" << "XPCheckBox" << 30000 << "Plain"
                               << QStringList{"Enabled", "Value", "Caption", "Font", "BackColor", "ForeColor"}
                               << QList<int>{-514, 0, -518, -512, 0x68030000, -513} << keyedEvents;
    QTest::newRow("push button") << "Lustrin.XPCommandButton" << "XPCommandButton" << 30001 << "DefaultCancel"
                                 << QStringList{"Enabled", "State", "Caption", "Font"}
                                 << QList<int>{-514, 0x68030000, -518, -512} << keyedEvents;
    // With both lists empty, the property loops in classes() have nothing to check for this row.
    QTest::newRow("help button") << "Lustrin.XPTitleHelpButton" << "XPTitleHelpButton" << 30002 << "NoFocus"
                                 << QStringList{} << QList<int>{} << captionEvents;
    QTest::newRow("caption buttons") << "Lustrin.XPTitleButtons" << "XPTitleButtons" << 30003 << "NoFocus"
                                     << QStringList{"Enabled", "Value"} << QList<int>{-514, 0x68030000} << captionEvents;
    QTest::newRow("option button") << "Lustrin.XPOptionButton" << "XPOptionButton" << 30004 << "Plain"
                                   << QStringList{"Enabled", "Value", "Caption", "Font", "BackColor", "ForeColor"}
                                   << QList<int>{-514, 0, -518, 0x68030001, 0x68030000, -513} << keyedEvents;
    QTest::newRow("frame") << "Lustrin.XPFrame" << "XPFrame" << 30005 << "Container"
                           << QStringList{"Enabled", "Font", "BackColor", "Caption"}
                           << QList<int>{-514, -512, 0x68030001, 0x68030000}
                           << QStringList{"Click", "DblClick", "MouseDown", "MouseMove", "MouseUp"};
}

void TestLustrin::classes()
{
    QFETCH(QString, progId);
    QFETCH(QString, name);
    QFETCH(int, toolbox);
    QFETCH(QString, integration);
    QFETCH(QStringList, properties);
    QFETCH(QList<int>, ids);
    QFETCH(QStringList, events);
    const Lustrin::ControlClass *control = Lustrin::findClass(progId);
    QVERIFY(control);
    QCOMPARE(control->name(), name);
    // Pointers are compared, so looking up by class id text must reach the very entry that the
    // ProgID reached, not an equal copy.
    QCOMPARE(Lustrin::findClass(control->classId().toString()), control);
    QVERIFY(!control->classId().isNull());
    QCOMPARE(control->toolboxBitmap(), toolbox);
    QCOMPARE(control->toolboxPicture().size(), QSize(16, 15));
    QCOMPARE(control->integration(), integration);
    // Interface names are built from the class name: XPFrame gives _XPFrame for the default
    // interface and __XPFrame for the events.
    QCOMPARE(control->defaultInterface(), QLatin1Char('_') + name);
    QCOMPARE(control->eventInterface(), QStringLiteral("__") + name);
    QCOMPARE(control->properties(), properties);
    QCOMPARE(control->events(), events);
    for (int i = 0; i < properties.size(); ++i)
        QCOMPARE(Lustrin::memberId(control->metaObject, properties.at(i)), ids.at(i));
    // Unlike property ids, event ids are the same in the six classes, so one table serves them. An
    // event missing from it would be compared with 0.
    const QHash<QString, int> eventIds{{"Click", -600}, {"DblClick", -601}, {"KeyDown", -602}, {"KeyPress", -603},
                                       {"KeyUp", -604}, {"MouseDown", -605}, {"MouseMove", -606}, {"MouseUp", -607},
                                       {"MouseOut", 1}};
    for (const QString &event : events)
        QCOMPARE(Lustrin::memberId(control->metaObject, event), eventIds.value(event));
    for (const QString &property : properties) {
        // A name the class does not declare gives index -1 and an invalid property, which has no
        // notify signal, so a misspelt name fails here as well.
        const QMetaProperty meta = control->metaObject->property(control->metaObject->indexOfProperty(qPrintable(property)));
        QVERIFY2(meta.hasNotifySignal(), qPrintable(property));
    }

    QWidget form;
    // Declared after the form, the instance is destroyed before it. In the other order the form
    // would delete its child and the pointer would delete it again.
    std::unique_ptr<XPControl> instance(control->create(&form));
    // Plain and DefaultCancel controls must accept focus; NoFocus and Container ones must refuse
    // it.
    const bool takesFocus = integration == QLatin1String("Plain") || integration == QLatin1String("DefaultCancel");
    QCOMPARE(instance->focusPolicy() != Qt::NoFocus, takesFocus);
}

void TestLustrin::factoryAndUnloading()
{
    // Holds only while no control is alive, so a control leaked by an earlier test would fail
    // here.
    QVERIFY(Lustrin::canUnloadNow());
    QVERIFY(!Lustrin::createControl(QStringLiteral("Lustrin.XPNothing")));
    // Gathers the library id and the class ids. The final 7 is one library plus six classes, and
    // two equal ids would make the set smaller.
    QSet<QUuid> ids{Lustrin::libraryId()};
    for (const Lustrin::ControlClass &control : Lustrin::controlClasses()) {
        ids.insert(control.classId());
        // Created without a parent, so the test owns it and must delete it; that deletion is what
        // makes unloading possible again.
        XPControl *byProgId = Lustrin::createControl(control.progId());
        QCOMPARE(QString::fromLatin1(byProgId->metaObject()->className()), control.name());
        QVERIFY(!Lustrin::canUnloadNow());
        delete byProgId;
        QVERIFY(Lustrin::canUnloadNow());
    }
    QCOMPARE(ids.size(), 7);
}

void TestLustrin::enumerations_data()
{
    QTest::addColumn<QMetaEnum>("enumeration");
    QTest::addColumn<QStringList>("keys");
    QTest::newRow("typebutton") << QMetaEnum::fromType<XPTitleButtons::typebutton>()
                                << QStringList{"CloseB", "MaxB", "MinB", "RestoreB"};
    QTest::newRow("State_b") << QMetaEnum::fromType<XPCommandButton::State_b>() << QStringList{"Normal_", "Default_"};
    QTest::newRow("State") << QMetaEnum::fromType<XPCheckBox::State>() << QStringList{"Unchecked", "Checked", "Mixed"};
}

void TestLustrin::enumerations()
{
    QFETCH(QMetaEnum, enumeration);
    QFETCH(QStringList, keys);
    QCOMPARE(enumeration.keyCount(), int(keys.size()));
    for (int i = 0; i < keys.size(); ++i) {
        QCOMPARE(QString::fromLatin1(enumeration.key(i)), keys.at(i));
        // Values count up from 0 in key order, without gaps. They are what a property bag stores,
        // so reordering keys would change the meaning of saved forms.
        QCOMPARE(enumeration.value(i), i);
    }
}

void TestLustrin::captionFollowsTheAmbientNameUntilSet()
{
    XPCheckBox box;
    box.setObjectName(QStringLiteral("chkSound"));
    QCOMPARE(box.caption(), QStringLiteral("chkSound"));
    QCOMPARE(box.ambientName(), QStringLiteral("chkSound"));
    box.setCaption(QStringLiteral("声音"));
    // Renaming after setCaption must leave the caption alone; before it, the caption followed the
    // object name.
    box.setObjectName(QStringLiteral("chkOther"));
    QCOMPARE(box.caption(), QStringLiteral("声音"));

    QWidget form;
    QFont large = form.font();
    large.setPixelSize(20);
    // The form gets its font before the button is made, so the button must pick it up from its
    // parent at creation.
    form.setFont(large);
    XPCommandButton button(&form);
    QCOMPARE(button.ambientFont(), large);
    QCOMPARE(button.font(), large);
}

void TestLustrin::colours_data()
{
    QTest::addColumn<uint>("ole");
    QTest::addColumn<QColor>("colour");
    // Read while the application is running, so the expected system colours follow whatever
    // palette the platform supplies.
    const QPalette palette = QApplication::palette();
    // Red sits in the low byte, then green, then blue, the reverse of Qt's order. 0x0000FFFF
    // therefore has full red and full green, which is yellow.
    QTest::newRow("red in the low byte") << 0x000000FFu << QColor(255, 0, 0);
    QTest::newRow("yellow") << 0x0000FFFFu << QColor(255, 255, 0);
    QTest::newRow("disabled caption") << Lustrin::DisabledCaption << QColor(161, 161, 146);
    // With the top bit set, the low part is the index of a system colour, and the result comes
    // from the palette.
    QTest::newRow("button face") << 0x8000000Fu << palette.color(QPalette::Button);
    QTest::newRow("window background") << 0x80000005u << palette.color(QPalette::Base);
    QTest::newRow("window text") << 0x80000008u << palette.color(QPalette::Text);
}

void TestLustrin::colours()
{
    QFETCH(uint, ole);
    QFETCH(QColor, colour);
    QCOMPARE(Lustrin::toQColor(ole), colour);
}

QTEST_MAIN(TestLustrin)
#include "tst_lustrin.moc"
