// A member who joins late ends with the same board, pixel for pixel, as a member who was there
// from the start, even when a stroke crosses the older drawing while the catch-up is under way.
#include "answers.h"
#include "mouse.h"

#include "meeting/meeting.h"
#include "meeting_window/colourswatch.h"
#include "meeting_window/drawingboard.h"
#include "meeting_window/drawingsurface.h"

#include <QPushButton>
#include <QTest>
#include <memory>

namespace {

// One copy of the program as far as the drawing goes: a meeting and a shown drawing board,
// wired as the meeting window wires them.
struct Participant
{
    Participant()
    {
        boxes.defaultAnswer = messagebox::ResultYes;
        QObject::connect(&board, &DrawingBoard::strokeDrawn, &meeting, &Meeting::sendStroke);
        QObject::connect(&board, &DrawingBoard::cleared, &meeting, &Meeting::sendClearDrawing);
        QObject::connect(&meeting, &Meeting::segmentReceived, &board, &DrawingBoard::drawSegment);
        QObject::connect(&meeting, &Meeting::drawingCleared, &board, &DrawingBoard::clearDrawing);
        board.resize(400, 300);
        board.layoutPage();
        board.show();
    }

    QImage picture() const { return board.picDraw()->picture(); }

    // A press at from and a left-button drag to to in steps moves, with swatch colour. Whole
    // pixels each: the wire carries whole twips, and a board draws its own strokes unrounded.
    void drag(QPoint from, QPoint to, int colour, int steps)
    {
        QTest::mouseClick(board.picSelColor(colour), Qt::LeftButton);
        QWidget *surface = board.picDraw();
        press(surface, from);
        for (int i = 1; i <= steps; ++i)
            moveHeld(surface, from + (to - from) * i / steps);
        release(surface, to);
    }

    Meeting meeting;
    BoxAnswers boxes; // "清除" asks first; the answer is 是(&Y)
    DrawingBoard board{boxes};
};

} // namespace

class TestCatchUpBoard : public QObject
{
    Q_OBJECT
private slots:
    void lateMemberSeesTheSameBoard_data();
    void lateMemberSeesTheSameBoard();

private:
    std::unique_ptr<Participant> joined(const QString &name, int index);

    std::unique_ptr<Participant> m_host;
};

std::unique_ptr<Participant> TestCatchUpBoard::joined(const QString &name, int index)
{
    auto member = std::make_unique<Participant>();
    member->meeting.connectToHost(QStringLiteral("127.0.0.1"), name, m_host->meeting.listeningPort());
    const auto inRoster = [&] { return m_host->meeting.roster().rowOf(index) >= 0; };
    return QTest::qWaitFor(inRoster, 5000) ? std::move(member) : nullptr;
}

void TestCatchUpBoard::lateMemberSeesTheSameBoard_data()
{
    QTest::addColumn<bool>("clearMeanwhile");
    QTest::newRow("a stroke across the drawing while the catch-up runs") << false;
    QTest::newRow("a clear and a stroke while the catch-up runs") << true;
}

void TestCatchUpBoard::lateMemberSeesTheSameBoard()
{
    QFETCH(bool, clearMeanwhile);
    m_host = std::make_unique<Participant>();
    m_host->meeting.becomeHost(QStringLiteral("Ann"), 0);
    QVERIFY(m_host->meeting.bHost());
    const auto bob = joined(QStringLiteral("Bob"), 1);
    QVERIFY(bob);

    // Drawn before the clear: none of it may come back.
    m_host->drag({10, 10}, {390, 290}, 2, 20);
    bob->drag({390, 10}, {10, 290}, 6, 20);
    // Bob's own strokes come back from the host; a clear before they have would not stay clear.
    QTRY_VERIFY(m_host->meeting.queue().isEmpty());
    QTRY_COMPARE(m_host->picture(), bob->picture());
    const QImage drawnBefore = bob->picture();
    bob->board.cmdClearDraw()->click();
    QTRY_COMPARE(m_host->picture(), bob->picture());
    QVERIFY(bob->picture() != drawnBefore);

    // The drawing since the clear, by both, crossing each other.
    for (int row = 0; row < 10; ++row) {
        m_host->drag({20, 20 + 25 * row}, {380, 30 + 25 * row}, row % SwatchCount, 10);
        bob->drag({20 + 35 * row, 10}, {30 + 35 * row, 290}, (row + 5) % SwatchCount, 10);
    }
    QTRY_VERIFY(m_host->meeting.queue().isEmpty());
    QTRY_COMPARE(bob->picture(), m_host->picture());

    const auto cy = joined(QStringLiteral("Cy"), 2);
    QVERIFY(cy);
    // While Cy's catch-up runs, Bob draws across the older strokes in a colour of his own,
    // after a clear in one row.
    if (clearMeanwhile)
        bob->board.cmdClearDraw()->click();
    bob->drag({5, 150}, {395, 155}, 13, 5);
    QTRY_VERIFY_WITH_TIMEOUT(m_host->meeting.queue().isEmpty() && bob->picture() == m_host->picture(), 10000);
    QTRY_COMPARE(cy->picture(), bob->picture());
    m_host.reset();
}

QTEST_MAIN(TestCatchUpBoard)
#include "tst_catchupboard.moc"
