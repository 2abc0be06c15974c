/*
 * Checks the text lines that host and members exchange, from single number fields up to whole
 * events. A line is a tag in square brackets followed by its payload, where numbers fill ten
 * characters each and free text comes last without a separator. The tests go in that order:
 * writing, rounding and reading fields, splitting off the tag, building lines, then reading them
 * as events. The same line is read once as a host and once as a member would, since its meaning
 * depends on who sent it. Described turns each event into a short text that the tables can
 * compare.
 */
#include "meeting/protocol.h"

#include <QTest>

#include <cmath>
#include <limits>
#include <variant>

namespace {

// An event as the table below writes it: its kind and fields, "none" for no event.
struct Described
{
    // std::visit compiles only if there is an overload for every kind of event in both variants,
    // so a new kind needs one here too.
    QString operator()(std::monostate) const { return "none"; }
    QString operator()(const protocol::Batch &) const { return "batch"; }
    QString operator()(const protocol::ChangeName &e) const { return "rename " + e.name; }
    QString operator()(const protocol::ClearDraw &) const { return "clear"; }
    QString operator()(const protocol::Joined &e) const { return "joined " + e.name; }
    QString operator()(const protocol::Stroke &e) const
    {
        return QStringLiteral("stroke %1 %2 %3 %4 %5").arg(e.x1).arg(e.y1).arg(e.x2).arg(e.y2).arg(e.colour);
    }
    QString operator()(const protocol::Message &e) const { return "message " + e.text; }
    QString operator()(const protocol::PrivateMessage &e) const
    {
        QStringList targets;
        // Targets are listed as they were read, so their order and any duplicates show up in the
        // comparison.
        for (qint16 target : e.targets)
            targets << QString::number(target);
        return "private " + targets.join(u',') + ' ' + e.text;
    }
    QString operator()(const protocol::ResumeRequest &e) const
    {
        // The token comes last, so an empty one leaves a trailing space, as in "resume 0 ".
        return QStringLiteral("resume %1 %2").arg(e.received).arg(e.token);
    }
    QString operator()(const protocol::Disconnected &e) const { return QStringLiteral("gone %1").arg(e.index); }
    QString operator()(const protocol::Kicked &e) const { return QStringLiteral("kicked %1").arg(e.index); }
    QString operator()(const protocol::NewNameList &) const { return "roster"; }
    QString operator()(const protocol::People &e) const { return QStringLiteral("person %1 %2").arg(e.index).arg(e.name); }
    QString operator()(const protocol::ResumeToken &e) const { return "token " + e.token; }
    QString operator()(const protocol::CodeAnswer &e) const { return "code " + e.code; }
    QString operator()(const protocol::CodeRequest &e) const { return e.wrong ? "code wrong" : "code asked"; }
};

} // namespace

class TestProtocol : public QObject
{
    Q_OBJECT
private slots:
    void formatSend_data();
    void formatSend();
    void formatSendRoundsReals_data();
    void formatSendRoundsReals();
    void fitsField_data();
    void fitsField();
    void params_data();
    void params();
    void readFields_data();
    void readFields();
    void splitTag_data();
    void splitTag();
    void isBlank_data();
    void isBlank();
    void builtLines_data();
    void builtLines();
    void readEvents_data();
    void readEvents();
};

void TestProtocol::formatSend_data()
{
    QTest::addColumn<qint64>("value");
    QTest::addColumn<QString>("field");
    // The padding is zeros up to ten characters. A minus sign takes one of the ten, so negative
    // numbers have nine digits, and the range is not symmetric: 9999999999 down to -999999999.
    QTest::newRow("3") << qint64(3) << "0000000003";
    QTest::newRow("1200") << qint64(1200) << "0000001200";
    QTest::newRow("blue") << qint64(16711680) << "0016711680";
    QTest::newRow("-1") << qint64(-1) << "-000000001";
    QTest::newRow("-15") << qint64(-15) << "-000000015";
    QTest::newRow("0") << qint64(0) << "0000000000";
    QTest::newRow("largest") << protocol::FieldMax << "9999999999";
    QTest::newRow("most negative") << protocol::FieldMin << "-999999999";
}

void TestProtocol::formatSend()
{
    QFETCH(qint64, value);
    QFETCH(QString, field);
    QCOMPARE(sFormatSend(value), field);
}

