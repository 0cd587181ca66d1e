// The cost of a hand-over, side by side with a cold start in the same run, on the real window:
//   (a) hand-over: from the spawn of `tavrin --mode 3 --site F2 WORD` while a Tavrin runs (this
//       bench is that Tavrin, built as the window program builds it) to the Navigate it issues
//       in the running window; with the peak RSS of the spawned process (through /usr/bin/time,
//       which adds its own exec to the time);
//   (b) cold start: from the spawn of `tavrin` with no instance on the display to its window
//       being mapped (seen by polling the X server every 2 ms).
//
//   xvfb-run -a build/bench/handoff_bench [RUNS]      (default 15 hand-overs, 5 cold starts)
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <vector>

#include "app/Program.h"
#include "app/RemoteControl.h"
#include "cli/SingleInstance.h"
#include "platform/qt/ChromiumSetup.h"
#include "platform/qt/X11.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

QString Launcher() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../src/tavrin");
}

// Through /usr/bin/time when `rssFile` is given: a child's peak RSS as wait4 reports it starts
// from its parent's, and this parent is a whole browser.
pid_t Spawn(const QStringList& arguments, const QByteArray& runtimeDir,
            const QString& rssFile = QString()) {
    std::vector<QByteArray> storage;
    if (!rssFile.isEmpty())
        storage = {"/usr/bin/time", "-f", "%M", "-o", QFile::encodeName(rssFile)};
    storage.push_back(QFile::encodeName(Launcher()));
    for (const QString& a : arguments) storage.push_back(a.toUtf8());
    std::vector<char*> argv;
    for (QByteArray& s : storage) argv.push_back(s.data());
    argv.push_back(nullptr);
    std::vector<QByteArray> envStorage;
    for (char** e = environ; *e; ++e)
        if (!QByteArray(*e).startsWith("XDG_RUNTIME_DIR=") &&
            !QByteArray(*e).startsWith("QTWEBENGINE_"))
            envStorage.emplace_back(*e);
    envStorage.push_back("XDG_RUNTIME_DIR=" + runtimeDir);
    std::vector<char*> envp;
    for (QByteArray& s : envStorage) envp.push_back(s.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// A mapped top-level window whose _NET_WM_PID is `pid`.
bool MappedWindowOf(xcb_connection_t* c, pid_t pid) {
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr);
    if (!tree) return false;
    bool found = false;
    const xcb_atom_t wmPid = tavrin::platform::qt::x11::Atom(c, "_NET_WM_PID");
    xcb_window_t* children = xcb_query_tree_children(tree);
    for (int i = 0; i < xcb_query_tree_children_length(tree) && !found; ++i) {
        xcb_get_window_attributes_reply_t* a =
            xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, children[i]), nullptr);
        const bool mapped = a && a->map_state == XCB_MAP_STATE_VIEWABLE;
        free(a);
        if (!mapped) continue;
        const std::vector<std::uint32_t> p =
            tavrin::platform::qt::x11::Property(c, children[i], wmPid, XCB_ATOM_CARDINAL);
        found = !p.empty() && p[0] == static_cast<std::uint32_t>(pid);
    }
    free(tree);
    return found;
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::atoi(argv[1]) : 15;
    tavrin::platform::qt::PrepareChromiumEnvironment();
    QApplication app(argc, argv);
    QTemporaryDir runtime;
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));

    tavrin::Program program;
    tavrin::RemoteControl control(program);
    std::optional<Clock::time_point> navigated;
    tavrin::cli::InstanceServer server(
        [&](const tavrin::cli::Request& r) { return control.Check(r); },
        [&](const tavrin::cli::Request& r) {
            control.Run(r);  // Navigate is issued inside
            navigated = Clock::now();
        });
    if (server.ClaimPath(tavrin::cli::InstanceSocketPath()) !=
        tavrin::cli::InstanceServer::Claim::Ours)
        return 1;
    program.form1.Show();
    QTest::qWait(3000);  // start-up settles

    std::vector<double> handoff, rss;
    for (int i = 0; i < runs; ++i) {
        navigated.reset();
        const Clock::time_point spawned = Clock::now();
        const QString rssFile = runtime.filePath(QStringLiteral("rss"));
        const pid_t pid = Spawn({"--mode", "3", "--site", "F2", QStringLiteral("word%1").arg(i)},
                                QFile::encodeName(runtime.path()), rssFile);
        while (!navigated && Ms(Clock::now() - spawned) < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        int status = 0;
        waitpid(pid, &status, 0);
        QFile file(rssFile);
        const double peak =
            file.open(QIODevice::ReadOnly) ? file.readAll().trimmed().toDouble() / 1024.0 : -1.0;
        if (navigated) handoff.push_back(Ms(*navigated - spawned));
        rss.push_back(peak);
        std::printf("hand-over %2d: %6.1f ms to Navigate, peak RSS %5.1f MB, exit %d\n", i + 1,
                    navigated ? Ms(*navigated - spawned) : -1.0, peak, WEXITSTATUS(status));
        QTest::qWait(300);
    }

    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    std::vector<double> cold;
    for (int i = 0; i < std::max(3, runs / 3); ++i) {
        QTemporaryDir own;
        QFile::setPermissions(own.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const Clock::time_point spawned = Clock::now();
        const pid_t pid = Spawn({}, QFile::encodeName(own.path()));
        std::optional<double> shown;
        while (!shown && Ms(Clock::now() - spawned) < 30000) {
            if (MappedWindowOf(c, pid))
                shown = Ms(Clock::now() - spawned);
            else
                usleep(2000);
        }
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        if (shown) cold.push_back(*shown);
        std::printf("cold start %2d: %6.1f ms to the window mapped\n", i + 1, shown.value_or(-1.0));
        QTest::qWait(500);
    }
    xcb_disconnect(c);

    const double h = Median(handoff), s = Median(cold);
    std::printf("\nmedian hand-over %.1f ms (peak RSS %.1f MB), cold start %.1f ms: %.2fx\n", h,
                Median(rss), s, s > 0 ? h / s : 0.0);
    return 0;
}
