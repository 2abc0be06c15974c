/*
 * Checks the message box's arithmetic without creating a widget. A flags value is first turned
 * into options (buttons, default and cancel button, icon, title colour, alignment); those options,
 * with the text's size and whether the title has a help button, then give the positions. The two
 * tables cover these steps one after the other, so a failure in the second alone points at the
 * geometry. The blue of the title bar's gradient is checked separately.
 */
#include "dialogs/messageboxlayout.h"

#include <QTest>

using msgbox::Alignment;
using msgbox::Button;
using msgbox::Icon;
using Buttons = QList<Button>;

// Lets QTest keep these types in its data columns. The list of buttons needs no line of its own,
// as Qt handles a QList of a declared type.
Q_DECLARE_METATYPE(Button)
Q_DECLARE_METATYPE(Icon)
Q_DECLARE_METATYPE(Alignment)
Q_DECLARE_METATYPE(std::optional<Button>)

// What a flags value shows, and where everything of the box goes (all in twips).
class TestMessageBoxLayout : public QObject
{
    Q_OBJECT
private slots:
    void options_data();
    void options();
    void layout_data();
    void layout();
    void gradient();
};

// Where flags contradict each other, one of them wins, and these rows pin down which. Title
// colours have red in the lowest byte: 0x0000FF is red and 0x00FFFF yellow. The title's close
// button is enabled when the set is OK, with or without Help, or contains Cancel; Yes/No and
// Abort/Retry/Ignore disable it.
void TestMessageBoxLayout::options_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<Buttons>("buttons");
    QTest::addColumn<Button>("defaultButton");
    QTest::addColumn<std::optional<Button>>("cancelButton");
    QTest::addColumn<bool>("closeEnabled");
    QTest::addColumn<Icon>("icon");
    QTest::addColumn<unsigned>("titleColour");
    QTest::addColumn<Alignment>("alignment");
    const std::optional<Button> none;
    const std::optional<Button> ok = Button::OK;
    const Buttons okOnly{Button::OK};
    // A bit that selects no set leaves OK alone, which is default and cancel button at once.
    QTest::newRow("4 acts as 0") << 4 << okOnly << Button::OK << ok << true << Icon::None << 0xFFFFFFu << Alignment::Left;
    QTest::newRow("yes no") << 0x10 << Buttons{Button::Yes, Button::No} << Button::Yes << none << false << Icon::None
                            << 0xFFFFFFu << Alignment::Left;
    QTest::newRow("ok cancel, second") << 0x202 << Buttons{Button::OK, Button::Cancel} << Button::Cancel << none << true
                                       << Icon::None << 0xFFFFFFu << Alignment::Left;
    // 0x21 is 0x20 (Yes/No/Cancel) with 0x01 (Abort/Retry/Ignore); only one set is shown, never a
    // mixture.
    QTest::newRow("abort set wins") << 0x21 << Buttons{Button::Abort, Button::Retry, Button::Ignore} << Button::Abort
                                    << none << false << Icon::None << 0xFFFFFFu << Alignment::Left;
    QTest::newRow("retry cancel") << 0x08 << Buttons{Button::Retry, Button::Cancel} << Button::Retry << none << true
                                  << Icon::None << 0xFFFFFFu << Alignment::Left;
    // 0x200 makes the second button the default and 0x40 adds Help after the set, so Help does not
    // disturb the count: the second is still Retry.
    QTest::newRow("abort set with help, second") << 0x241 << Buttons{Button::Abort, Button::Retry, Button::Ignore, Button::Help}
                                                 << Button::Retry << none << false << Icon::None << 0xFFFFFFu << Alignment::Left;
    QTest::newRow("yes no cancel, fourth is help") << 0x860 << Buttons{Button::Yes, Button::No, Button::Cancel, Button::Help}
                                                   << Button::Help << none << true << Icon::None << 0xFFFFFFu << Alignment::Left;
    // Help counts as a position too: behind two buttons it is the third, and 0x400 selects it.
    QTest::newRow("ok cancel help, third is help") << 0x442 << Buttons{Button::OK, Button::Cancel, Button::Help}
                                                   << Button::Help << none << true << Icon::None << 0xFFFFFFu << Alignment::Left;
    // The third position does not exist here, so the default goes back to the first button.
    QTest::newRow("ok cancel, third without help") << 0x402 << Buttons{Button::OK, Button::Cancel} << Button::OK << none
                                                   << true << Icon::None << 0xFFFFFFu << Alignment::Left;
    // Same fallback with 0x800: two buttons have no fourth, and the default is the first, not the
    // last one present.
    QTest::newRow("ok help, fourth") << 0x840 << Buttons{Button::OK, Button::Help} << Button::OK << ok << true
                                     << Icon::None << 0xFFFFFFu << Alignment::Left;
    // 0x312 holds two conflicts: 0x100 (first) beats 0x200 (second), and 0x02 (OK/Cancel) beats
    // 0x10 (Yes/No).
    QTest::newRow("first default bit wins") << 0x312 << Buttons{Button::OK, Button::Cancel} << Button::OK << none
                                            << true << Icon::None << 0xFFFFFFu << Alignment::Left;
    QTest::newRow("critical") << 0x1000 << okOnly << Button::OK << ok << true << Icon::Critical << 0x0000FFu << Alignment::Left;
    QTest::newRow("exclamation") << 0x2000 << okOnly << Button::OK << ok << true << Icon::Exclamation << 0x00FFFFu
                                 << Alignment::Left;
    QTest::newRow("exclamation before information") << 0x6000 << okOnly << Button::OK << ok << true << Icon::Exclamation
                                                    << 0x00FFFFu << Alignment::Left;
    QTest::newRow("information") << 0x4000 << okOnly << Button::OK << ok << true << Icon::Information << 0xFFFFFFu
                                 << Alignment::Left;
    QTest::newRow("question") << 0x8000 << okOnly << Button::OK << ok << true << Icon::Question << 0xFFFFFFu << Alignment::Left;
    // Right alignment needs the whole value to be 0x10000. The next row adds 0x10 and falls back
    // to the left, yet keeps the question icon.
    QTest::newRow("exactly 0x10000") << 0x10000 << okOnly << Button::OK << ok << true << Icon::Question << 0xFFFFFFu
                                     << Alignment::Right;
    QTest::newRow("0x10000 with more") << 0x10010 << Buttons{Button::Yes, Button::No} << Button::Yes << none << false
                                       << Icon::Question << 0xFFFFFFu << Alignment::Left;
    // 0x80 makes Cancel the cancel button. The next row sets it for Yes/No, where there is none to
    // take, and it has no effect.
    QTest::newRow("yes no cancel, Esc cancels") << 0xA0 << Buttons{Button::Yes, Button::No, Button::Cancel} << Button::Yes
                                                << std::optional<Button>(Button::Cancel) << true << Icon::None << 0xFFFFFFu
                                                << Alignment::Left;
    QTest::newRow("Esc cancels only where there is 取消") << 0x90 << Buttons{Button::Yes, Button::No} << Button::Yes
                                                         << none << false << Icon::None << 0xFFFFFFu << Alignment::Left;
    // Unlike right alignment, 0x20000 works together with other flags, here 0x4000 for the icon.
    QTest::newRow("centred") << 0x24000 << okOnly << Button::OK << ok << true << Icon::Information << 0xFFFFFFu
                             << Alignment::Centre;
}

