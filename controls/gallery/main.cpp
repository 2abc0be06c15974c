// lustrin-gallery: shows every control of the library in each of its states.
//   lustrin-gallery [--grab picture.png]   (--grab saves the window as a picture and quits)

#include "controls/gallery/gallery.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QPalette>
#include <QTimer>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QCommandLineParser options;
    options.addHelpOption();
    const QCommandLineOption grab(QStringLiteral("grab"), QStringLiteral("Save the window as a PNG and quit."),
                                  QStringLiteral("file"));
    options.addOption(grab);
    options.process(app);

    // The classic XP dialog face, so the controls sit on the colour they were drawn for.
    QPalette xp = QApplication::palette();
    xp.setColor(QPalette::Window, QColor(0xECE9D8));
    xp.setColor(QPalette::Button, QColor(0xECE9D8));
    QApplication::setPalette(xp);

    Gallery gallery;
    gallery.show();
    if (options.isSet(grab)) {
        const QString file = options.value(grab);
        QTimer::singleShot(300, &gallery, [&gallery, file] {
            QApplication::exit(gallery.grab().save(file, "PNG") ? 0 : 1);
        });
    }
    return app.exec();
}
