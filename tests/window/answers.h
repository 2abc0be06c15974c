#pragma once
// Test seams: message boxes and save dialogs are answered from queues and recorded.

#include "dialogs/commondialog.h"
#include "dialogs/messagebox.h"

#include <QList>
#include <QStringList>

class BoxAnswers
{
public:
    BoxAnswers()
    {
        setMessageBoxResponder([this](const MessageBoxRequest &request) {
            asked.append(request);
            return answers.isEmpty() ? defaultAnswer : answers.takeFirst();
        });
    }
    ~BoxAnswers() { setMessageBoxResponder({}); }
    BoxAnswers(const BoxAnswers &) = delete;
    BoxAnswers &operator=(const BoxAnswers &) = delete;

    QStringList texts() const
    {
        QStringList list;
        for (const MessageBoxRequest &request : asked)
            list << request.text;
        return list;
    }

    QList<MessageBoxRequest> asked;
    QList<int> answers;
    int defaultAnswer = 16;
};

class SaveAnswers
{
public:
    SaveAnswers()
    {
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
