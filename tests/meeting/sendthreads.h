#pragma once
// The send workers of this process, counted by the name they give themselves.

#include "meeting/sendworkers.h"

#include <QDir>
#include <QFile>

inline int sendWorkerThreads()
{
    const QDir tasks(QStringLiteral("/proc/self/task"));
    int count = 0;
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(task + QLatin1String("/comm")));
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == SendWorkers::ThreadName)
            ++count;
    }
    return count;
}