void TestMessageBoxLayout::options()
{
    QFETCH(int, flags);
    const msgbox::Options options = msgbox::optionsFor(messagebox::Flags::fromInt(flags));
    QTEST(options.buttons, "buttons");
    QTEST(options.defaultButton, "defaultButton");
    QTEST(options.cancelButton, "cancelButton");
    QTEST(options.titleCloseEnabled, "closeEnabled");
    QTEST(options.icon, "icon");
    QTEST(options.titleColour, "titleColour");
    QTEST(options.alignment, "alignment");
}

// Text starts 200 from the left and 530 from the top, and the buttons come 200 below it: 530 + 180
// + 200 = 910. The box is as wide as the text plus 600, but at least 3000 for one or two buttons
// and 5100 for four.
void TestMessageBoxLayout::layout_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<double>("textWidth");
    QTest::addColumn<bool>("titleHelp");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<QList<double>>("buttonLefts");
    QTest::addColumn<double>("buttonTop");
    QTest::addColumn<QPointF>("message");
    QTest::addColumn<double>("closeLeft");
    // The text is 180 twips high in every row.
    QTest::newRow("short OK") << 0 << 600.0 << false << 3000.0 << 1470.0 << QList<double>{950} << 910.0
                              << QPointF(200, 530) << 2655.0;
    // The icon takes 480 and the text moves right of it, to 200 + 480 + 200 = 880. Being higher
    // than the text, the icon sets the button row, 530 + 480 + 200 = 1210, and the text is centred
    // on it: 530 + (480 - 180) / 2 = 680.
    QTest::newRow("information icon") << 0x4000 << 600.0 << false << 3000.0 << 1770.0 << QList<double>{950} << 1210.0
                                      << QPointF(880, 680) << 2655.0;
    QTest::newRow("exclamation icon") << 0x2000 << 600.0 << false << 3000.0 << 1530.0 << QList<double>{950} << 970.0
                                      << QPointF(640, 560) << 2655.0;
    // 5000 + 600 = 5600 exceeds the minimum. Buttons are 1200 apart, but the row is centred as if
    // n of them took 1150 * n - 50: (5600 - 2250) / 2 = 1675.
    QTest::newRow("long yes no") << 0x10 << 5000.0 << false << 5600.0 << 1470.0 << QList<double>{1675, 2875} << 910.0
                                 << QPointF(200, 530) << 5255.0;
    // 0x62 gives three buttons, not four: OK/Cancel wins over Yes/No/Cancel, and Help is added.
    // With the help flag the close button stands 365 from the right edge, otherwise 345.
    QTest::newRow("three with title help") << 0x62 << 600.0 << true << 3900.0 << 1470.0 << QList<double>{250, 1450, 2650}
                                           << 910.0 << QPointF(200, 530) << 3535.0;
    QTest::newRow("four, widened") << 0x41 << 600.0 << false << 5100.0 << 1470.0
                                   << QList<double>{275, 1475, 2675, 3875} << 910.0 << QPointF(200, 530) << 4735.0;
    QTest::newRow("yes no cancel help, short") << 0x60 << 3000.0 << false << 5100.0 << 1470.0
                                               << QList<double>{275, 1475, 2675, 3875} << 910.0 << QPointF(200, 530) << 4735.0;
    // 4600 + 600 = 5200 just passes the 5100 that four buttons need, while the row above, with
    // 3600, stays at that minimum.
    QTest::newRow("yes no cancel help, long") << 0x60 << 4600.0 << false << 5200.0 << 1470.0
                                              << QList<double>{325, 1525, 2725, 3925} << 910.0 << QPointF(200, 530) << 4835.0;
}

