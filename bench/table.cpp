/*
 * Lays the figures out as a plain text table in two passes: the first finds the widest cell of
 * each column, header included, and the second pads the rows to those widths. A figure with an
 * empty value is treated as a note and printed on a line of its own, outside the columns.
 */
#include "bench/table.h"

#include <algorithm>
#include <array>

namespace bench {

QString number(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

QString Table::toText() const
{
    const std::array<QString, 5> header{"figure", "value", "unit", "parameters", "target"};
    std::array<qsizetype, 5> width{};
    const auto cells = [](const Figure &f) { return std::array<QString, 5>{f.name, f.value, f.unit, f.parameters, f.target}; };
    for (size_t c = 0; c < width.size(); ++c)
        width[c] = header[c].size();
    for (const Figure &figure : m_figures) {
        // A note keeps its text in the name field, which would otherwise widen the first column.
        if (figure.value.isEmpty())
            continue;
        const auto row = cells(figure);
        for (size_t c = 0; c < width.size(); ++c)
            width[c] = std::max(width[c], row[c].size());
    }
    QString text;
    const auto line = [&](const std::array<QString, 5> &row) {
        QString out = row[0].leftJustified(width[0]) + QLatin1String("  ") + row[1].rightJustified(width[1])
                    + QLatin1String("  ") + row[2].leftJustified(width[2]) + QLatin1String("  ")
                    + row[3].leftJustified(width[3]) + QLatin1String("  ") + row[4];
        // A row with an empty target would end in padding.
        while (out.endsWith(u' '))
            out.chop(1);
        text += out + u'\n';
    };
    line(header);
    for (const Figure &figure : m_figures) {
        if (figure.value.isEmpty())
            text += QLatin1String("-- ") + figure.name + u'\n';
        else
            line(cells(figure));
    }
    return text;
}

} // namespace bench