void TestProtocol::formatSendRoundsReals_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("field");
    // Rounding goes to the nearest whole number, also below zero: -14.6 becomes -15, where cutting
    // off the fraction would give -14.
    QTest::newRow("1199.6") << 1199.6 << "0000001200";
    QTest::newRow("1200.4") << 1200.4 << "0000001200";
    QTest::newRow("-14.6") << -14.6 << "-000000015";
    // Rounds to zero and must not leave a minus sign in the field.
    QTest::newRow("-0.4") << -0.4 << "0000000000";
    QTest::newRow("largest") << 9999999999.4 << "9999999999";
    QTest::newRow("most negative") << -999999999.4 << "-999999999";
}

void TestProtocol::formatSendRoundsReals()
{
    QFETCH(double, value);
    QFETCH(QString, field);
    QCOMPARE(sFormatSend(value), field);
}

void TestProtocol::fitsField_data()
{
    QTest::addColumn<double>("real");
    QTest::addColumn<bool>("fits");
    QTest::newRow("zero") << 0.0 << true;
    QTest::newRow("largest") << double(protocol::FieldMax) << true;
    // 10000000000 has eleven digits, one more than the field can hold.
    QTest::newRow("one more") << double(protocol::FieldMax + 1) << false;
    QTest::newRow("most negative") << double(protocol::FieldMin) << true;
    QTest::newRow("one less") << double(protocol::FieldMin - 1) << false;
    QTest::newRow("rounds into the field") << -999999999.4 << true;
    // It is the rounded value that has to fit: -999999999.4 becomes -999999999 and fits, while
    // -999999999.6 becomes -1000000000, eleven characters with its sign.
    QTest::newRow("rounds out of it") << -999999999.6 << false;
    // Every comparison with a nan is false, so a check that only looks for values outside the
    // range would let it through.
    QTest::newRow("nan") << std::nan("") << false;
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << false;
}

void TestProtocol::fitsField()
{
    QFETCH(double, real);
    QFETCH(bool, fits);
    QCOMPARE(protocol::fitsField(real), fits);
    // Whole numbers are judged alike, the extremes of 64 bits included.
    if (std::isfinite(real) && real == std::round(real))
        QCOMPARE(protocol::fitsField(qint64(real)), fits);
    // These two do not depend on the row. The smallest 64-bit number has no positive counterpart,
    // so a check that first takes the absolute value would overflow on it.
    QVERIFY(!protocol::fitsField(std::numeric_limits<qint64>::min()));
    QVERIFY(!protocol::fitsField(std::numeric_limits<qint64>::max()));
}

void TestProtocol::params_data()
{
    QTest::addColumn<QString>("payload");
    QTest::addColumn<int>("num");
    QTest::addColumn<QString>("param");
    QTest::addColumn<QString>("longParam");
    // num counts fields of ten characters from 1. sParam returns that field alone, sLongParam
    // everything from its start to the end, which is how a name or text after the numbers is read.
    QTest::newRow("people") << "0000000003Bob" << 1 << "0000000003" << "0000000003Bob";
    // Field 2 starts at character 10, right after the index, so it holds "Bob".
    QTest::newRow("people name") << "0000000003Bob" << 2 << "Bob" << "Bob";
    // A payload that ends inside a field gives what there is, without padding.
    QTest::newRow("short") << "00003" << 1 << "00003" << "00003";
    QTest::newRow("beyond") << "0000000003" << 2 << "" << "";
    QTest::newRow("empty") << "" << 1 << "" << "";
    // Positions count characters and not encoded bytes, so text in another script does not shift
    // the fields.
    QTest::newRow("chinese text") << "-000000001张三" << 2 << "张三" << "张三";
}

void TestProtocol::params()
{
    QFETCH(QString, payload);
    QFETCH(int, num);
    QFETCH(QString, param);
    QFETCH(QString, longParam);
    QCOMPARE(sParam(payload, num), param);
    QCOMPARE(sLongParam(payload, num), longParam);
}

