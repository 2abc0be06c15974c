/*
 * Stands in for the user: a test fills the answers beforehand, runs the code, then inspects what
 * was asked. Answers are used up in order, and an empty queue falls back to a default.
 */
#pragma once
// Test seams: message boxes (a prompter handed to the windows) and save dialogs are answered
// from queues and recorded.

#include "dialogs/commondialog.h"
#include "dialogs/messagebox.h"

#include <QList>
#include <QStringList>

class BoxAnswers final : public MessagePrompter
{
public:
    messagebox::Result showMessageBox(const QString &text, messagebox::Flags flags, const QString &title,
                                      const QString &helpFile, int helpContext) override
    {
        asked.append({text, flags, title, helpFile, helpContext});
        return messagebox::Result(answers.isEmpty() ? defaultAnswer : answers.takeFirst());
    }
    messagebox::Result askWithCaptions(const QString &text, messagebox::Flags flags, const QString &title,
                                       const QStringList &captions) override
    {
        // Goes through showMessageBox() so both kinds of question share one queue and one record;
        // the captions are then added to the entry just appended.
        const messagebox::Result answer = showMessageBox(text, flags, title, QString(), 0);
        asked.last().captions = captions;
        return answer;
    }

    QStringList texts() const
    {
        QStringList list;
        for (const MessageBoxRequest &request : asked)
            list << request.text;
        return list;
    }

    QList<MessageBoxRequest> asked;
    QList<int> answers; // result codes
    int defaultAnswer = messagebox::ResultOk;
};

class SaveAnswers
{
public:
    SaveAnswers()
    {
        // The responder is global and captures this, so only one SaveAnswers should live at a
        // time, and copying is ruled out below. An empty queue answers with an empty file name.
        setSaveFileResponder([this](const SaveFileRequest &request) {
            asked.append(request);
            return answers.isEmpty() ? QString() : answers.takeFirst();
        });
    }
    ~SaveAnswers() { setSaveFileResponder({}); }
    SaveAnswers(const SaveAnswers &) = delete;
    SaveAnswers &operator=(const SaveAnswers &) = delete;

    QList<SaveFileRequest> asked;
    QStringList answers;
};
