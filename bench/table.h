#pragma once
// The one table the benchmark prints: each figure with its unit, the run's parameters and the
// target it is held against.

#include <QList>
#include <QString>

namespace bench {

struct Figure
{
    QString name;
    QString value;
    QString unit;
    QString parameters;
    QString target; // empty when the figure has none
};

class Table
{
public:
    void add(const Figure &figure) { m_figures.append(figure); }
    void addNote(const QString &note) { m_figures.append(Figure{note, {}, {}, {}, {}}); }
    QString toText() const;

private:
    QList<Figure> m_figures;
};

QString number(double value, int decimals);

} // namespace bench
