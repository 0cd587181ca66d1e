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
    platform::qt::PrepareChromiumEnvironment();
    QApplication app(argc, argv);
    const cli::Request request = cli::WithDesktopText(commandLine.request);

    std::unique_ptr<RemoteControl> control;
    cli::InstanceServer server([&](const cli::Request& r) { return control->Check(r); },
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
    program.form1.Show();
    if (request.command == cli::Request::Command::Lookup) control->Run(request);
    return app.exec();
}
