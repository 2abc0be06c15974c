#pragma once
// "出局" asks first: it names whom it removes, from which address, and offers to keep them out
// for the rest of the meeting, saying that this keeps out the one address (the host's own machine
// on every loopback address).
//   是(&Y)   remove them and refuse their addresses
//   否(&N)   remove them
//   取消(&C) remove nobody (the default)

#include <QString>

class Meeting;
class MessagePrompter;

// The question for the selected members of meeting's roster; empty when none is selected.
QString kickQuestion(const Meeting &meeting);
// Asks through prompter, then kicks as answered; with nobody selected it only clears the selection.
void askAndKick(Meeting &meeting, MessagePrompter &prompter);
