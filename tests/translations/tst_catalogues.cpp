// The catalogues against the sources: lupdate run over the sources into copies of the kept
// catalogues must find every text already there with a finished translation, and no entry that
// the sources no longer have. The English catalogue holds no Chinese, the Chinese one no English
// beyond names and words a user types.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

namespace {

struct Entry
{
    QString context;
    QString source;
    QString translation;
    QString type; // "", "unfinished", "vanished" or "obsolete"
};

QList<Entry> readCatalogue(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<Entry> entries;
    QString context;
    QXmlStreamReader xml(&file);
    while (xml.readNextStartElement() || !xml.atEnd()) {
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            entries.append({context, {}, {}, {}});
        } else if (xml.name() == QLatin1String("source") && !entries.isEmpty()) {
            entries.last().source = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (xml.name() == QLatin1String("translation") && !entries.isEmpty()) {
            entries.last().type = xml.attributes().value(QLatin1String("type")).toString();
            entries.last().translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        }
    }
    return entries;
}

} // namespace

class TestCatalogues : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void everyTextTranslated_data();
    void everyTextTranslated();

private:
    QTemporaryDir m_updated;
};

void TestCatalogues::initTestCase()
{
    QVERIFY(m_updated.isValid());
    const QDir kept(QStringLiteral(ORBISK_SOURCE_DIR "/translations"));
    QStringList arguments{QStringLiteral("-locations"), QStringLiteral("none"), QStringLiteral("-I"),
                          QStringLiteral(ORBISK_SOURCE_DIR)};
    for (const QString &layer : QStringLiteral(ORBISK_TRANSLATED_LAYERS).split(u','))
        arguments << QStringLiteral(ORBISK_SOURCE_DIR "/") + layer;
    arguments << QStringLiteral("-ts");
    for (const QString &name : kept.entryList({QStringLiteral("*.ts")})) {
        QVERIFY(QFile::copy(kept.filePath(name), m_updated.filePath(name)));
        QFile::setPermissions(m_updated.filePath(name), QFile::ReadOwner | QFile::WriteOwner);
        arguments << m_updated.filePath(name);
    }
    QProcess lupdate;
    lupdate.setProcessChannelMode(QProcess::MergedChannels);
    lupdate.start(QStringLiteral(LUPDATE_PATH), arguments);
    QVERIFY(lupdate.waitForFinished(60000));
    QVERIFY2(lupdate.exitCode() == 0, lupdate.readAll().constData());
}

void TestCatalogues::everyTextTranslated_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QRegularExpression>("foreign"); // what a translation in this language must not hold
    QTest::newRow("en") << "orbisk_en.ts" << QRegularExpression(QStringLiteral("\\p{Han}"));
    // Names (Orbisk, Windows, Avahi, DNS-SD, IP, TCP, TLS, MiB, GBK), file types, the tag [Joined], --name,
    // --code-file, the operator's command words and the service's variables and folder stay as they are.
    QTest::newRow("zh_CN") << "orbisk_zh_CN.ts"
                           << QRegularExpression(QStringLiteral(
                                  "\\b(?!(?:Orbisk|Windows|Avahi|DNS|SD|IP|TCP|MiB|Joined|name|txt|Ini|log|dpr|bmp|who|kick|ban|unban|"
                                  "lock|unlock|say|help|TLS|STATE_DIRECTORY|XDG_STATE_HOME|tavelin|host|code|off|file|GBK|"
                                  "TAVELIN_MEETING_CODE)\\b)[A-Za-z]{2,}"),
                                  QRegularExpression::CaseInsensitiveOption);
}

void TestCatalogues::everyTextTranslated()
{
    QFETCH(QString, file);
    QFETCH(QRegularExpression, foreign);
    const QList<Entry> entries = readCatalogue(m_updated.filePath(file));
    QVERIFY(!entries.isEmpty());
    QStringList faults;
    for (const Entry &entry : entries) {
        const QString where = entry.context + QLatin1String(": \"") + entry.source + u'"';
        if (entry.type == QLatin1String("unfinished"))
            faults << QLatin1String("no translation: ") + where;
        else if (!entry.type.isEmpty())
            faults << QLatin1String("in no source any more: ") + where;
        else if (foreign.match(entry.translation).hasMatch())
            faults << QLatin1String("not in the catalogue's language: ") + where + QLatin1String(" -> ")
                          + entry.translation;
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

QTEST_GUILESS_MAIN(TestCatalogues)
#include "tst_catalogues.moc"
