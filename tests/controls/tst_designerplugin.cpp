/*
 * Loads the built plugin library and compares what each factory says about its control with the
 * widget it really creates. The interface identifier in the metadata is checked first, then the
 * root object, then the factories one by one.
 */
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

#include <QFileInfo>
#include <QPluginLoader>
#include <QTest>
#include <QWidget>

// The plugin as Qt Designer loads it: a collection of six factories creating the controls.
class TestDesignerPlugin : public QObject
{
    Q_OBJECT
private slots:
    void createsAllSixControls();
};

void TestDesignerPlugin::createsAllSixControls()
{
    QPluginLoader loader(QStringLiteral(LUSTRIN_PLUGIN));
    QVERIFY2(loader.load(), qPrintable(loader.errorString()));
    QCOMPARE(loader.metaData().value(QStringLiteral("IID")).toString(),
             QStringLiteral("org.qt-project.Qt.QDesignerCustomWidgetCollectionInterface"));
    auto *collection = qobject_cast<QDesignerCustomWidgetCollectionInterface *>(loader.instance());
    QVERIFY(collection);
    QStringList names;
    QWidget form;
    for (QDesignerCustomWidgetInterface *factory : collection->customWidgets()) {
        names.append(factory->name());
        QCOMPARE(factory->group(), QStringLiteral("Lustrin"));
        QVERIFY(!factory->icon().isNull());
        // XPFrame alone may call itself a container; for the others the flag has to be false.
        QCOMPARE(factory->isContainer(), factory->name() == QLatin1String("XPFrame"));
        QVERIFY(QFileInfo::exists(QStringLiteral(LUSTRIN_SOURCE_DIR "/") + factory->includeFile()));
        QVERIFY(factory->domXml().contains(QStringLiteral("class=\"%1\"").arg(factory->name())));
        // The form owns the created widgets and deletes them when the function returns.
        QWidget *widget = factory->createWidget(&form);
        QVERIFY(widget);
        QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), factory->name());
        QCOMPARE(widget->parentWidget(), &form);
    }
    // Sorting makes the result independent of the order in which the collection lists its
    // factories.
    names.sort();
    QCOMPARE(names, QStringList({"XPCheckBox", "XPCommandButton", "XPFrame", "XPOptionButton", "XPTitleButtons",
                                 "XPTitleHelpButton"}));
}

QTEST_MAIN(TestDesignerPlugin)
#include "tst_designerplugin.moc"
