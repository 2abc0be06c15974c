// lustrin-artwork: draws the controls' pictures and writes them as PNG files into the folder given
// (controls/artwork/png in the source tree, from where the library embeds them).

#include "artwork.h"

#include <QDir>
#include <QTextStream>

namespace {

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
    if (argc != 2) {
        QTextStream(stderr) << "usage: lustrin-artwork <output folder>\n";
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral("."))) {
        QTextStream(stderr) << "cannot make " << folder.path() << '\n';
        return 1;
    }
    bool ok = write(folder, QStringLiteral("commandbutton.png"), commandButtonStrip());
    ok &= write(folder, QStringLiteral("titleclose.png"), titleStrip(TitleGlyph::Close, 4));
    ok &= write(folder, QStringLiteral("titlemax.png"), titleStrip(TitleGlyph::Maximise, 4));
    ok &= write(folder, QStringLiteral("titlemin.png"), titleStrip(TitleGlyph::Minimise, 4));
    ok &= write(folder, QStringLiteral("titlerestore.png"), titleStrip(TitleGlyph::Restore, 4));
    ok &= write(folder, QStringLiteral("titlehelp.png"), titleStrip(TitleGlyph::Help, 3));
    ok &= write(folder, QStringLiteral("checkbox.png"), checkBoxStrip());
    const Look looks[] = {Look::Normal, Look::Hover, Look::Pressed, Look::Disabled};
    for (int i = 0; i < 8; ++i)
        ok &= write(folder, QStringLiteral("option%1.png").arg(i), optionPicture(i >= 4, looks[i % 4]));
    ok &= write(folder, QStringLiteral("frame.png"), frameBorder());
    for (int number = 30000; number <= 30005; ++number)
        ok &= write(folder, QStringLiteral("toolbox%1.png").arg(number), toolboxPicture(number));
    return ok ? 0 : 1;
}
