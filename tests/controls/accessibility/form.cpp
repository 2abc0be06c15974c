// lustrin-atspi-form: the six controls beside Qt's own push button, check box, radio button and
// group box, for check_atspi.py to read through AT-SPI as a screen reader does. Prints "ready"
// once the window is shown and "Click <object name> <value>" for every Click a control raises.

#include "controls/xpcheckbox.h"
#include "controls/xpcommandbutton.h"
#include "controls/xpframe.h"
#include "controls/xpoptionbutton.h"
#include "controls/xptitlebuttons.h"
#include "controls/xptitlehelpbutton.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTextStream>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Creates a control as a child of parent, which owns it; geometry is in the parent's coordinates.
// Control needs a constructor that takes the parent. The object name ends up in the printed Click
// lines.
template <typename Control>
Control *place(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *control = new Control(parent);
    control->setObjectName(QLatin1String(name));
    control->setGeometry(geometry);
    return control;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Declared before the form and so destroyed after it: the report lambda refers to this stream
    // for as long as the controls exist.
    QTextStream out(stdout);
    QWidget form;
    form.setWindowTitle(QStringLiteral("Lustrin AT-SPI"));
    form.resize(420, 300);

    auto *save = place<XPCommandButton>(&form, "cmdSave", {10, 10, 73, 24});
    save->setCaption(QStringLiteral("&Save"));
    save->setDefault(true);
    auto *off = place<XPCommandButton>(&form, "cmdOff", {90, 10, 73, 24});
    off->setCaption(QStringLiteral("Disabled"));
    off->setEnabledProperty(false);
    auto *remember = place<XPCheckBox>(&form, "chkRemember", {10, 40, 120, 20});
    remember->setCaption(QStringLiteral("&Remember"));
    // Mixed here and PartiallyChecked on Qt's check box below put both into the third state, for
    // comparison.
    remember->setValue(XPCheckBox::Mixed);
    auto *colours = place<XPFrame>(&form, "fraColours", {10, 70, 160, 80});
    colours->setCaption(QStringLiteral("&Colours"));
    // Placed inside the frame: 10, 20 there is 20, 90 on the form, as the frame starts at 10, 70.
    auto *red = place<XPOptionButton>(colours, "optRed", {10, 20, 100, 20});
    red->setCaption(QStringLiteral("&Red"));
    red->setValue(true);
    auto *blue = place<XPOptionButton>(colours, "optBlue", {10, 45, 100, 20});
    blue->setCaption(QStringLiteral("Blue"));
    auto *close = place<XPTitleButtons>(&form, "cmdClose", {390, 5, 21, 21});
    auto *minimise = place<XPTitleButtons>(&form, "cmdMin", {340, 5, 21, 21});
    minimise->setValue(XPTitleButtons::MinB);
    auto *help = place<XPTitleHelpButton>(&form, "cmdHelp", {365, 5, 21, 21});

    auto *qt = new QWidget(&form);
    qt->setGeometry(200, 40, 200, 200);
    auto *column = new QVBoxLayout(qt);
    column->addWidget(new QPushButton(QStringLiteral("Qt push"), qt));
    auto *check = new QCheckBox(QStringLiteral("Qt check"), qt);
    check->setTristate(true);
    check->setCheckState(Qt::PartiallyChecked);
    column->addWidget(check);
    column->addWidget(new QRadioButton(QStringLiteral("Qt radio"), qt));
    column->addWidget(new QGroupBox(QStringLiteral("Qt group"), qt));

    // Qt::endl flushes, so a reader on a pipe gets the line at once. A control without a value
    // passes an empty string, and its line ends in the space after the name.
    const auto report = [&out](QObject *control, const QString &value) {
        out << "Click " << control->objectName() << ' ' << value << Qt::endl;
    };
    for (XPCommandButton *button : {save, off})
        QObject::connect(button, &XPCommandButton::Click, button, [=] { report(button, {}); });
    // The value is read when Click is raised, not when the connection is made, so the line shows
    // the state at that moment.
    QObject::connect(remember, &XPCheckBox::Click, remember, [=] { report(remember, QString::number(remember->value())); });
    for (XPOptionButton *option : {red, blue})
        QObject::connect(option, &XPOptionButton::Click, option, [=] { report(option, QString::number(option->value())); });
    // The list type is spelled out because the pointers are of two classes, from which the loop
    // could not deduce a common type.
    for (XPTitleBarButton *button : std::initializer_list<XPTitleBarButton *>{close, minimise, help})
        QObject::connect(button, &XPTitleBarButton::Click, button, [=] { report(button, {}); });
    QObject::connect(colours, &XPFrame::Click, colours, [=] { report(colours, {}); });

    // Focus needs an active window, and no window manager runs on the test's X server.
    form.show();
    form.activateWindow();
    // Fires from the running event loop, so "ready" appears only once the program can also answer
    // accessibility requests.
    QTimer::singleShot(0, &form, [&out] { out << "ready" << Qt::endl; });
    return app.exec();
}
