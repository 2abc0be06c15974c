#pragma once
// The one setting kept between runs: the TCP port for hosting and connecting, key "Port" of
// section "Sorvane" in "vorlindo.ini". The file lives in the user's configuration folder
// (QStandardPaths::GenericConfigLocation, ~/.config on Linux), where a Windows copy of the
// program would have kept it in the Windows folder: one file for every program that shares it.
// Keys "UserName" and "HostAddress" of the same section keep the own name and the last host's address,
// filled into the window at start.
// Key "CatchUp" of the same section, 1 unless set to 0, says whether this copy, hosting, brings
// members who join late up to date; it is read only, so a file keeps the keys it was given.
// Key "MembersPerAddress", read alike, is how many members one address may have joined at once
// while this copy hosts (a whole number from 1; 16 unless set).

#include <QString>
#include <optional>

inline constexpr int DefaultPort = 600;

// The port: read from the file when the meeting window loads, written when it unloads.
extern int gPort;
// Whether a late member is brought up to date while this copy hosts; read with the port.
extern bool gCatchUp;
extern int gMembersPerAddress;
// The own name and the last host's address, read and written with the port.
extern QString gName;
extern QString gAddress;

QString preferencesFilePath();

void GetPreferences();
// Why the file could not be written, empty when it was; on failure the stored port stays as it was.
QString WritePreferences();

// A port as the user or the file gives it: a whole number from 1 to 65535, blanks around it allowed.
std::optional<int> parsePort(const QString &text);
