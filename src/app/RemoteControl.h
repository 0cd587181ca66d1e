#pragma once
// Requests from outside (a later start, a D-Bus call) carried out on the running window through
// the window's own handlers, so they behave exactly as a user's clicks and keys do.
#include "cli/InstanceMessage.h"
#include "cli/Request.h"

namespace tavrin {

class Program;

class RemoteControl {
public:
    explicit RemoteControl(Program& program) : program_(program) {}

    // Bad use (a mode or key the window has no site for) is refused with a message; nothing
    // of the window changes then. A lookup refused only because the window has no mode selected
    // still shows the window, once the answer is on its way: the user picks the mode there.
    cli::Answer Check(const cli::Request& request);
    // Carries out a request that passed the check, and ends the launch it came with.
    void Run(const cli::Request& request);
    // The launcher that started `request` (freedesktop Startup Notification) hears that its
    // launch is over; nothing for a request no launcher started.
    void EndLaunch(const cli::Request& request);

private:
    void Show();
    void Toggle();
    void Lookup(const cli::Request& request);
    Program& program_;
};

}  // namespace tavrin
