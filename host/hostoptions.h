#pragma once
// tavelin-host's command line: the host's name, the port, catching up late joiners, the meeting
// code (from a file, the environment or the command line), the bounds on connections and what
// is sent to them, where the host's key is kept, and --stats for the benchmark (instead of
// operator commands).

#include "meeting/admission.h"
#include "meeting/sendbudget.h"

#include <QString>
#include <optional>

class QCommandLineParser;

struct HostOptions
{
    QString name;
    int port = 0;
    bool catchUp = true;
    bool stats = false;
    QString code; // the meeting code, empty: none
    QString stateDirectory; // the host's key lives here (hostidentity.h)
    Admission::Limits limits;
    sendbudget::Limits budget;
};

void addHostOptions(QCommandLineParser &parser);
// The options of a processed command line; nothing, after a line on standard error, when one
// of them is out of its range.
std::optional<HostOptions> hostOptions(const QCommandLineParser &parser);
