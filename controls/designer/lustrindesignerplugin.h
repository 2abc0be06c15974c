/*
 * Declares the plugin object that Designer loads and the factories it hands out. The plugin builds
 * its list once, at construction, and customWidgets() returns that same list each time. Each
 * factory carries its own ControlClass member and draws its answers from it, so it needs no link
 * back to the collection.
 */
#pragma once
// Qt Designer's view of the library: one factory per control, gathered in one collection, so the
// six controls appear in the widget box under "Lustrin".

#include "controls/lustrin.h"

#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

class ControlFactory final : public QObject, public QDesignerCustomWidgetInterface
{
    Q_OBJECT
    Q_INTERFACES(QDesignerCustomWidgetInterface)
public:
    ControlFactory(const Lustrin::ControlClass &control, QObject *parent);

    QString name() const override;
    QString group() const override;
    QString toolTip() const override;
    QString whatsThis() const override;
    QString includeFile() const override;
    QIcon icon() const override;
    bool isContainer() const override;
    QWidget *createWidget(QWidget *parent) override;
    // False until Designer has called initialize(), which does nothing but set the flag.
    bool isInitialized() const override { return m_initialized; }
    void initialize(QDesignerFormEditorInterface *core) override;
    // Creates and destroys a real control at each call in order to measure it.
    QString domXml() const override;

private:
    Lustrin::ControlClass m_class;
    bool m_initialized = false;
};

class LustrinDesignerPlugins final : public QObject, public QDesignerCustomWidgetCollectionInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QDesignerCustomWidgetCollectionInterface")
    Q_INTERFACES(QDesignerCustomWidgetCollectionInterface)
public:
    explicit LustrinDesignerPlugins(QObject *parent = nullptr);

    QList<QDesignerCustomWidgetInterface *> customWidgets() const override { return m_factories; }

private:
    // Plain pointers: the factories belong to the collection as QObject children, not to this
    // list.
    QList<QDesignerCustomWidgetInterface *> m_factories;
};
