// lustrin-artwork: draws the controls' pictures and writes them as PNG files into the folder given
// (controls/artwork/png in the source tree, from where the library embeds them).

#include "artwork.h"

#include <QDir>
#include <QTextStream>

namespace {

// A failure is reported on stderr and returned, not fatal, so the caller can carry on with the
// other pictures.
bool write(const QDir &folder, const QString &name, const QImage &image)
{
    const QString path = folder.filePath(name);
    if (image.save(path, "PNG"))
        return true;
    QTextStream(stderr) << "cannot write " << path << '\n';
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    using namespace Artwork;
    // Exit code 2 means wrong usage; 1 means that the folder or at least one picture could not be
    // written.
    if (argc != 2) {
        QTextStream(stderr) << "usage: lustrin-artwork <output folder>\n";
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    // Making "." inside the folder creates the folder itself with any missing parents, and
    // succeeds if it is already there.
    if (!folder.mkpath(QStringLiteral("."))) {
        QTextStream(stderr) << "cannot make " << folder.path() << '\n';
        return 1;
    }
    // The &= below does not short-circuit: every write still runs after one has failed, and a
    // single failure keeps the result false.
    bool ok = true;
    // "name.png" at ratio 1, "name@1.5x.png" and "name@2x.png" beside it.
    for (const qreal ratio : {1.0, 1.5, 2.0}) {
        // arg() prints a qreal in its shortest form, so 2.0 becomes "2" and the suffix is "@2x",
        // not "@2.0x".
        const QString suffix = ratio == 1.0 ? QString() : QStringLiteral("@%1x").arg(ratio);
        const auto file = [&suffix](const QString &name) { return name + suffix + QStringLiteral(".png"); };
        ok &= write(folder, file(QStringLiteral("commandbutton")), commandButtonStrip(ratio));
        ok &= write(folder, file(QStringLiteral("titleclose")), titleStrip(TitleGlyph::Close, 4, ratio));
        ok &= write(folder, file(QStringLiteral("titlemax")), titleStrip(TitleGlyph::Maximise, 4, ratio));
        ok &= write(folder, file(QStringLiteral("titlemin")), titleStrip(TitleGlyph::Minimise, 4, ratio));
        ok &= write(folder, file(QStringLiteral("titlerestore")), titleStrip(TitleGlyph::Restore, 4, ratio));
        ok &= write(folder, file(QStringLiteral("titlehelp")), titleStrip(TitleGlyph::Help, 3, ratio));
        ok &= write(folder, file(QStringLiteral("checkbox")), checkBoxStrip(ratio));
        const Look looks[] = {Look::Normal, Look::Hover, Look::Pressed, Look::Disabled};
        // Options 0 to 3 are unselected and 4 to 7 selected, each in the order of looks: option5
        // is selected with hover.
        for (int i = 0; i < 8; ++i)
            ok &= write(folder, file(QStringLiteral("option%1").arg(i)), optionPicture(i >= 4, looks[i % 4], ratio));
        ok &= write(folder, file(QStringLiteral("frame")), frameBorder(ratio));
    }
    // toolboxPicture takes no ratio, so these are written once, outside the loop and without a
    // suffix.
    for (int number = 30000; number <= 30005; ++number)
        ok &= write(folder, QStringLiteral("toolbox%1.png").arg(number), toolboxPicture(number));
    return ok ? 0 : 1;
}
