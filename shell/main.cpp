// tavelin: the meeting program. It opens the meeting window at once; the main window follows
// when that has been closed.

#include "shell/frmmainmdi.h"
#include "shell/startup.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    prepareApplication();
    if (!textEncodingAvailable())
        return 1;
    FrmMainMDI main;
    QTimer::singleShot(0, &main, &FrmMainMDI::MDIForm_Load);
    return app.exec();
}
