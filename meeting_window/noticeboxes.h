#pragma once
// The meeting's notices (meeting/meetingnotice.h) worded and shown as the program's message boxes.

#include "meeting/meetingnotice.h"
#include "meeting/messageprompter.h"

#include <QCoreApplication>

class NoticeBoxes final : public NoticeReceiver
{
    Q_DECLARE_TR_FUNCTIONS(NoticeBoxes)
public:
    explicit NoticeBoxes(MessagePrompter &prompter) : m_prompter(prompter) {}

    void tell(const MeetingNotice &notice) override;
    // The box's text for notice.
    static QString text(const MeetingNotice &notice);

private:
    // What the user may do about a failed connect; empty when nothing.
    static QString advice(const MeetingNotice &notice);

    MessagePrompter &m_prompter;
};
