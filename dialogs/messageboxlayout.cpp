/*
 * Works out what a message box contains and where its parts go, without touching a window or
 * keeping state. optionsFor turns the flags into buttons, default, icon and alignment; layoutFor
 * takes those options with the message's measured size, mw by mh, and returns the positions.
 * Lengths are in fifteenths of a pixel, as the icon widths show.
 */
#include "dialogs/messageboxlayout.h"

#include <cmath>

namespace msgbox {

using namespace messagebox;

// Help is the one button without a result, so callers must test the optional before using it.
std::optional<Result> resultOf(Button button)
{
    switch (button) {
    case Button::Abort: return ResultAbort;
    case Button::Cancel: return ResultCancel;
    case Button::Ignore: return ResultIgnore;
    case Button::No: return ResultNo;
    case Button::OK: return ResultOk;
    case Button::Retry: return ResultRetry;
    case Button::Yes: return ResultYes;
    case Button::Help: break;
    }
    return std::nullopt;
}

namespace {

void chooseButtons(Flags flags, Options &options)
{
    // The tests run in this order and the first match decides; flags of later sets are then
    // ignored.
    if (flags & FlagAbortRetryIgnore) {
        options.buttons = {Button::Abort, Button::Retry, Button::Ignore};
        // Neither this set nor Yes/No has an OK or Cancel button that closing the window could
        // stand for.
        options.titleCloseEnabled = false;
    } else if (flags & FlagOkCancel) {
        options.buttons = {Button::OK, Button::Cancel};
    } else if (flags & FlagYesNo) {
        options.buttons = {Button::Yes, Button::No};
        options.titleCloseEnabled = false;
    } else if (flags & FlagYesNoCancel) {
        options.buttons = {Button::Yes, Button::No, Button::Cancel};
    } else if (flags & FlagRetryCancel) {
        options.buttons = {Button::Retry, Button::Cancel};
    } else {
        options.buttons = {Button::OK};
        // With OK alone, cancelling the box means the same as OK.
        options.cancelButton = Button::OK;
    }
}

// Default bit k (1 for FlagDefaultButton1 ... 4 for FlagDefaultButton4) picks the k-th button
// of the set; the place just after the set is Help when there is one; every other choice is the
// first button.
void chooseDefault(Flags flags, Options &options)
{
    const QList<Button> &set = options.buttons;
    options.defaultButton = set.constFirst();
    const Flag defaults[] = {FlagDefaultButton1, FlagDefaultButton2, FlagDefaultButton3, FlagDefaultButton4};
    for (int k = 1; k <= 4; ++k) {
        if (!flags.testFlag(defaults[k - 1]))
            continue;
        if (k <= set.size())
            options.defaultButton = set.at(k - 1);
        else if (k == set.size() + 1 && options.help)
            options.defaultButton = Button::Help;
        // The lowest default bit decides, even when it points past the set: bit 4 with Yes and No
        // keeps Yes.
        return;
    }
}

void chooseIcon(Flags flags, Options &options)
{
    // Critical outranks exclamation, which outranks information; only the first two set a title
    // colour.
    if (flags & FlagCritical) {
        options.icon = Icon::Critical;
        options.titleColour = 0x000000FF;
    } else if (flags & FlagExclamation) {
        options.icon = Icon::Exclamation;
        options.titleColour = 0x0000FFFF;
    } else if (flags & FlagInformation) {
        options.icon = Icon::Information;
    } else if (flags.toInt() >= FlagQuestion) {
        options.icon = Icon::Question;
    }
}

} // namespace

Options optionsFor(Flags flags)
{
    Options options;
    chooseButtons(flags, options);
    // For a set without Cancel the flag changes nothing.
    if (flags.testFlag(FlagEscapeCancels) && options.buttons.contains(Button::Cancel))
        options.cancelButton = Button::Cancel;
    options.help = flags.testFlag(FlagHelp);
    // Needs options.help already set and Help not yet in the list. Were Help appended first, Yes
    // and No with help would take bit 4 for Help as well as bit 3.
    chooseDefault(flags, options);
    if (options.help)
        options.buttons.append(Button::Help);
    chooseIcon(flags, options);
    if (flags & FlagCentreText)
        options.alignment = Alignment::Centre;
    else if (flags == FlagRightAlignText)
        options.alignment = Alignment::Right;
    return options;
}

int iconWidth(Icon icon)
{
    switch (icon) {
    case Icon::Information:
    // 32 pixels at 15 units each; the 240 below is 16 pixels.
    case Icon::Question: return 480;
    case Icon::Exclamation:
    case Icon::Critical: return 240;
    case Icon::None: break;
    }
    return 0;
}

namespace {

// Widths for a row of buttons: a box no wider than threshold becomes widened, and a row of length
// span is centred in it.
struct RowRule
{
    double threshold; // T
    double widened;   // D
    double span;      // S
};

RowRule rowRule(int n)
{
    switch (n) {
    case 1: return {1100, 1500, 1100};
    case 2: return {2300, 2700, 2250};
    case 3: return {3500, 3900, 3400};
    // Four is the most optionsFor yields: three answers and Help.
    default: return {4700, 5100, 4550};
    }
}

bool isYesNoCancelWithHelp(const Options &options)
{
    return options.buttons == QList<Button>{Button::Yes, Button::No, Button::Cancel, Button::Help};
}

} // namespace

// Example: a 240 icon, mw 500 and Yes/No need 1340, which is under 2300 and gives 2700, then the
// minimum of 3000; the buttons start at (3000 - 2250) / 2 = 375 and at 1575.
Layout layoutFor(const Options &options, double mw, double mh, bool titleHelpShown)
{
    Layout layout;
    const double tb = TitleBarHeight;
    const double w = iconWidth(options.icon);
    double width = mw + TitleButtonSize + (titleHelpShown ? TitleButtonSize : 0);

    layout.iconLeft = 200;
    layout.iconTop = tb + 200;
    const double tallest = w > mh ? w : mh;
    layout.height = tb + 600 + tallest + 360;
    layout.buttonTop = tb + tallest + 400;
    layout.messageLeft = w > 0 ? w + 400 : 200;
    // Comes to tb + 200 + (tallest - mh) / 2, which centres a short message on the icon: with a
    // 480 icon and mh 180 it is tb + 350. It uses layout.height, so that must be set first.
    layout.messageTop = tb + (layout.height - tb - mh - 360 - 200) / 2;
    if (width <= w + mw + 600)
        width = w + mw + 600;

    const RowRule rule = rowRule(int(options.buttons.size()));
    if (isYesNoCancelWithHelp(options))
        width = w + mw + 200 > 4700 ? w + mw + 600 : 5100;
    else if (width <= rule.threshold)
        width = rule.widened;
    if (width <= 3000)
        width = 3000;
    layout.width = width;

    for (int i = 0; i < options.buttons.size(); ++i)
        layout.buttonLefts.append((width - rule.span) / 2 + 1200.0 * i);

    layout.titleButtonTop = (tb - TitleButtonSize) / 3;
    if (options.help) {
        // With help, the close button ends 50 from the right edge; without it, 30.
        layout.titleHelpLeft = width - TitleButtonSize - TitleButtonSize - 80;
        layout.titleCloseLeft = layout.titleHelpLeft + TitleButtonSize + 30;
    } else {
        layout.titleCloseLeft = width - TitleButtonSize - 30;
    }
    return layout;
}

// Falls from 255 at i = 0 to 51 at i = w; halfway, with w = 100 and i = 50, it is 153. w must not
// be 0, as it divides.
int gradientBlue(int i, int w)
{
    // Rounded half to even, as the box always has.
    return int(std::nearbyint(255.0 + (-255.0 / w) * i * 0.8));
}

} // namespace msgbox
