/*
 * Drives the message box through its real widgets, comparing geometry, captions and result codes
 * with fixed numbers. Most tests prepare a box from a flags integer, show it without blocking and
 * then click or type, so the answer can be read from resultCode() afterwards, where 0 means
 * unanswered. The last test instead calls the blocking functions and answers from a queued timer.
 * Tables ending in _data feed the test of the same name, once per row. The help handler and
 * program help file are shared by the whole program, so the help test restores the handler.
 */
#include "controls/xpcommandbutton.h"
#include "controls/xptitlebuttons.h"
#include "controls/xptitlehelpbutton.h"
#include "dialogs/messagebox.h"
#include "dialogs/messageboxwindow.h"
#include "dialogs/titlebar.h"
#include "ui_messagebox.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>

// The box as the user sees it: built from its form, shown, answered with clicks and keys.
class BoxFixture
{
public:
    // The defaults give a short text with no title and no help, so a test names only what it
    // varies. Flags go through fromInt, which lets the tables hold plain integers.
    explicit BoxFixture(int flags, const QString &text = "短消息", const QString &title = QString(),
                        const QString &helpFile = QString(), int helpContext = 0)
    {
        // The box is prepared before it is shown, since the flags decide which buttons are visible
        // and where they stand.
        box.prepare({text, messagebox::Flags::fromInt(flags), title, helpFile, helpContext});
        box.show();
        // Key tests need an active window. This only asks for activation, so those tests still
        // wait with qWaitForWindowActive before typing.
        QApplication::setActiveWindow(&box);
    }

    // Looks up by object name at any depth and gives null for an unknown name. Callers use the
    // result unchecked, so renaming a widget in the form means changing the strings here too.
    QWidget *child(const char *name) const { return box.findChild<QWidget *>(name); }

    // Held by value, so the box goes when the fixture leaves its scope. Tests that need several
    // boxes put each fixture in its own block.
    MessageBox box;
};

class TestMessageBox : public QObject
{
    Q_OBJECT
private slots:
    void builtFromItsForm();
    void layoutOnScreen_data();
    void layoutOnScreen();
    void results_data();
    void results();
    void keysAndTitleClose_data();
    void keysAndTitleClose();
    void captionedButtons();
    void helpKeepsTheBoxOpen();
    void titleAndGradient();
    void draggingTheTitleMovesTheBox();
    void showMessageBoxIsModal();
};

// Checks the box as constructed, before prepare() applies any flags, so these are the form's own
// values.
void TestMessageBox::builtFromItsForm()
{
    MessageBox box;
    // Eight are OK, Cancel, Yes, No, Abort, Retry, Ignore and Help. All exist in every box; the
    // flags only choose which are visible.
    QCOMPARE(box.findChildren<XPCommandButton *>().size(), 8);
    QCOMPARE(box.findChildren<XPTitleButtons *>().size(), 1);
    QCOMPARE(box.findChildren<XPTitleHelpButton *>().size(), 1);
    const Ui::MessageBox &form = box.form();
    QCOMPARE(form.cmdOK->caption(), QString("确定(&0)"));
    QCOMPARE(form.cmdHelp->caption(), QString("帮助(&H)"));
    QCOMPARE(form.cmdYes->font().family(), QString("宋体"));
    QCOMPARE(form.cmdYes->font().pointSize(), 9);
    QCOMPARE(form.cmdOK->size(), QSize(73, 24));
    QCOMPARE(form.TitleCaption->text(), QString("标题"));
    QCOMPARE(form.Message->text(), QString("揭示文本"));
    QCOMPARE(form.Information->pixmap().size(), QSize(32, 32));
    QCOMPARE(form.Critical->pixmap().size(), QSize(16, 16));
    QCOMPARE(box.palette().color(QPalette::Window), QColor(0xE0, 0xE0, 0xE0));
}

// The title's close button is enabled in the rows that have an OK or a Cancel button, and disabled
// for plain Yes and No (0x10).
void TestMessageBox::layoutOnScreen_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<QStringList>("shown");   // push buttons in the row, left to right
    QTest::addColumn<QString>("defaultName");
    QTest::addColumn<QString>("cancelName");  // empty: none
    QTest::addColumn<bool>("closeEnabled");
    QTest::addColumn<int>("firstLeft");       // pixels
    QTest::addColumn<QPoint>("message");
    QTest::newRow("0") << 0 << QStringList{"cmdOK"} << "cmdOK" << "cmdOK" << true << 63 << QPoint(13, 35);
    QTest::newRow("0x10") << 0x10 << QStringList{"cmdYes", "cmdNo"} << "cmdYes" << "" << false << 25 << QPoint(13, 35);
    QTest::newRow("0x202") << 0x202 << QStringList{"cmdOK", "cmdCancel"} << "cmdCancel" << "" << true << 25
                           << QPoint(13, 35);
    // With an icon the text starts at 59, which is the icon's left edge 13 plus its width 32 plus
    // a gap of 14. The y of 0 is a filler: the test checks the vertical centre instead.
    QTest::newRow("0x4000") << 0x4000 << QStringList{"cmdOK"} << "cmdOK" << "cmdOK" << true << 63 << QPoint(59, 0);
    QTest::newRow("0x60") << 0x60 << QStringList{"cmdYes", "cmdNo", "cmdCancel", "cmdHelp"} << "cmdYes" << "" << true
                          << 18 << QPoint(13, 35);
}

