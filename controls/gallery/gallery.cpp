/*
 * Builds a window that shows the library's controls in their various states, with the embedded
 * pictures below them. The constructor stacks headings and rows in one column; each row function
 * returns a new widget without a parent, which the column's layout then gives to the window. The
 * controls are set up once and no signals are connected here, so what the window shows follows
 * from the controls' own behaviour.
 */
#include "controls/gallery/gallery.h"

#include "controls/olecolor.h"
#include "controls/xpcheckbox.h"
#include "controls/xpcommandbutton.h"
#include "controls/xpframe.h"
#include "controls/xpoptionbutton.h"
#include "controls/xptitlebuttons.h"
#include "controls/xptitlehelpbutton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// The label's font is copied, changed and set again, because QWidget::font() gives no way to
// change it in place.
QLabel *heading(const QString &text)
{
    auto *label = new QLabel(text);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

// Scaling uses Qt's default fast transformation, which repeats pixels instead of blending them, so
// single artwork pixels stay visible. If the resource is not found the label stays blank, and its
// tool tip still names the path.
QLabel *picture(const QString &resource, int zoom)
{
    const QPixmap pixmap(resource);
    auto *label = new QLabel;
    label->setPixmap(pixmap.scaled(pixmap.size() * zoom));
    label->setToolTip(resource);
    return label;
}

// The parent is passed at construction, but the caller still has to add the button to a layout.
XPCommandButton *button(const QString &caption, QWidget *parent)
{
    auto *cmd = new XPCommandButton(parent);
    cmd->setCaption(caption);
    return cmd;
}

} // namespace

Gallery::Gallery(QWidget *parent)
    : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Lustrin"));
    auto *column = new QVBoxLayout(this);
    column->addWidget(heading(QStringLiteral("XPCommandButton: normal, State Default_, disabled, default role (Enter), cancel role (Esc)")));
    column->addWidget(buttonsRow());
    column->addWidget(heading(QStringLiteral("XPTitleButtons (close, maximise, minimise, restore; enabled, disabled) and XPTitleHelpButton")));
    column->addWidget(captionButtonsRow());
    column->addWidget(heading(QStringLiteral("XPCheckBox: unchecked, checked, mixed; enabled and disabled")));
    column->addWidget(checkBoxesRow());
    column->addWidget(heading(QStringLiteral("XPFrame and XPOptionButton: one group across both frames; a disabled frame; a new frame")));
    column->addWidget(framesRow());
    column->addWidget(heading(QStringLiteral("Artwork: every cell, twice its size")));
    column->addWidget(artworkRow());
    // The stretch takes the spare height, so the rows stay together at the top when the window
    // grows.
    column->addStretch();
}

QWidget *Gallery::buttonsRow()
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->addWidget(button(QStringLiteral("确定(&O)"), row));
    XPCommandButton *marked = button(QStringLiteral("默认"), row);
    // State and role are separate settings: this button is only given the Default_ state, while
    // the one captioned 是 further down also gets setDefault(true).
    marked->setState(XPCommandButton::Default_);
    layout->addWidget(marked);
    XPCommandButton *off = button(QStringLiteral("禁用"), row);
    off->setEnabledProperty(false);
    layout->addWidget(off);
    XPCommandButton *enter = button(QStringLiteral("是(&Y)"), row);
    enter->setState(XPCommandButton::Default_);
    enter->setDefault(true);
    layout->addWidget(enter);
    XPCommandButton *escape = button(QStringLiteral("取消"), row);
    escape->setCancel(true);
    layout->addWidget(escape);
    XPCommandButton *wide = button(QStringLiteral("A wider push button"), row);
    wide->resize(160, 30);
    // The fixed size keeps the row's layout from changing the width and height given to this
    // button.
    wide->setFixedSize(160, 30);
    layout->addWidget(wide);
    layout->addStretch();
    return row;
}

QWidget *Gallery::captionButtonsRow()
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    for (bool enabled : {true, false}) {
        // The enum is walked as an int and cast back, which relies on its values running without
        // gaps from CloseB to RestoreB.
        for (int value = XPTitleButtons::CloseB; value <= XPTitleButtons::RestoreB; ++value) {
            auto *title = new XPTitleButtons(row);
            title->setValue(XPTitleButtons::typebutton(value));
            title->setEnabledProperty(enabled);
            layout->addWidget(title);
        }
        // Added after each group of four, so a gap separates the enabled buttons from the disabled
        // ones and those from the help button.
        layout->addSpacing(16);
    }
    layout->addWidget(new XPTitleHelpButton(row));
    layout->addStretch();
    return row;
}

