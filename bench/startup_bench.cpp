// Start-up time of the real program, each run a fresh process started the way a desktop starts
// it: from the moment the process is spawned to
//   (a) the window shown: the first expose of the main window, and
//   (b) the built-in instruction page painted: without network the maker's page cannot be
//       reached, the main pane loads its built-in instructions instead, and the renderer has
//       produced two frames after that load finished.
//
//   xvfb-run -a build/bench/startup_bench [RUNS]      (default 7, after one warm-up run)
//   startup_bench --stay SPAWNED_NS                   (the program for bench/startup_vs_peer:
//       prints "painted <us since spawn>" at (b) and runs on until it is ended)
//
// The program re-executes itself as the child for every run, passing the time it spawned it;
// both read the same monotonic clock. Prints every run and the medians.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "PaintedProbe.h"
#include "app/Program.h"
#include "platform/qt/ChromiumSetup.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr char kChildFlag[] = "--child";
constexpr char kStayFlag[] = "--stay";
constexpr int kChildTimeoutMs = 60000;

long long NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch())
        .count();
}

// ---- The child: the program as src/main.cpp runs it, and two milestones -------------------------

// Runs `exposed` at the window's first expose.
class FirstExpose final : public QObject {
public:
    explicit FirstExpose(std::function<void()> exposed) : exposed_(std::move(exposed)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && exposed_ &&
            static_cast<QWindow*>(watched)->isExposed())
            std::exchange(exposed_, nullptr)();
        return false;
    }

private:
    std::function<void()> exposed_;
};

int Child(int argc, char** argv, long long spawnedNs, bool stay) {
    tavrin::platform::qt::PrepareChromiumEnvironment();
    QApplication app(argc, argv);
    tavrin::Program program;
    tavrin::Form1& form1 = program.form1;

    // Both milestones reached, in either order: report, and end as the program ends.
    std::optional<long long> shown, painted;
    bool reported = false;
    auto finish = [&] {
        if (stay) {
            if (painted && !std::exchange(reported, true))
                std::printf("painted %lld\n", (*painted - spawnedNs) / 1000);
            std::fflush(stdout);
            return;
        }
        if (!shown || !painted) return;
        std::printf("%lld %lld\n", (*shown - spawnedNs) / 1000, (*painted - spawnedNs) / 1000);
        std::fflush(stdout);
        QTimer::singleShot(0, [&] { form1.Me.Unload(); });
    };

    FirstExpose expose([&] {
        shown = NowNs();
        finish();
    });
    program.form().window()->windowHandle()->installEventFilter(&expose);

    // The built-in page arrives as a data: address once the maker's page has failed; two
    // animation frames after its load the renderer has drawn it.
    QWebEnginePage* page =
        program.form()
            .window()
            ->findChild<QWebEngineView*>("WebBrowser1", Qt::FindDirectChildrenOnly)
            ->page();
    OnDataPagePainted(page, [&] {
        painted = NowNs();
        finish();
    });
    if (!stay) QTimer::singleShot(kChildTimeoutMs, [] { std::_Exit(1); });

    form1.Show();
    return app.exec();
}

// ---- The parent: spawn, collect, report ---------------------------------------------------------

struct Run {
    double shownMs, paintedMs;
};

std::optional<Run> SpawnOnce(const char* self) {
    int out[2];
    if (pipe(out) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    // Chromium's start-up chatter.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    const std::string spawned = std::to_string(NowNs());
    char* args[] = {const_cast<char*>(self), const_cast<char*>(kChildFlag),
                    const_cast<char*>(spawned.c_str()), nullptr};
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, self, &actions, nullptr, args, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (failed != 0) {
        close(out[0]);
        return std::nullopt;
    }
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);

    long long shownUs = 0, paintedUs = 0;
    if (std::sscanf(text.c_str(), "%lld %lld", &shownUs, &paintedUs) != 2) return std::nullopt;
    return Run{shownUs / 1000.0, paintedUs / 1000.0};
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

int Parent(int runs) {
    char self[4096];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0) return 1;
    self[length] = '\0';
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "no display: run under xvfb-run -a\n");
        return 1;
    }

    std::printf(
        "QTWEBENGINE_CHROMIUM_FLAGS of the user: \"%s\"\n",
        std::getenv("QTWEBENGINE_CHROMIUM_FLAGS") ? std::getenv("QTWEBENGINE_CHROMIUM_FLAGS") : "");
    if (!SpawnOnce(self)) std::printf("warm-up run failed\n");
    std::vector<double> shown, painted;
    for (int i = 1; i <= runs; ++i) {
        const std::optional<Run> run = SpawnOnce(self);
        if (!run) {
            std::printf("run %d: failed\n", i);
            continue;
        }
        std::printf("run %d: window shown %.0f ms, instruction page painted %.0f ms\n", i,
                    run->shownMs, run->paintedMs);
        std::fflush(stdout);
        shown.push_back(run->shownMs);
        painted.push_back(run->paintedMs);
    }
    if (shown.empty()) return 1;
    std::printf("median of %zu runs: window shown %.0f ms, instruction page painted %.0f ms\n",
                shown.size(), Median(shown), Median(painted));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[1], kChildFlag) == 0)
        return Child(argc, argv, std::atoll(argv[2]), false);
    if (argc >= 3 && std::strcmp(argv[1], kStayFlag) == 0)
        return Child(argc, argv, std::atoll(argv[2]), true);
    const int runs = argc >= 2 ? std::max(1, std::atoi(argv[1])) : 7;
    return Parent(runs);
}