void TestMessageBox::layoutOnScreen()
{
    QFETCH(int, flags);
    QFETCH(QStringList, shown);
    QFETCH(QString, defaultName);
    QFETCH(QString, cancelName);
    QFETCH(int, firstLeft);
    BoxFixture f(flags);
    // Three buttons or fewer share the narrow box; only a row of four widens it. At 15 twips to
    // the pixel, 5100 gives 340 and 3000 gives 200.
    const int rowWidth = shown.size() == 4 ? 340 : 200; // 5100 or 3000 twips
    QCOMPARE(f.box.width(), rowWidth);
    // The 37 is the button's height of 24 plus 13 pixels below it, so the height follows the row
    // wherever the text pushes it.
    QCOMPARE(f.box.height(), f.child("cmdOK")->y() + 37);
    QCOMPARE(f.child("TitleBar")->geometry(), QRect(0, 0, rowWidth, 22));
    QFETCH(QPoint, message);
    const QRect text = f.child("Message")->geometry();
    QCOMPARE(text.x(), message.x());
    // Goes through all the buttons, not just the expected ones, so a button that should be hidden
    // but shows up fails as well.
    for (auto *button : f.box.findChildren<XPCommandButton *>()) {
        // indexOf gives -1 for a button that isn't in the row, which serves below as "must be
        // hidden".
        const int place = int(shown.indexOf(button->objectName()));
        QCOMPARE(button->isVisible(), place >= 0);
        if (place < 0)
            continue;
        // Buttons are 73 wide at a step of 80, leaving gaps of 7. For 0x60 the lefts are 18, 98,
        // 178 and 258, and the last button ends at 331 of 340.
        QCOMPARE(button->x(), firstLeft + 80 * place);
        QCOMPARE(button->isDefault(), button->objectName() == defaultName);
        QCOMPARE(button->isCancel(), button->objectName() == cancelName);
    }
    // QTEST compares with the named column of the current row directly, so closeEnabled needs no
    // QFETCH.
    QTEST(f.child("cmdTitleClose")->isEnabled(), "closeEnabled");
    // QRect::right() is left + width - 1, hence the + 1 to get the true edge. The margin is 3
    // pixels with the help flag 0x40 and 2 without: 337 of 340 for 0x60, 198 of 200 for 0.
    QCOMPARE(f.child("cmdTitleClose")->geometry().right() + 1, rowWidth - (flags & 0x40 ? 3 : 2));
    const bool icon = flags & 0x4000;
    QCOMPARE(f.child("MIcon")->isVisible(), icon);
    if (icon) {
        // The text is centred on the icon, which is higher than it.
        QCOMPARE(f.child("MIcon")->geometry(), QRect(13, 35, 32, 32));
        // Centres are whole pixels, so an odd and an even height can differ by one when centred on
        // each other.
        QVERIFY(qAbs(text.center().y() - f.child("MIcon")->geometry().center().y()) <= 1);
    } else {
        QCOMPARE(text.y(), message.y());
    }
}

// Each button has a result bit of its own, independent of the flags: Retry gives 32 both in the
// row of 0x01 and in that of 0x08.
void TestMessageBox::results_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("result");
    QTest::newRow("abort") << 0x01 << "cmdAbort" << 1;
    QTest::newRow("retry") << 0x01 << "cmdRetry" << 32;
    QTest::newRow("ignore") << 0x01 << "cmdIgnore" << 4;
    QTest::newRow("ok") << 0x02 << "cmdOK" << 16;
    QTest::newRow("cancel") << 0x02 << "cmdCancel" << 2;
    QTest::newRow("yes") << 0x20 << "cmdYes" << 64;
    QTest::newRow("no") << 0x20 << "cmdNo" << 8;
    QTest::newRow("retry of retry cancel") << 0x08 << "cmdRetry" << 32;
}

