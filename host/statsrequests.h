#pragma once
// With --stats, tavelin-host answers every line on its standard input with one line of the
// send path's figures, so that a program driving it (the benchmark) can read them:
//   stats ticks=<send timer ticks> sent=<lines sent> queued=<lines waiting>

class Meeting;
class QObject;
class QTextStream;

void answerStatsRequests(Meeting &meeting, QTextStream &out, QObject *owner);
