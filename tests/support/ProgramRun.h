#pragma once
// The real `tavrin` program, started as a user starts it on the test's display and watched from
// outside: its window, its processes, what it prints, and a close request as a window manager
// (or a session) sends it.
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <optional>

namespace tavrin::testing {

// The program built beside the test programs; empty if it is not there.
QString TavrinProgram();

// Asks the X window to close (WM_DELETE_WINDOW), as a window manager's close box does; works
// without a window manager.
bool RequestClose(const QString& windowId);

class ProgramRun {
public:
    // Starts the program in the test's environment (without what the test program set for its
    // own Chromium), with these variables added or replaced; as another user if given (the
    // test must run as root then), with `home` as its home, which it must be able to write, and
    // these command line arguments.
    ProgramRun(const QString& home, const QProcessEnvironment& extra = QProcessEnvironment(),
               std::optional<unsigned> user = std::nullopt, const QStringList& arguments = {});
    ~ProgramRun();

    bool Started() const { return process_.state() == QProcess::Running; }
    // The environment it was started with.
    QProcessEnvironment Environment() const { return process_.processEnvironment(); }
    qint64 Pid() const { return process_.processId(); }
    // The id of its visible main window, waited for; empty if none appeared.
    QString WaitForWindow(int timeoutMs = 20000);
    // Its visible top-level X windows.
    QStringList VisibleWindows() const;
    // The program and every process it started, directly or not.
    QList<qint64> ProcessTree() const;
    // Waits for the program to end; true if it ended by itself with exit code 0.
    bool WaitForCleanExit(int timeoutMs = 15000);
    // Everything it wrote to stdout and stderr so far.
    QByteArray Output();

private:
    QProcess process_;
    QByteArray output_;
};

// A process's command line arguments and environment, from /proc.
QStringList CommandLine(qint64 pid);
QProcessEnvironment EnvironmentOf(qint64 pid);

}  // namespace tavrin::testing