void TestMessageBox::results()
{
    QFETCH(QString, button);
    QFETCH(int, flags);
    BoxFixture f(flags);
    // (36, 12) is the middle of a 73 by 24 button.
    QTest::mouseClick(f.child(qPrintable(button)), Qt::LeftButton, {}, QPoint(36, 12));
    QTEST(f.box.resultCode(), "result");
    QVERIFY(!f.box.isVisible());
}

// Enter gives the default button's code, Esc the cancel button's. The title's close button gives
// 16 or 2 where the row has OK or Cancel, and nothing otherwise.
void TestMessageBox::keysAndTitleClose_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<int>("enter");
    QTest::addColumn<int>("escape");     // 0: the box stays open
    QTest::addColumn<int>("titleClose"); // 0: the box stays open
    QTest::newRow("ok") << 0 << 16 << 16 << 16;
    QTest::newRow("yes no") << 0x10 << 64 << 0 << 0;
    // 0x200 on top of 0x02 makes Cancel the default, so Enter gives 2. Being the default doesn't
    // make it the Esc button, so Esc does nothing.
    QTest::newRow("ok cancel, cancel default") << 0x202 << 2 << 0 << 2;
    QTest::newRow("yes no cancel") << 0x20 << 64 << 0 << 2;
    // 0xA0 is 0x20 with 0x80 added, and 0x80 is what lets Esc answer 2; the row above lacks it and
    // stays open.
    QTest::newRow("yes no cancel, Esc cancels") << 0xA0 << 64 << 2 << 2;
    QTest::newRow("abort retry ignore") << 0x01 << 1 << 0 << 0;
}

