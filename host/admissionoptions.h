#pragma once
// tavelin-host's bounds on connections: those that have not joined yet
// (--max-unjoined-per-address, --max-unjoined), members joined at once (--max-members, and from
// one address --max-members-per-address) and what
// the host may hold unsent for them (--send-budget).

#include "meeting/admission.h"
#include "meeting/sendbudget.h"

#include <optional>

class QCommandLineParser;

void addAdmissionOptions(QCommandLineParser &parser);
// The bounds given on the command line; nothing when one is not a whole number of 1 or more.
std::optional<Admission::Limits> admissionLimits(const QCommandLineParser &parser);
// The budget given; nothing when it is not a whole number of MiB from 1.
std::optional<sendbudget::Limits> sendBudget(const QCommandLineParser &parser);
