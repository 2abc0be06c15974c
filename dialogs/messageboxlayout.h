#pragma once
// What a message box shows for a flags value (meeting/messageprompter.h), and where everything
// goes. All sizes are twips.

#include "meeting/messageprompter.h"

#include <QList>
#include <optional>

namespace msgbox {

enum class Button { OK, Cancel, Abort, Retry, Ignore, No, Yes, Help };
enum class Icon { None, Critical, Exclamation, Information, Question };
enum class Alignment { Left, Centre, Right };

// The result of a button; none for Help, which closes nothing.
std::optional<messagebox::Result> resultOf(Button button);

struct Options
{
    QList<Button> buttons;              // the row, left to right, Help last
    bool titleCloseEnabled = true;
    Button defaultButton = Button::OK;  // pressed by Enter
    std::optional<Button> cancelButton; // pressed by Esc
    Icon icon = Icon::None;
    unsigned titleColour = 0x00FFFFFF;  // 0x00BBGGRR
    Alignment alignment = Alignment::Left;
    bool help = false;                  // FlagHelp
};

Options optionsFor(messagebox::Flags flags);

// Design sizes of the box's parts.
inline constexpr int TitleBarHeight = 330;
inline constexpr int TitleButtonSize = 315;
int iconWidth(Icon icon);

struct Layout
{
    double width = 0;
    double height = 0;
    double iconLeft = 0, iconTop = 0;
    double messageLeft = 0, messageTop = 0;
    double buttonTop = 0;
    QList<double> buttonLefts;          // one per entry of Options::buttons
    double titleHelpLeft = 0, titleCloseLeft = 0, titleButtonTop = 0;
};

// messageWidth and messageHeight are the text's size; titleHelpShown widens the box for the
// title help button (FlagHelp with a help file and a help context).
Layout layoutFor(const Options &options, double messageWidth, double messageHeight, bool titleHelpShown);

// Blue of the title gradient at twip column i of a box w twips wide (red and green are 0).
int gradientBlue(int i, int w);

} // namespace msgbox
