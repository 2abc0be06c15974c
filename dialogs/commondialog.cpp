/*
 * Asks the user where to save and returns a finished path, writing no file itself. ShowSave runs
 * the loop: chooseName gets a name from the installed responder or from a Qt dialog, withExtension
 * completes it, and an existing file needs a yes through the prompter before the path is accepted.
 * Two function-local statics, the responder and the last folder, outlive the calls, and saveFolder
 * turns the latter into the starting folder of the next dialog.
 */
#include "dialogs/commondialog.h"

#include "dialogs/messagebox.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

SaveFileResponder &responder()
{
    static SaveFileResponder function;
    return function;
}

// Where the user last saved, for as long as the program runs.
QString &lastFolder()
{
    static QString folder;
    return folder;
}

// The concrete extensions of the filter's patterns ("*.txt" gives "txt"; "*.*" gives none).
QStringList filterExtensions(const QString &filter)
{
    // Patterns sit at the odd positions, so the walk starts at 1 and steps by 2:
    // "Text|*.txt;*.LOG|All|*.*" gives "txt" and "log".
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList extensions;
    for (int i = 1; i < parts.size(); i += 2) {
        for (const QString &pattern : parts.at(i).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString extension = pattern.trimmed().section(QLatin1Char('.'), 1);
            if (pattern.trimmed().startsWith(QLatin1String("*.")) && !extension.isEmpty()
                && !extension.contains(QLatin1Char('*')))
                extensions << extension.toLower();
        }
    }
    return extensions;
}

// Returns an empty string when nothing was chosen. The caller's suffix is overwritten only if the
// picked filter names a concrete extension, so with "*.*" the default stays.
QString chooseName(QWidget *parent, const SaveFileRequest &request, QString *suffix)
{
    if (responder()) {
        const QString answer = responder()(request);
        // An empty answer is passed on as it is, because joined to the folder it would become a
        // path and no longer read as a cancel.
        return answer.isEmpty() ? answer : QDir(request.folder).filePath(answer);
    }
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The program asks itself, in its own box, once the extension is on the name.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    const QStringList filters = nameFilters(request.filter);
    dialog.setNameFilters(filters);
    dialog.setDirectory(request.folder);
    dialog.selectFile(request.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    // The filter the user picked gives the extension where it names one.
    const qsizetype picked = filters.indexOf(dialog.selectedNameFilter());
    const QStringList parts = request.filter.split(QLatin1Char('|'));
    if (picked >= 0 && 2 * picked + 1 < parts.size()) {
        // Filter number picked has its pattern at 2 * picked + 1, so the second filter (1) uses
        // part 3. The leading "|" moves the lone pattern to position 1, where filterExtensions
        // looks.
        const QStringList own = filterExtensions(QStringLiteral("|") + parts.at(2 * picked + 1));
        if (!own.isEmpty())
            *suffix = own.constFirst();
    }
    return dialog.selectedFiles().constFirst();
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
    // One filter per complete pair, in the given order, which chooseName relies on to get from a
    // filter back to its pattern. A last description without a pattern is dropped.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString &description = parts.at(i);
        const QString pattern = QLatin1Char('(') + parts.at(i + 1) + QLatin1Char(')');
        filters << (description.endsWith(pattern) ? description : description + QLatin1Char(' ') + pattern);
    }
    return filters;
}

QString withExtension(const QString &name, const QString &filter, const QString &suffix)
{
    QStringList known = filterExtensions(filter);
    if (!suffix.isEmpty())
        known << suffix.toLower();
    const QString own = QFileInfo(name).suffix().toLower();
    // With suffix "txt" and the filter "*.txt", "a.TXT" stays, while "a.old" becomes "a.old.txt".
    if (suffix.isEmpty() || (!own.isEmpty() && known.contains(own)))
        return name;
    return name + QLatin1Char('.') + suffix;
}

QString saveFolder()
{
    // The remembered folder may have been removed since, so it is checked again on each call.
    if (!lastFolder().isEmpty() && QFileInfo(lastFolder()).isDir())
        return lastFolder();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

QString ShowSave(QWidget *parent, MessagePrompter &prompter, const QString &filter, const QString &fileName,
                 const QString &defaultSuffix)
{
    SaveFileRequest request{filter, fileName, saveFolder()};
    for (;;) {
        // Reset in each round, so that a filter picked before a refused replacement does not carry
        // over.
        QString suffix = defaultSuffix;
        const QString chosen = chooseName(parent, request, &suffix).trimmed();
        if (chosen.isEmpty())
            return QString();
        const QString path = withExtension(chosen, filter, suffix);
        const QFileInfo info(path);
        const QString replace = QCoreApplication::translate("CommonDialog", "%1 已经存在.\n要替换它吗?");
        if (info.exists() && !Conf(prompter, replace.arg(QDir::toNativeSeparators(path)))) {
            // Not replaced: the dialog comes again with the name the user chose.
            request.folder = info.absolutePath();
            request.fileName = info.fileName();
            continue;
        }
        // Reached only with an accepted path; a cancelled dialog leaves the remembered folder
        // alone.
        lastFolder() = info.absolutePath();
        return path;
    }
}
