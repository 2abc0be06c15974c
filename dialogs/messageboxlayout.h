#pragma once
// What a message box shows for a flags value, and where everything goes. All sizes are twips.
//
// Flags: buttons 0x01 Abort/Retry/Ignore, 0x02 OK/Cancel, 0x10 Yes/No, 0x20 Yes/No/Cancel,
// 0x08 Retry/Cancel (tested in that order; none of them: OK); 0x40 adds Help; 0x100..0x800
// choose the default button; icons 0x1000 critical, 0x2000 exclamation, 0x4000 information,
// 0x8000 and above question; 0x20000 centres the text, exactly 0x10000 right-aligns it.
// 0x80 lets Esc press "取消(&C)" in a set that has it (a question that can be called off).

#include <QList>
#include <optional>

namespace msgbox {

enum class Button { OK, Cancel, Abort, Retry, Ignore, No, Yes, Help };
enum class Icon { None, Critical, Exclamation, Information, Question };
enum class Alignment { Left, Centre, Right };

inline constexpr int ResultAbort = 1;
inline constexpr int ResultCancel = 2;
inline constexpr int ResultIgnore = 4;
inline constexpr int ResultNo = 8;
inline constexpr int ResultOK = 16;
inline constexpr int ResultRetry = 32;
inline constexpr int ResultYes = 64;

inline constexpr int FlagHelp = 0x40;
inline constexpr int FlagEscapeCancels = 0x80;

// The result code of a button; 0 for Help, which closes nothing.
int resultOf(Button button);

struct Options
{
    QList<Button> buttons;              // the row, left to right, Help last
    bool titleCloseEnabled = true;
    Button defaultButton = Button::OK;  // pressed by Enter
    std::optional<Button> cancelButton; // pressed by Esc
    Icon icon = Icon::None;
    unsigned titleColour = 0x00FFFFFF;  // 0x00BBGGRR
    Alignment alignment = Alignment::Left;
    bool help = false;                  // flag 0x40
};

Options optionsFor(int flags);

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
// title help button (flag 0x40 with a help file and a help context).
Layout layoutFor(const Options &options, double messageWidth, double messageHeight, bool titleHelpShown);

// Blue of the title gradient at twip column i of a box w twips wide (red and green are 0).
int gradientBlue(int i, int w);

} // namespace msgbox
