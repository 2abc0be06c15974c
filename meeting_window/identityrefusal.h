#pragma once
// The box a member sees when its host's identity is refused (PinRefusal): which host, both
// fingerprints, and what to do: ask the host's person, and forget the old fingerprint under
// "网络会议 → 已记住的主机…" when the host really changed.

#include "meeting/pinstore.h"

#include <QString>

QString identityRefusalText(const PinRefusal &refusal);
