#pragma once
// The program's command line: what a start asks for, its help and version texts, and the
// messages for bad use. Parsing only; nothing here touches a window or a socket.
#include <QString>
#include <QStringList>

#include "cli/Request.h"

namespace tavrin::cli {

// Exit status of a start whose command line (or request) cannot be carried out.
inline constexpr int kBadUseExit = 2;

struct CommandLine {
    enum class Outcome { Run, Help, Version, BadUse };
    Outcome outcome = Outcome::Run;
    Request request;
    QString output;  // the help or version text, or the message for bad use
};

// `arguments` as main() gets them, the program's name first.
CommandLine ParseCommandLine(const QStringList& arguments);

// Why the window cannot carry out `request` while in `currentMode`, or empty if it can: a
// mode out of range, or a key that mode has no site for.
QString CheckRequest(const Request& request, int currentMode);

// Whether `request` is a lookup left to the window's mode while the window has none selected
// (its mode list's field was typed into): the window's state, not the caller's mistake.
bool LacksMode(const Request& request, int currentMode);

}  // namespace tavrin::cli
