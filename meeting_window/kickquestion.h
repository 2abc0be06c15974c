#pragma once
// "出局" asks first: it names whom it removes and from which address, and its buttons say what
// each answer does. Keeping them out refuses the one address (the host's own machine on every
// loopback address), which the question says.
//   请出(&K)        remove them (no key of its own for the next: with "(&B)" it would not fit)
//   请出并禁止      remove them and refuse their addresses for the rest of the meeting
//   取消(&C)        remove nobody (the default, and what Esc presses)

#include <QString>
#include <QStringList>

class Meeting;
class MessagePrompter;

// The question for the selected members of meeting's roster; empty when none is selected.
QString kickQuestion(const Meeting &meeting);
// The captions of its buttons, left to right.
QStringList kickAnswers();
// Asks through prompter, then kicks as answered; with nobody selected it only clears the selection.
void askAndKick(Meeting &meeting, MessagePrompter &prompter);
