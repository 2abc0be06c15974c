#pragma once
// tavelin-host's bounds on connections that have not joined yet: --max-unjoined-per-address and
// --max-unjoined.

#include "meeting/admission.h"

#include <optional>

class QCommandLineParser;

void addAdmissionOptions(QCommandLineParser &parser);
// The bounds given on the command line; nothing when one is not a whole number of 1 or more.
std::optional<Admission::Limits> admissionLimits(const QCommandLineParser &parser);
