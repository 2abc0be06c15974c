#include "meeting_window/controllayout.h"

#include "dialogs/twips.h"

#include <QAbstractScrollArea>
#include <QProxyStyle>
#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <optional>

namespace {

bool isControl(const QWidget *widget)
{
    const QString name = widget->objectName();
    return !widget->isWindow() && !name.isEmpty() && !name.startsWith(QLatin1String("qt_"));
}

void collectControls(QWidget *parent, QList<QWidget *> &controls)
{
    for (QObject *child : parent->children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        if (!widget || !isControl(widget))
            continue;
        controls.append(widget);
        collectControls(widget, controls);
    }
}

QString layoutTag(const QRect &pixels)
{
    QString tag;
    for (int value : {pixels.x(), pixels.y(), pixels.width(), pixels.height()})
        tag += QString::number(twips::fromPixels(value)) + QLatin1Char(' ');
    return tag;
}

// Reads numbers up to each blank; a number with no blank after it, and every later one, is 0.
std::optional<QList<double>> readTag(const QString &tag)
{
    QList<double> numbers;
    qsizetype start = 0;
    while (numbers.size() < 4) {
        const qsizetype blank = tag.indexOf(QLatin1Char(' '), start);
        if (blank < 0)
            break;
        bool ok = false;
        numbers.append(tag.mid(start, blank - start).toDouble(&ok));
        if (!ok)
            return std::nullopt;
        start = blank + 1;
    }
    while (numbers.size() < 4)
        numbers.append(0);
    return numbers;
}

// The smallest number of logical pixels that makes a whole number of device pixels: 1 at 1 and
// 2, 2 at 1.5, 4 at 1.25.
int pixelStep(qreal ratio)
{
    for (int step = 1; step <= 8; ++step) {
        if (qAbs(step * ratio - qRound(step * ratio)) < 0.01)
            return step;
    }
    return 1;
}

// A box with scroll bars (text box, list box) draws its frame's right and bottom lines on its
// last logical pixel, with the viewport and the scroll bar one pixel inside. At a fractional
// ratio that pixel is shared with them and the line is painted over. A frame two pixels wide
// keeps the line clear of them; the window owns the one style its boxes share.
class FrameEdgeStyle final : public QProxyStyle
{
public:
    explicit FrameEdgeStyle(QObject *owner) { setParent(owner); }

    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        const int value = QProxyStyle::pixelMetric(metric, option, widget);
        return metric == PM_DefaultFrameWidth ? qMax(value, 2) : value;
    }
};

void keepFrameEdges(QWidget *window, QWidget *control)
{
    if (pixelStep(window->devicePixelRatioF()) == 1 || !qobject_cast<QAbstractScrollArea *>(control))
        return;
    auto *style = window->findChild<FrameEdgeStyle *>(QString(), Qt::FindDirectChildrenOnly);
    if (!style)
        style = new FrameEdgeStyle(window);
    if (control->style() != style)
        control->setStyle(style);
}

QSize innerTwips(const QWidget *window)
{
    return QSize(twips::fromPixels(window->width()), twips::fromPixels(window->height()));
}

} // namespace

QList<QWidget *> windowControls(QWidget *window)
{
    QList<QWidget *> controls;
    collectControls(window, controls);
    return controls;
}

void SaveControlLayout(QWidget *window)
{
    window->setProperty(DesignInnerSizeProperty, innerTwips(window));
    for (QWidget *control : windowControls(window))
        control->setProperty(LayoutTagProperty, layoutTag(control->geometry()));
}

void ScaleControlLayout(QWidget *window)
{
    const QSize present = innerTwips(window);
    const QSize design = designInnerSize(window);
    // A minimised window, or a design size of 0, leaves every control where it is.
    if (window->isMinimized() || present.isEmpty() || design.isEmpty())
        return;
    const double rw = double(present.width()) / design.width();
    const double rh = double(present.height()) / design.height();
    for (QWidget *control : windowControls(window)) {
        const std::optional<QList<double>> tag = readTag(control->property(LayoutTagProperty).toString());
        if (!tag)
            continue;
        const QList<double> &n = *tag;
        const QRect place(twips::toPixels(n[0] * rw), twips::toPixels(n[1] * rh), qMax(0, twips::toPixels(n[2] * rw)),
                          qMax(0, twips::toPixels(n[3] * rh)));
        control->setGeometry(snapToDevicePixels(place, window->devicePixelRatioF()));
        keepFrameEdges(window, control);
    }
}

QRect snapToDevicePixels(const QRect &rect, qreal devicePixelRatio)
{
    const int step = pixelStep(devicePixelRatio);
    if (step == 1)
        return rect;
    const auto snap = [step](int value) { return qRound(double(value) / step) * step; };
    const int left = snap(rect.x());
    const int top = snap(rect.y());
    return QRect(left, top, qMax(0, snap(rect.x() + rect.width()) - left), qMax(0, snap(rect.y() + rect.height()) - top));
}

void placeControl(QWidget *control, int left, int top, int width, int height)
{
    control->setGeometry(twips::toPixels(left, top, width, height));
}

QSize designInnerSize(const QWidget *window)
{
    return window->property(DesignInnerSizeProperty).toSize();
}
