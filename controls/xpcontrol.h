#pragma once
// What every skinned control shares: its life cycle with the property bag, the look (cell) it shows,
// the pointer-watch timer `Timer1` that raises MouseOut, its scale units, and the translation of
// Qt's mouse and key events into the controls' own handlers.

#include "controls/lustringlobal.h"
#include "controls/propertybag.h"

#include <QFont>
#include <QWidget>

class ControlPart;
class QTimer;

class LUSTRIN_EXPORT XPControl : public QWidget
{
    Q_OBJECT
public:
    ~XPControl() override;

    // The look shown: the number of the cell (or glyph picture) painted last.
    int currentCell() const { return m_cell; }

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

    void setScale(Scale scale) { m_scale = scale; }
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

    // The part's mouse events run the control's handlers; a move over it reports either the
    // part's position inside the control or the pointer position within the part.
    void forwardPart(ControlPart *part, PartMove move);

    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QTimer *m_timer1 = nullptr;
    int m_cell = 0;
    Scale m_scale = Scale::Pixels;
    bool m_settingEnabled = false;
};
