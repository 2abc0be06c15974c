#include "dialogs/commondialog.h"

#include <QFileDialog>

namespace {

SaveFileResponder &responder()
{
    static SaveFileResponder function;
    return function;
}

} // namespace

void setSaveFileResponder(SaveFileResponder function)
{
    responder() = std::move(function);
}

QStringList nameFilters(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString &description = parts.at(i);
        const QString pattern = QLatin1Char('(') + parts.at(i + 1) + QLatin1Char(')');
        filters << (description.endsWith(pattern) ? description : description + QLatin1Char(' ') + pattern);
    }
    return filters;
}

QString ShowSave(QWidget *parent, const QString &filter, const QString &fileName)
{
    if (responder())
        return responder()(SaveFileRequest{filter, fileName});
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The program replaces an existing file of the chosen name without asking.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setNameFilters(nameFilters(filter));
    dialog.selectFile(fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}
