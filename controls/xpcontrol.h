#pragma once
// What every skinned control shares: its life cycle with the property bag, the look (cell) it shows,
// the pointer-watch timer `Timer1` that raises MouseOut, its scale units, and the translation of
// Qt's mouse and key events into the controls' own handlers.
//
// The controls are QWidgets rather than QAbstractButtons: QAbstractButton handles press, release,
// the space bar and auto-repeat itself and raises pressed/released/clicked/toggled at moments of its
// own, while the controls' event interface fixes each event's place around the repaints (MouseDown
// and MouseUp in twips, MouseOut from the polling timer, a check box whose space bar changes
// nothing, a frame that clicks only on its caption). Every handler would be overridden and every
// signal of QAbstractButton left unused. What Qt provides beside that is used as it is: window
// shortcuts for access keys, the accessibility framework and the device pixel ratio.
//
// Installed interface: each class of the library keeps its data behind one private pointer `d`,
// so members can be added within version 1 (controls/abi/README.md).

#include "controls/lustringlobal.h"
#include "controls/propertybag.h"

#include <QFont>
#include <QWidget>

#include <memory>

class XPControlPrivate;

class LUSTRIN_EXPORT XPControl : public QWidget
{
    Q_OBJECT
public:
    ~XPControl() override;

    // The look shown: the number of the cell (or glyph picture) painted last.
    int currentCell() const;

    // A new instance placed for the first time: every property takes its default.
    virtual void initProperties() = 0;
    // A saved instance: each persisted key is read (a missing key reads as its default).
    virtual void readProperties(const PropertyBag &bag) = 0;
    // Saving: each persisted key is written with its default, so defaults are not stored.
    virtual void writeProperties(PropertyBag &bag) const = 0;

    // The container's name for this instance (its object name) and the container's font.
    QString ambientName() const;
    QFont ambientFont() const;

    // Controls alive in this process; the library may be unloaded when there are none.
    static int liveInstances();

    // Setter of the Enabled property: the widget's enabled state and the control's reaction to it.
    void setEnabledProperty(bool on);

    static constexpr int TwipsPerPixel = 15;

signals:
    // The host's property-changed notice, by property name.
    void propertyChanged(const QString &name);
    // Notify signal of every property.
    void propertiesChanged();

protected:
    enum class HoverTimer { None, Stopped, Running };
    enum class Scale { Pixels, Twips };
    enum class PartMove { PartPosition, AsReceived };

    XPControl(HoverTimer timer, QWidget *parent);

    void showCell(int cell);
    void notifyHost(const char *name);

    void startHoverTimer();
    void stopHoverTimer();
    // One tick of Timer1: the pointer is outside when left of or above the face or more than one
    // pixel right of or below it.
    virtual void timerTick();
    bool pointerOutside() const;
    // A tick found the pointer outside.
    virtual void pointerLeft() {}

    void setScale(Scale scale);
    float toScale(qreal pixels) const;
    // A move counts when 0 <= X <= ScaleWidth and 0 <= Y <= ScaleHeight.
    bool countsInside(float x, float y) const;

    // The Enabled property was set, by the property or by the host (QWidget::setEnabled).
    virtual void enabledChanged() {}

    virtual void layoutFace() {}
    virtual void onShow() {}
    virtual void onMouseDown(short, short, float, float) {}
    virtual void onMouseMove(short, short, float, float) {}
    virtual void onMouseUp(short, short, float, float) {}
    virtual void onClick() {}
    virtual void onKeyDown(short, short) {}
    virtual void onKeyPress(short) {}
    virtual void onKeyUp(short, short) {}

    // The child part (caption label or glyph box) with this object name: its mouse events run
    // the control's handlers; a move over it reports either the part's position inside the
    // control or the pointer position within the part.
    void forwardPart(const QString &partName, PartMove move);

    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // An assistive technology's press or toggle runs the control's click handling.
    friend class ControlAccessible;

    std::unique_ptr<XPControlPrivate> const d;
};