QWidget *Gallery::checkBoxesRow()
{
    const QString captions[] = {QStringLiteral("未选"), QStringLiteral("选中"), QStringLiteral("部分")};
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    for (bool enabled : {true, false}) {
        for (int value = XPCheckBox::Unchecked; value <= XPCheckBox::Mixed; ++value) {
            auto *check = new XPCheckBox(row);
            // The state's value is also the index into the captions, so Unchecked to Mixed must be
            // 0 to 2, in the order of the array.
            check->setCaption(captions[value] + (enabled ? QString() : QStringLiteral(" (禁用)")));
            check->setValue(XPCheckBox::State(value));
            check->setEnabledProperty(enabled);
            layout->addWidget(check);
        }
    }
    layout->addStretch();
    return row;
}

// Shows two enabled frames with options in them, then a disabled frame, then one set up through
// initProperties(). The options are placed by hand, since the frames get no layout here.
QWidget *Gallery::framesRow()
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    const QString groups[] = {QStringLiteral("第一组"), QStringLiteral("第二组")};
    for (int g = 0; g < 2; ++g) {
        auto *frame = new XPFrame(row);
        frame->setCaption(groups[g]);
        frame->setBackColor(Lustrin::ButtonFace);
        frame->setFixedSize(150, 84);
        for (int i = 0; i < 2; ++i) {
            auto *option = new XPOptionButton(frame);
            // Numbers run on across the frames: the second frame's first option has g = 1 and i =
            // 0, which gives 3.
            option->setCaption(QStringLiteral("选项 %1").arg(2 * g + i + 1));
            // The options' tops are at 22 and 48 and each is 20 high, so the lower one ends at 68,
            // within the frame's height of 84.
            option->setGeometry(12, 22 + 26 * i, 120, 20);
            // Only the very first option is set to true. As the heading says, the two frames form
            // one group, so one checked option serves both.
            option->setValue(g == 0 && i == 0);
        }
        layout->addWidget(frame);
    }
    auto *disabled = new XPFrame(row);
    disabled->setCaption(QStringLiteral("禁用的框架"));
    disabled->setBackColor(Lustrin::ButtonFace);
    disabled->setEnabled(false);
    disabled->setFixedSize(150, 84);
    for (int i = 0; i < 2; ++i) {
        auto *option = new XPOptionButton(disabled);
        option->setCaption(i == 0 ? QStringLiteral("禁用, 选中") : QStringLiteral("禁用"));
        option->setGeometry(12, 22 + 26 * i, 120, 20);
        option->setValue(i == 0);
        // The options are disabled one by one through their own property, besides the
        // setEnabled(false) on the frame.
        option->setEnabledProperty(false);
    }
    layout->addWidget(disabled);
    auto *fresh = new XPFrame(row);
    fresh->setObjectName(QStringLiteral("XPFrame1"));
    fresh->initProperties();
    // Set after initProperties(), so this size holds whatever the call did to the geometry.
    fresh->setFixedSize(120, 84);
    layout->addWidget(fresh);
    layout->addStretch();
    return row;
}

QWidget *Gallery::artworkRow()
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    // The names are those the artwork tool writes for ratio 1. Aligning to the top keeps pictures
    // of different heights on one upper edge; a row would centre them otherwise.
    for (const char *name : {"commandbutton", "titleclose", "titlemax", "titlemin", "titlerestore", "titlehelp"})
        layout->addWidget(picture(QStringLiteral(":/lustrin/%1.png").arg(QLatin1String(name)), 2), 0, Qt::AlignTop);
    layout->addWidget(picture(QStringLiteral(":/lustrin/checkbox.png"), 2), 0, Qt::AlignTop);
    auto *options = new QVBoxLayout;
    // One column, in the tool's order: the four unselected looks first, then the four selected
    // ones.
    for (int i = 0; i < 8; ++i)
        options->addWidget(picture(QStringLiteral(":/lustrin/option%1.png").arg(i), 2));
    layout->addLayout(options);
    // The border picture is just 22 x 20, so it is enlarged four times, to 88 x 80, where the
    // other pictures are doubled.
    layout->addWidget(picture(QStringLiteral(":/lustrin/frame.png"), 4), 0, Qt::AlignTop);
    auto *toolbox = new QVBoxLayout;
    // The same range of numbers as the artwork tool's last loop; a picture added there needs this
    // bound raised too.
    for (int number = 30000; number <= 30005; ++number)
        toolbox->addWidget(picture(QStringLiteral(":/lustrin/toolbox%1.png").arg(number), 2));
    layout->addLayout(toolbox);
    layout->addStretch();
    return row;
}
