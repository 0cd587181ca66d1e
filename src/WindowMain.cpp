// The window program: the one Tavrin of this display. It claims the instance's socket before
// building the window; a start that loses the race to another hands its request over instead.
// Then the real toolkit, the window, the event loop until the window unloads.
#include <QApplication>
#include <memory>

#include "app/DBusService.h"
#include "app/Program.h"
#include "app/RemoteControl.h"
#include "cli/CommandLine.h"
#include "cli/DisplayCheck.h"
#include "cli/PlatformChoice.h"
#include "cli/SingleInstance.h"
#include "cli/Start.h"
#include "platform/qt/ChromiumSetup.h"

int main(int argc, char** argv) {
    using namespace tavrin;
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    const cli::CommandLine commandLine = cli::ParseCommandLine(arguments);
    if (const std::optional<int> status = cli::FinishEarly(commandLine)) return *status;

    cli::ApplyPreferredPlatform();
    if (cli::SaidThereIsNoDisplay()) return 1;
    // Qt's start-up takes it out of the environment; a start that hands over passes it on.
    const QByteArray startupId = qgetenv("DESKTOP_STARTUP_ID");
    platform::qt::PrepareChromiumEnvironment();
    QApplication app(argc, argv);
    cli::Request request = cli::WithDesktopText(commandLine.request);
    request.startupId = startupId;

    std::unique_ptr<RemoteControl> control;
    cli::InstanceServer server(
        [&](const cli::Request& r) {
            const cli::Answer answer = control->Check(r);
            // Refused, a request still ends the launch it came with.
            if (answer.status != 0) control->EndLaunch(r);
            return answer;
        },
        [&](const cli::Request& r) { control->Run(r); });
    // Unavailable (no private folder for the socket): this start runs on its own.
    const QString path = cli::InstanceSocketPath();
    if (server.ClaimPath(path) == cli::InstanceServer::Claim::Running) {
        const std::optional<cli::Answer> answer = cli::SendToInstance(path, request);
        return answer ? cli::Report(*answer) : 1;
    }
    if (request.command == cli::Request::Command::Quit) return 0;
    // A fresh window is in word lookup.
    if (const QString why = cli::CheckRequest(request, 0); !why.isEmpty())
        return cli::Report({cli::kBadUseExit, QStringLiteral("tavrin：%1\n").arg(why)});

    Program program;
    control = std::make_unique<RemoteControl>(program);
    DBusService dbus(*control);
    // Qt ends this start's own launch at the window's first map.
    request.startupId.clear();
    program.form1.Show();
    if (request.command == cli::Request::Command::Lookup) control->Run(request);
    return app.exec();
}
