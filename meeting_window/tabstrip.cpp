/*
 * Wraps a QTabBar and draws the frame below it, turning the bar's 0-based indexes into 1-based
 * ones. The bar's currentChanged becomes Click, except while m_rebuilding is set, because adding
 * or removing tabs moves the current tab without anyone having chosen it.
 */
#include "meeting_window/tabstrip.h"

#include <QPainter>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>

namespace {

constexpr int FrameWidth = 2;

} // namespace

TabStrip::TabStrip(QWidget *parent) : QWidget(parent), m_bar(new QTabBar(this))
{
    m_bar->setIconSize(QSize(32, 32));
    m_bar->setDrawBase(false);
    m_bar->setExpanding(false);
    connect(m_bar, &QTabBar::currentChanged, this, [this] {
        if (!m_rebuilding)
            emit Click();
    });
}

void TabStrip::clearTabs()
{
    m_rebuilding = true;
    while (m_bar->count() > 0)
        m_bar->removeTab(0);
    m_rebuilding = false;
}

void TabStrip::addTab(const QString &caption, int picture)
{
    m_rebuilding = true;
    // value() gives an empty icon when picture is outside the image list.
    m_bar->addTab(m_imageList.value(picture - 1), caption);
    m_rebuilding = false;
    // The bar's size hint has changed with the new tab. The handler does not use its event, so
    // null will do.
    resizeEvent(nullptr);
}

int TabStrip::count() const
{
    return m_bar->count();
}

int TabStrip::selectedIndex() const
{
    // With no tab currentIndex() is -1, which gives 0.
    return m_bar->currentIndex() + 1;
}

QString TabStrip::caption(int index) const
{
    return m_bar->tabText(index - 1);
}

void TabStrip::selectTab(int index)
{
    // QTabBar reports nothing when the index stays the same, so Click is raised here by hand.
    if (m_bar->currentIndex() == index - 1) {
        emit Click();
        return;
    }
    m_bar->setCurrentIndex(index - 1);
}

int TabStrip::barHeight() const
{
    return m_bar->sizeHint().height();
}

QRect TabStrip::clientArea() const
{
    const int top = barHeight();
    const QRect inside(FrameWidth, top + FrameWidth, width() - 2 * FrameWidth, height() - top - 2 * FrameWidth);
    // Moved by pos() because the pages are siblings of the strip. At 400 x 300 with a bar 40 high,
    // the area before the move is 396 x 256 at (2, 42).
    return inside.translated(pos());
}

void TabStrip::resizeEvent(QResizeEvent *)
{
    m_bar->setGeometry(0, 0, qMin(width(), m_bar->sizeHint().width()), barHeight());
}

void TabStrip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOptionTabWidgetFrame frame;
    frame.initFrom(this);
    frame.rect = QRect(0, barHeight(), width(), height() - barHeight());
    frame.lineWidth = FrameWidth;
    frame.shape = QTabBar::RoundedNorth;
    frame.tabBarSize = m_bar->sizeHint();
    style()->drawPrimitive(QStyle::PE_FrameTabWidget, &frame, &painter, this);
}