void TestProtocol::readFields_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("int16Ok");
    QTest::addColumn<int>("int16");
    QTest::addColumn<bool>("realOk");
    // realOk is separate because a field can be a good number and still be too large for 16 bits.
    QTest::newRow("index") << "0000000003" << true << 3 << true;
    QTest::newRow("host") << "-000000001" << true << -1 << true;
    QTest::newRow("missing") << "" << false << 0 << false;
    QTest::newRow("letters") << "00000000ab" << false << 0 << false;
    // Only zeros are accepted as padding; leading blanks make the field unreadable, not 3.
    QTest::newRow("blanks") << "       003" << false << 0 << false;
    // 40000 is above 32767, so it must be refused and not wrapped round to a negative index.
    QTest::newRow("beyond 16 bits") << "0000040000" << false << 0 << true;
    QTest::newRow("lone minus") << "-" << false << 0 << false;
}

void TestProtocol::readFields()
{
    QFETCH(QString, field);
    QFETCH(bool, int16Ok);
    QFETCH(int, int16);
    QFETCH(bool, realOk);
    const auto index = protocol::readInt16(field);
    QCOMPARE(index.has_value(), int16Ok);
    // In rows without a value the int16 column is only a filler and is not compared.
    if (index)
        QCOMPARE(int(*index), int16);
    QCOMPARE(protocol::readReal(field).has_value(), realOk);
    // Runs in every row: a number beyond 16 bits survives being written to a field and read back.
    QCOMPARE(protocol::readInt32(sFormatSend(qint64(16711680))), std::optional<qint32>(16711680));
}

void TestProtocol::splitTag_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("payload");
    QTest::newRow("message") << "[Message]Bob: hello" << "[Message]" << "Bob: hello";
    // The tag ends at the first closing bracket, so brackets in a name or text stay in the
    // payload.
    QTest::newRow("bracket in name") << "[Joined]B]ob" << "[Joined]" << "B]ob";
    // Without a tag the payload is empty too; the text is not handed on as if it were one.
    QTest::newRow("no bracket") << "hello" << "" << "";
    QTest::newRow("empty payload") << "[Clear Draw]" << "[Clear Draw]" << "";
}

void TestProtocol::splitTag()
{
    QFETCH(QString, line);
    QFETCH(QString, tag);
    QFETCH(QString, payload);
    const auto split = protocol::splitTag(line);
    QCOMPARE(split.tag.toString(), tag);
    QCOMPARE(split.payload.toString(), payload);
}

void TestProtocol::isBlank_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("blank");
    QTest::newRow("empty") << "" << true;
    QTest::newRow("three spaces") << "   " << true;
    // Only the ordinary space counts as blank here, so a tab or an ideographic space is text.
    QTest::newRow("tab") << "\t" << false;
    QTest::newRow("ideographic space") << QString(QChar(0x3000)) << false;
    QTest::newRow("text") << " a " << false;
}

void TestProtocol::isBlank()
{
    QFETCH(QString, text);
    QFETCH(bool, blank);
    QCOMPARE(IsBlank(text), blank);
}

void TestProtocol::builtLines_data()
{
    QTest::addColumn<QString>("built");
    QTest::addColumn<QString>("expected");
    using namespace protocol;
    QTest::newRow("joined") << joinedLine("Ann") << "[Joined]Ann";
    QTest::newRow("change name") << changeNameLine("Bo b") << "[Change Name]Bo b";
    QTest::newRow("new name list") << newNameListLine() << "[NEW NAME LIST]";
    // The name follows the index directly. The fixed width of ten characters marks where it
    // starts, even for a name that begins with a digit.
    QTest::newRow("people, host") << peopleLine(-1, "Ann") << "[People]-000000001Ann";
    QTest::newRow("people, member") << peopleLine(12, QString()) << "[People]0000000012";
    QTest::newRow("message") << messageLine("Ann: hi") << "[Message]Ann: hi";
    // The first field is the number of targets, then comes one field for each, then the text. The
    // reader needs the count to know where the text starts.
    QTest::newRow("private, two") << privateMessageLine({3, -1}, "*Bob*: psst")
                                  << "[Private Message]00000000020000000003-000000001*Bob*: psst";
    QTest::newRow("private, none") << privateMessageLine({}, "x") << "[Private Message]0000000000x";
    // Halves round away from zero: 150.5 gives 151, -0.5 gives -1 and -149.5 gives -150. The order
    // is x1, y1, x2, y2, colour.
    QTest::newRow("stroke, rounded")
        << strokeLine(QLineF(150.5, -0.5, -149.5, 30), 16711680)
        << "[Line]0000000151" "-000000001" "-000000150" "0000000030" "0016711680";
    QTest::newRow("clear") << clearDrawLine() << "[Clear Draw]";
    QTest::newRow("disconnected") << disconnectedLine(7) << "[Disconnected]0000000007";
    QTest::newRow("kicked") << kickedLine(32767) << "[Kicked]0000032767";
    // The same tag serves both directions: from the host it carries a state, 0 for asked and 1 for
    // wrong, from a member the code itself.
    QTest::newRow("code asked") << codeRequestLine(false) << "[Code]0000000000";
    QTest::newRow("code wrong") << codeRequestLine(true) << "[Code]0000000001";
    QTest::newRow("code given") << codeLine("blue moon") << "[Code]blue moon";
}

