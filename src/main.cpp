// `tavrin`: hands its request to the Tavrin already running on this display and ends, or, when
// none runs, becomes the window program. It never loads the web engine itself, so a hand-over
// costs a small process, not a browser.
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <cstdio>
#include <memory>

#include "cli/CommandLine.h"
#include "cli/DisplayCheck.h"
#include "cli/PlatformChoice.h"
#include "cli/SingleInstance.h"
#include "cli/Start.h"
#include "platform/OwnEnvironment.h"

int main(int argc, char** argv) {
    using namespace tavrin::cli;
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    const CommandLine commandLine = ParseCommandLine(arguments);
    if (const std::optional<int> status = FinishEarly(commandLine)) return *status;

    ApplyPreferredPlatform();
    // Qt's start-up on X takes a launcher's startup ID out of the environment, to end the
    // launch at its first window; this process shows none. The running window ends the launch
    // of a request handed over to it; the window program this process may become ends its own.
    const QByteArray startupId = qgetenv("DESKTOP_STARTUP_ID");
    std::unique_ptr<QCoreApplication> app;
    if (NeedsDesktopText(commandLine.request)) {
        if (SaidThereIsNoDisplay()) return 1;
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    Request request = WithDesktopText(commandLine.request);
    request.startupId = startupId;
    if (const std::optional<Answer> answer = SendToInstance(InstanceSocketPath(), request))
        return Report(*answer);
    if (request.command == Request::Command::Quit) return 0;  // nothing runs that could quit

    // Beside the program in the build, under lib/tavrin once installed: the same relative path.
    const QByteArray window = QFile::encodeName(QCoreApplication::applicationDirPath() +
                                                QStringLiteral("/" TAVRIN_WINDOW_PROGRAM));
    app.reset();
    // The window program makes the same choices itself, and must find the user's values to
    // give the programs it starts.
    tavrin::platform::RestoreUserVariables();
    if (!startupId.isEmpty()) qputenv("DESKTOP_STARTUP_ID", startupId);
    ::execv(window.constData(), argv);
    std::fprintf(stderr, "tavrin: cannot start %s\n", window.constData());
    return 1;
}