// An answer hides the box and sets its code, so each of the three ways to answer gets a fresh one.
void TestMessageBox::keysAndTitleClose()
{
    QFETCH(int, flags);
    QFETCH(int, enter);
    QFETCH(int, escape);
    QFETCH(int, titleClose);
    {
        BoxFixture f(flags);
        QVERIFY(QTest::qWaitForWindowActive(&f.box));
        QTest::keyClick(&f.box, Qt::Key_Return);
        QCOMPARE(f.box.resultCode(), enter);
    }
    {
        BoxFixture f(flags);
        QVERIFY(QTest::qWaitForWindowActive(&f.box));
        QTest::keyClick(&f.box, Qt::Key_Escape);
        QCOMPARE(f.box.resultCode(), escape);
        QCOMPARE(f.box.isVisible(), escape == 0);
    }
    {
        BoxFixture f(flags);
        QTest::mouseClick(f.child("cmdTitleClose"), Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(f.box.resultCode(), titleClose);
        QCOMPARE(f.box.isVisible(), titleClose == 0);
    }
}

// A question whose buttons are named for their actions: the row's buttons take the captions in
// order, Help keeps its own, each caption fits its button, and the answers are the row's codes.
void TestMessageBox::captionedButtons()
{
    const QStringList captions{"请出(&K)", "请出并禁止", "取消(&C)"};
    const QList<QPair<const char *, int>> row{{"cmdYes", 64}, {"cmdNo", 8}, {"cmdCancel", 2}};
    // One box per answer, because a click closes it. The inner loop checks all the captions before
    // the click.
    for (qsizetype i = 0; i < row.size(); ++i) {
        MessageBox box;
        box.prepare({"要将 Bob 请出会议吗?", messagebox::Flags::fromInt(0x20 | 0x40 | 0x80), QString(), QString(), 0,
                     captions});
        box.show();
        for (qsizetype k = 0; k < row.size(); ++k) {
            auto *button = box.findChild<XPCommandButton *>(row.at(k).first);
            QCOMPARE(button->caption(), captions.at(k));
            QString shown = captions.at(k);
            // The ampersand marks the shortcut letter and isn't drawn, so it must not count
            // towards the width.
            shown.remove(QLatin1Char('&'));
            QVERIFY2(QFontMetrics(button->font()).horizontalAdvance(shown) < button->width(), qPrintable(shown));
        }
        QCOMPARE(box.findChild<XPCommandButton *>("cmdHelp")->caption(), QStringLiteral("帮助(&H)"));
        QTest::mouseClick(box.findChild<QWidget *>(row.at(i).first), Qt::LeftButton, {}, QPoint(36, 12));
        QCOMPARE(box.resultCode(), row.at(i).second);
    }
    // Esc presses the cancel button, whatever it is captioned.
    MessageBox box;
    box.prepare({"要将 Bob 请出会议吗?", messagebox::Flags::fromInt(0x20 | 0x80), QString(), QString(), 0, captions});
    box.show();
    QApplication::setActiveWindow(&box);
    QVERIFY(QTest::qWaitForWindowActive(&box));
    QTest::keyClick(&box, Qt::Key_Escape);
    QCOMPARE(box.resultCode(), 2);
}

void TestMessageBox::helpKeepsTheBoxOpen()
{
    QList<QPair<QString, int>> topics;
    // The handler is global and holds a reference to the local list, so it must be replaced before
    // this function ends.
    setHelpHandler([&topics](const QString &file, int context) { topics.append({file, context}); });
    {
        BoxFixture f(0x40);
        QVERIFY(f.child("cmdHelp")->isVisible());
        QVERIFY(!f.child("cmdTitleHelp")->isVisible());
        QTest::mouseClick(f.child("cmdHelp"), Qt::LeftButton, {}, QPoint(36, 12));
        QVERIFY(f.box.isVisible());
        QCOMPARE(f.box.resultCode(), 0);
    }
    {
        BoxFixture f(0x40, "短消息", QString(), "/usr/share/doc/orbisk/help.txt", 7);
        QVERIFY(f.child("cmdTitleHelp")->isVisible());
        // Preparing a box with the help flag and a file also sets the program's help file.
        QCOMPARE(programHelpFile(), QString("/usr/share/doc/orbisk/help.txt"));
        QVERIFY(QTest::qWaitForWindowActive(&f.box));
        QTest::keyClick(&f.box, Qt::Key_F1);
        QVERIFY(f.box.isVisible());
        // Without the help flag the help file is forgotten again.
        BoxFixture plain(0);
        QCOMPARE(programHelpFile(), QString());
    }
    // Cleared before the comparison, which returns at once if it fails.
    setHelpHandler({});
    // Exactly two requests: the Help click without a file, then F1 with file and context 7.
    QCOMPARE(topics, (QList<QPair<QString, int>>{{"", 0}, {"/usr/share/doc/orbisk/help.txt", 7}}));
}

void TestMessageBox::titleAndGradient()
{
    // No title is given, so the default one must appear. The tags in the text must stay visible as
    // typed.
    BoxFixture f(0x1000, "<b>not bold</b>");
    auto *caption = qobject_cast<QLabel *>(f.child("TitleCaption"));
    QCOMPARE(caption->text(), QString("Sorvane"));
    QCOMPARE(f.box.windowTitle(), QString("Sorvane"));
    QCOMPARE(BoxFixture(0, "短消息", "端口设置").box.windowTitle(), QString("端口设置"));
    QCOMPARE(caption->pos(), QPoint(3, 5));
    QCOMPARE(qobject_cast<QLabel *>(f.child("Message"))->textFormat(), Qt::PlainText);
    QVERIFY(caption->styleSheet().contains("#ff0000"));
    const QImage bar = static_cast<GradientTitleBar *>(f.child("TitleBar"))->picture().toImage();
    // Blue falls from 253 at the left to 52 at the right, so the middle is about (253 + 52) / 2,
    // or 152. Sampling one pixel in from the ends avoids the border columns.
    QCOMPARE(bar.pixelColor(1, 10), QColor(0, 0, 253));
    QCOMPARE(bar.pixelColor(bar.width() - 2, 10).blue(), 52);
    QCOMPARE(bar.pixelColor(bar.width() / 2, 10).blue(), 152);
}

void TestMessageBox::draggingTheTitleMovesTheBox()
{
    BoxFixture f(0);
    QWidget *bar = f.child("TitleBar");
    const QPoint before = f.box.pos();
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(30, 10));
    // A move has no button of its own, hence NoButton, but the left button must be among those
    // held for it to count as a drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(70, 30), bar->mapToGlobal(QPointF(70, 30)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(bar, &move);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(70, 30));
    // From (30, 10) to (70, 30) is 40 right and 20 down. The release must not move the box
    // further.
    QCOMPARE(f.box.pos(), before + QPoint(40, 20));
}

void TestMessageBox::showMessageBoxIsModal()
{
    // ShowMessageBox returns only after an answer, so the answer is queued first and runs inside
    // the box's own event loop.
    QTimer::singleShot(0, [] {
        auto *box = qobject_cast<MessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        QVERIFY(box->isModal());
        QVERIFY(QTest::qWaitForWindowActive(box));
        QTest::keyClick(box, Qt::Key_Return);
    });
    // Enter takes the default button Yes, whose code is 64.
    QCOMPARE(int(ShowMessageBox("要保存会议记录吗?", messagebox::FlagYesNo)), 64);
    QTimer::singleShot(0, [] {
        auto *box = qobject_cast<MessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        QTest::mouseClick(box->findChild<QWidget *>("cmdNo"), Qt::LeftButton, {}, QPoint(36, 12));
    });
    // Conf turns the answer into a bool, and No must give false.
    QVERIFY(!Conf(programMessageBox(), "要保存会议记录吗?"));
}

QTEST_MAIN(TestMessageBox)
#include "tst_messagebox.moc"
