#pragma once
// What every start does before it may become the instance, shared by the small `tavrin` that
// hands requests over and the window program behind it.
#include <optional>

#include "cli/CommandLine.h"
#include "cli/InstanceMessage.h"

namespace tavrin::cli {

// Prints the help, the version or the message for bad use; the exit status then, or nothing
// when the start goes on.
std::optional<int> FinishEarly(const CommandLine& commandLine);

// Whether the request needs the desktop's selection or clipboard (and so a QGuiApplication).
bool NeedsDesktopText(const Request& request);

// A --selection or --clipboard request with the text read now (a QGuiApplication must exist);
// an empty selection only shows the window.
Request WithDesktopText(Request request);

// Prints the instance's message, if any, on stderr; its status.
int Report(const Answer& answer);

}  // namespace tavrin::cli
