#pragma once
// TabStrp: a row of tabs over a framed client area. The pages are not its children; the window
// lays them over clientArea(). Selecting a tab, by the user or by selectTab, raises Click.

#include <QIcon>
#include <QList>
#include <QWidget>

class QTabBar;

class TabStrip final : public QWidget
{
    Q_OBJECT
public:
    explicit TabStrip(QWidget *parent = nullptr);

    void setImageList(const QList<QIcon> &images) { m_imageList = images; }
    void clearTabs();
    // picture is a 1-based index into the image list.
    void addTab(const QString &caption, int picture);
    int count() const;
    // 1-based; 0 when there is no tab.
    int selectedIndex() const;
    void selectTab(int index);
    QString caption(int index) const;
    // The area inside the strip under its row of tabs, in the strip's parent's coordinates.
    QRect clientArea() const;

    QTabBar *tabBar() const { return m_bar; }

signals:
    void Click();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    int barHeight() const;

    QTabBar *m_bar = nullptr;
    QList<QIcon> m_imageList;
    bool m_rebuilding = false;
};
