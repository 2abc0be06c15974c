// orbisk-atspi-window: an idle meeting window for check_atspi_window.py to read through AT-SPI as
// a screen reader does. Prints "ready" once the window is shown.

#include "discovery/fakednssd.h"
#include "meeting_window/frmmeet.h"

#include <QApplication>
#include <QTextStream>
#include <QTimer>

namespace {

// Answers every box with OK; the window shows none while it stays idle.
class NoBoxes final : public MessagePrompter
{
public:
    messagebox::Result showMessageBox(const QString &, messagebox::Flags, const QString &, const QString &, int) override
    {
        return messagebox::ResultOk;
    }
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QTextStream out(stdout);
    NoBoxes boxes;
    discovery::FakeNetwork network;
    frmMEET window(boxes, std::make_shared<discovery::FakeDnsSd>(network, QStringLiteral("127.0.0.1")));
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.show();
    window.activateWindow();
    QTimer::singleShot(0, &window, [&out] { out << "ready" << Qt::endl; });
    return app.exec();
}