void TestMessageBoxLayout::layout()
{
    QFETCH(int, flags);
    QFETCH(double, textWidth);
    QFETCH(bool, titleHelp);
    // Goes through optionsFor rather than building options by hand, so a change in how flags are
    // read can fail these rows as well.
    const msgbox::Layout layout = msgbox::layoutFor(msgbox::optionsFor(messagebox::Flags::fromInt(flags)), textWidth, 180, titleHelp);
    QTEST(layout.width, "width");
    QTEST(layout.height, "height");
    QTEST(layout.buttonLefts, "buttonLefts");
    QTEST(layout.buttonTop, "buttonTop");
    QTEST(QPointF(layout.messageLeft, layout.messageTop), "message");
    QTEST(layout.titleCloseLeft, "closeLeft");
    // Holds for each row whatever the text or icon: the box ends 560 below the top of its buttons.
    QCOMPARE(layout.height, layout.buttonTop + 560);
    QCOMPARE(layout.titleButtonTop, 5.0);
}

void TestMessageBoxLayout::gradient()
{
    // Blue falls in a straight line from 255 to 51, so halfway it is 255 - 204 / 2 = 153.
    QCOMPARE(msgbox::gradientBlue(0, 3000), 255);
    QCOMPARE(msgbox::gradientBlue(3000, 3000), 51);
    QCOMPARE(msgbox::gradientBlue(1500, 3000), 153);
    // 255 - 0.068 * 1875 = 127.5 rounds to the even neighbour.
    QCOMPARE(msgbox::gradientBlue(1875, 3000), 128);
    QCOMPARE(msgbox::gradientBlue(625, 1000), 128); // 127.5 again, from another width
}

QTEST_APPLESS_MAIN(TestMessageBoxLayout)
#include "tst_messageboxlayout.moc"