void TestProtocol::builtLines()
{
    QFETCH(QString, built);
    QFETCH(QString, expected);
    QCOMPARE(built, expected);
    // Every built line reads back by the tag it was built with.
    QCOMPARE(protocol::splitTag(built).tag.toString(), expected.left(expected.indexOf(u']') + 1));
}

void TestProtocol::readEvents_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("fromMember"); // as a host reads it
    QTest::addColumn<QString>("fromHost");   // as a member reads it
    const QString stroke = "[Line]0000000001" "-000000002" "0000000003" "0000000004" "0000000255";
    QTest::newRow("stroke") << stroke << "stroke 1 -2 3 4 255" << "stroke 1 -2 3 4 255";
    // The last field becomes "000000025x". One unreadable field drops the whole stroke, so no line
    // is drawn from the four good ones.
    QTest::newRow("stroke short of its colour") << stroke.chopped(1) + "x" << "none" << "none";
    // The host index -1 may appear twice and both are kept, so whoever handles the event must
    // expect duplicates. Read as coming from a host, the tag is no event.
    QTest::newRow("private, the host listed twice")
        << "[Private Message]0000000002-000000001-000000001*Bob*: psst" << "private -1,-1 *Bob*: psst" << "none";
    QTest::newRow("private for nobody") << "[Private Message]0000000000x" << "none" << "none";
    // The count promises one target, but its field is no number, so the message is dropped and not
    // sent to fewer people.
    QTest::newRow("private, a target unread") << "[Private Message]0000000001abcdefghijx" << "none" << "none";
    // A member's line is a count followed by the token. From the host the whole payload is the
    // token, digits included.
    QTest::newRow("resume with a count") << "[Resume]0000000042tok" << "resume 42 tok" << "token 0000000042tok";
    // "tok" is shorter than a field, so it is taken up by the count, which reads as 0, and nothing
    // remains for the token. The event is still reported.
    QTest::newRow("resume, count unread") << "[Resume]tok" << "resume 0 " << "token tok";
    QTest::newRow("person") << "[People]-000000001Ann" << "none" << "person -1 Ann";
    // Index 0 is given to nobody, so such an entry is dropped although the number itself is
    // readable.
    QTest::newRow("person 0 is nobody") << "[People]0000000000Ann" << "none" << "none";
    QTest::newRow("kicked") << "[Kicked]0000000003" << "none" << "kicked 3";
    QTest::newRow("gone, index unread") << "[Disconnected]x" << "none" << "none";
    QTest::newRow("joined") << "[Joined]Bob" << "joined Bob" << "joined Bob";
    QTest::newRow("rename") << "[Change Name]Bo" << "rename Bo" << "none";
    // To a host this is a code that happens to consist of digits, and it must be passed on
    // unchanged; only a member reads it as a state.
    QTest::newRow("code, wrong") << "[Code]0000000001" << "code 0000000001" << "code wrong";
    // Only 0 and 1 are states, so a member ignores any other number.
    QTest::newRow("code, no state") << "[Code]0000000002" << "code 0000000002" << "none";
    QTest::newRow("code, text") << "[Code]blue moon" << "code blue moon" << "none";
    QTest::newRow("unknown tag") << "[Ping]" << "none" << "none";
}

void TestProtocol::readEvents()
{
    QFETCH(QString, line);
    QFETCH(QString, fromMember);
    QFETCH(QString, fromHost);
    // Both readers get the same line, so a mix-up of the two directions shows up in the rows where
    // the columns differ.
    QCOMPARE(std::visit(Described(), protocol::readFromMember(line)), fromMember);
    QCOMPARE(std::visit(Described(), protocol::readFromHost(line)), fromHost);
}

QTEST_APPLESS_MAIN(TestProtocol)
#include "tst_protocol.moc"

