// Uses an installed Lustrin, and loads its Designer plugin from the path given:
//   lustrin-consumer <plugin file>
// Prints the controls the plugin offers and ends with 0 when the library and plugin work.

#include "controls/xpcommandbutton.h"

#include <QApplication>
#include <QPluginLoader>
#include <QTextStream>
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QTextStream out(stdout);
    if (argc != 2) {
        out << "usage: lustrin-consumer <plugin file>" << Qt::endl;
        return 2;
    }

    XPCommandButton button;
    if (QString::fromLatin1(button.metaObject()->className()) != QLatin1String("XPCommandButton")) {
        out << "the library's XPCommandButton is not there" << Qt::endl;
        return 1;
    }

    QPluginLoader loader(QString::fromLocal8Bit(argv[1]));
    auto *collection = qobject_cast<QDesignerCustomWidgetCollectionInterface *>(loader.instance());
    if (!collection) {
        out << "cannot load the plugin: " << loader.errorString() << Qt::endl;
        return 1;
    }
    for (QDesignerCustomWidgetInterface *widget : collection->customWidgets())
        out << widget->group() << ": " << widget->name() << " (" << widget->includeFile() << ")" << Qt::endl;
    return collection->customWidgets().size() == 6 ? 0 : 1;
}
