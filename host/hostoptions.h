#pragma once
// tavelin-host's command line: the host's name, the port, catching up late joiners, the bounds
// on connections that have not joined, and --stats for the benchmark (instead of operator commands).

#include "meeting/admission.h"

#include <QString>
#include <optional>

class QCommandLineParser;

struct HostOptions
{
    QString name;
    int port = 0;
    bool catchUp = true;
    bool stats = false;
    Admission::Limits limits;
};

void addHostOptions(QCommandLineParser &parser);
// The options of a processed command line; nothing, after a line on standard error, when one
// of them is out of its range.
std::optional<HostOptions> hostOptions(const QCommandLineParser &parser);
