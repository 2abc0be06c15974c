/*
 * Compares the pictures embedded in the library with a fresh run of the generator, then pins down
 * their sizes and a few pixels. The first test shows that both sets agree; the others read only
 * the embedded set, so they also notice when generator and pictures have changed together. A name
 * missing from the resources loads as a null image and fails by its size of 0 by 0.
 */
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A picture embedded in the library.
QImage embedded(const QString &name)
{
    // One common format, because QImage's == also compares the format and PNG files may load in
    // different ones.
    return QImage(QStringLiteral(":/lustrin/") + name).convertToFormat(QImage::Format_ARGB32);
}

} // namespace

// The committed pictures are what the generator draws, at the sizes the controls cut them by.
class TestArtwork : public QObject
{
    Q_OBJECT
private slots:
    void committedPicturesMatchTheGenerator();
    void sizes_data();
    void sizes();
    void colours();
};

void TestArtwork::committedPicturesMatchTheGenerator()
{
    QTemporaryDir folder;
    QProcess generator;
    generator.start(QStringLiteral(LUSTRIN_ARTWORK), {folder.path()});
    // False as well when the generator could not be started, not only after 30 seconds.
    QVERIFY(generator.waitForFinished(30000));
    QCOMPARE(generator.exitCode(), 0);
    const QStringList pictures = QDir(QStringLiteral(":/lustrin")).entryList();
    // Names first: a picture present on only one side fails here, before pixels are compared.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), pictures);
    for (const QString &name : pictures) {
        const QImage drawn = QImage(folder.filePath(name)).convertToFormat(QImage::Format_ARGB32);
        QVERIFY2(drawn == embedded(name), qPrintable(name + QStringLiteral(" differs: run the lustrin-artwork-update target")));
    }
}

void TestArtwork::sizes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    // Five cells of 18 by 21. The title strips below have four cells of 21, the help strip three,
    // and the check box twelve of 16, stacked.
    QTest::newRow("push button") << "commandbutton" << QSize(90, 21);
    for (const char *name : {"titleclose", "titlemax", "titlemin", "titlerestore"})
        QTest::newRow(name) << name << QSize(84, 21);
    QTest::newRow("help") << "titlehelp" << QSize(63, 21);
    QTest::newRow("check box") << "checkbox" << QSize(16, 192);
    for (int i = 0; i < 8; ++i)
        QTest::newRow(qPrintable(QStringLiteral("option%1").arg(i))) << QStringLiteral("option%1").arg(i) << QSize(13, 13);
    QTest::newRow("frame") << "frame" << QSize(22, 20);
    for (int number = 30000; number <= 30005; ++number)
        QTest::newRow(qPrintable(QString::number(number))) << QStringLiteral("toolbox%1").arg(number) << QSize(16, 15);
    // The controls' pictures at the higher ratios: each side times the ratio, rounded, so that
    // strips still cut into whole cells.
    QTest::newRow("push button at 1.5") << "commandbutton@1.5x" << QSize(5 * 27, 32);
    QTest::newRow("push button at 2") << "commandbutton@2x" << QSize(5 * 36, 42);
    // The cell is rounded, not the strip: 21 * 1.5 = 31.5 gives 32, and four cells make 128, where
    // 84 * 1.5 would be 126.
    QTest::newRow("close at 1.5") << "titleclose@1.5x" << QSize(4 * 32, 32);
    QTest::newRow("help at 2") << "titlehelp@2x" << QSize(3 * 42, 42);
    QTest::newRow("check box at 1.5") << "checkbox@1.5x" << QSize(24, 288);
    QTest::newRow("check box at 2") << "checkbox@2x" << QSize(32, 384);
    QTest::newRow("option at 1.5") << "option4@1.5x" << QSize(20, 20);
    QTest::newRow("option at 2") << "option7@2x" << QSize(26, 26);
    QTest::newRow("frame at 1.5") << "frame@1.5x" << QSize(33, 30);
    QTest::newRow("frame at 2") << "frame@2x" << QSize(44, 40);
}

void TestArtwork::sizes()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QCOMPARE(embedded(name + QStringLiteral(".png")).size(), size);
}

void TestArtwork::colours()
{
    const QImage button = embedded(QStringLiteral("commandbutton.png"));
    QCOMPARE(button.pixelColor(0, 10), QColor(0x003C74));
    // x is the cell's start plus an offset: 18 * 2 = 36 is the left edge of the third cell, and 18
    // * 4 + 8 = 80 below lies inside the fifth.
    QCOMPARE(button.pixelColor(18 * 2, 10), QColor(0xC9C7BA));
    QCOMPARE(button.pixelColor(18 * 3 + 8, 1), QColor(0xFFF0CF));
    QCOMPARE(button.pixelColor(18 * 4 + 8, 20 - 1), QColor(0x6982EE));
    const QImage frame = embedded(QStringLiteral("frame.png"));
    QCOMPARE(frame.pixelColor(8, 0), QColor(208, 208, 191));
    QCOMPARE(frame.pixelColor(20, 1), QColor(211, 211, 197));
    QCOMPARE(frame.pixelColor(20, 18), QColor(211, 211, 197));
    // Middle and corner are transparent, so what lies behind the frame shows through.
    QCOMPARE(qAlpha(frame.pixel(10, 10)), 0);
    QCOMPARE(qAlpha(frame.pixel(0, 0)), 0);
}

QTEST_MAIN(TestArtwork)
#include "tst_artwork.moc"
