// Tavrin side by side with its floor, bench/startup_peer (one QWebEngineView, the same Qt, flags
// and renderers), started alternately in the same X session, N rounds, medians and ratios of:
//   - window mapped: spawn to the MapNotify of the program's framed top-level window, watched on
//     the X server from this process (the same way for both);
//   - page painted: spawn to the instruction page through two animation frames, as the program
//     itself reports it (bench/startup_bench --stay, and the peer the same way);
//   - memory at 8 s: distinct resident pages of the process tree (each physical page counted
//     once, from /proc/<pid>/pagemap) and its USS (those pages no process outside maps);
//   - lookup: a word and Enter typed into the box (xdotool); from the page's HTML served by a
//     loopback proxy in this process to the page's request sent two animation frames later, and
//     from the Enter to that request;
//   - idle: CPU time and wakeups (context switches) of the tree over IDLE seconds: as started,
//     with another window focused; then after the lookup, with another window focused and with
//     the box focused (the caret blinking).
//
//   bench/startup-vs-peer [ROUNDS] [IDLE_ROUNDS] [IDLE_SECONDS]   (Xvfb + icewm around this)
//   startup_vs_peer TAVRIN_CHILD PEER [ROUNDS] [IDLE_ROUNDS] [IDLE_SECONDS]
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QSocketNotifier>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

constexpr int kMemoryAtMs = 8000;
constexpr char kWord[] = "hello";

long long NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Runs the event loop until `done` holds or `timeoutMs` passed; false on the timeout.
bool WaitUntil(const std::function<bool()>& done, int timeoutMs) {
    QElapsedTimer timer;
    timer.start();
    // Wakes the sleeping event loop to look again.
    QTimer tick;
    tick.start(5);
    while (!done()) {
        if (timer.elapsed() >= timeoutMs) return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

void Pause(int ms) {
    QElapsedTimer timer;
    timer.start();
    WaitUntil([&] { return timer.elapsed() >= ms; }, ms + 1000);
}

// ---- Processes
// ------------------------------------------------------------------------------------

std::vector<pid_t> Tree(pid_t root) {
    std::vector<pid_t> all{root};
    for (std::size_t i = 0; i < all.size(); ++i) {
        const QDir tasks(QStringLiteral("/proc/%1/task").arg(all[i]));
        for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            QFile children(tasks.filePath(task) + QStringLiteral("/children"));
            if (!children.open(QIODevice::ReadOnly)) continue;
            for (const QByteArray& child : children.readAll().split(' '))
                if (!child.trimmed().isEmpty()) all.push_back(child.trimmed().toInt());
        }
    }
    return all;
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct Memory {
    double distinctMb = 0, ussMb = 0;
};

// Every present page of every mapping with resident pages, by its frame number, with the number
// of the tree's mappings of it; a page the kernel counts no more mappings of is the tree's own.
Memory TreeMemory(pid_t root) {
    std::unordered_map<std::uint64_t, std::uint32_t> frames;
    const long pageSize = sysconf(_SC_PAGESIZE);
    for (pid_t pid : Tree(root)) {
        const int pagemap =
            open(QStringLiteral("/proc/%1/pagemap").arg(pid).toLocal8Bit().constData(), O_RDONLY);
        if (pagemap < 0) continue;
        std::uint64_t start = 0, end = 0;
        for (const QByteArray& line :
             ReadAll(QStringLiteral("/proc/%1/smaps").arg(pid)).split('\n')) {
            const int dash = line.indexOf('-');
            const int space = line.indexOf(' ');
            if (dash > 0 && space > dash && line.indexOf(':') > space) {
                // "start-end perms offset dev inode path": a mapping's first line.
                bool okStart = false, okEnd = false;
                const std::uint64_t s = line.left(dash).toULongLong(&okStart, 16);
                const std::uint64_t e =
                    line.mid(dash + 1, space - dash - 1).toULongLong(&okEnd, 16);
                if (okStart && okEnd) {
                    start = s;
                    end = e;
                    continue;
                }
            }
            if (!line.startsWith("Rss:") ||
                line.mid(4).trimmed().split(' ').value(0).toLongLong() == 0)
                continue;
            std::vector<std::uint64_t> entries((end - start) / pageSize);
            const ssize_t got = pread(pagemap, entries.data(), entries.size() * 8,
                                      static_cast<off_t>(start / pageSize * 8));
            for (ssize_t i = 0; i < got / 8; ++i)
                if (entries[i] >> 63) ++frames[entries[i] & ((1ULL << 55) - 1)];
        }
        close(pagemap);
    }
    const int counts = open("/proc/kpagecount", O_RDONLY);
    std::size_t own = 0;
    for (const auto& [frame, mappings] : frames) {
        std::uint64_t count = 0;
        if (counts >= 0 && pread(counts, &count, 8, static_cast<off_t>(frame * 8)) == 8 &&
            count <= mappings)
            ++own;
    }
    if (counts >= 0) close(counts);
    const double mb = pageSize / 1048576.0;
    return {frames.size() * mb, own * mb};
}

struct Usage {
    double cpuMs = 0;
    long long switches = 0;
};

// Per thread of the tree: run time (schedstat, nanoseconds) and context switches so far.
std::unordered_map<long long, std::pair<long long, long long>> TreeThreads(pid_t root) {
    std::unordered_map<long long, std::pair<long long, long long>> threads;
    for (pid_t pid : Tree(root)) {
        const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
        for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            auto& [runNs, switches] = threads[task.toLongLong()];
            runNs = ReadAll(tasks.filePath(task) + QStringLiteral("/schedstat"))
                        .split(' ')
                        .value(0)
                        .toLongLong();
            for (const QByteArray& line :
                 ReadAll(tasks.filePath(task) + QStringLiteral("/status")).split('\n'))
                if (line.contains("ctxt_switches:"))
                    switches += line.split('\t').last().trimmed().toLongLong();
        }
    }
    return threads;
}

// What the threads alive at the end did since `before` (a thread started since counts whole).
Usage Since(const std::unordered_map<long long, std::pair<long long, long long>>& before,
            pid_t root) {
    Usage usage;
    for (const auto& [tid, now] : TreeThreads(root)) {
        const auto then = before.find(tid);
        const std::pair<long long, long long> start =
            then == before.end() ? std::pair<long long, long long>{} : then->second;
        usage.cpuMs += (now.first - start.first) / 1e6;
        usage.switches += now.second - start.second;
    }
    return usage;
}

// ---- The X server, watched from outside
// -------------------------------------------------------------

class MapWatch {
public:
    MapWatch() : connection_(xcb_connect(nullptr, nullptr)) {
        const xcb_setup_t* setup = xcb_get_setup(connection_);
        root_ = xcb_setup_roots_iterator(setup).data->root;
        const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
        pidAtom_ = Atom("_NET_WM_PID");
        xcb_flush(connection_);
        notifier_ =
            new QSocketNotifier(xcb_get_file_descriptor(connection_), QSocketNotifier::Read);
        QObject::connect(notifier_, &QSocketNotifier::activated, [this] { Drain(); });
        // Replies read while looking at a window may bring events along that the notifier
        // never hears of.
        QObject::connect(&poll_, &QTimer::timeout, [this] { Drain(); });
        poll_.start(2);
    }
    ~MapWatch() {
        delete notifier_;
        xcb_disconnect(connection_);
    }

    // Watches for the first framed window of `pid` to be mapped.
    void Expect(pid_t pid) {
        pid_ = pid;
        mappedNs_.reset();
        client_ = 0;
    }
    std::optional<long long> MappedNs() const { return mappedNs_; }
    xcb_window_t Client() const { return client_; }

    // A window of this process's own, to take the focus away from the programs.
    xcb_window_t OwnWindow() {
        if (own_) return own_;
        own_ = xcb_generate_id(connection_);
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, own_, root_, 900, 600, 200, 100, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, own_, XCB_ATOM_WM_NAME,
                            XCB_ATOM_STRING, 8, 5, "other");
        xcb_map_window(connection_, own_);
        xcb_flush(connection_);
        return own_;
    }

private:
    xcb_atom_t Atom(const char* name) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            connection_,
            xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(strlen(name)), name),
            nullptr);
        xcb_atom_t atom = XCB_ATOM_NONE;
        if (reply) atom = reply->atom;
        free(reply);
        return atom;
    }

    std::optional<std::uint32_t> PidOf(xcb_window_t window) {
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            connection_,
            xcb_get_property(connection_, 0, window, pidAtom_, XCB_ATOM_CARDINAL, 0, 1), nullptr);
        std::optional<std::uint32_t> pid;
        if (reply && xcb_get_property_value_length(reply) == 4)
            pid = *static_cast<std::uint32_t*>(xcb_get_property_value(reply));
        free(reply);
        return pid;
    }

    // The window itself or a window up to two levels below it (a window manager's frame holds the
    // program's window) that belongs to the process.
    xcb_window_t Owned(xcb_window_t window, int depth) {
        if (PidOf(window) == static_cast<std::uint32_t>(pid_)) return window;
        if (depth == 0) return 0;
        xcb_query_tree_reply_t* tree =
            xcb_query_tree_reply(connection_, xcb_query_tree(connection_, window), nullptr);
        xcb_window_t found = 0;
        if (tree) {
            const xcb_window_t* children = xcb_query_tree_children(tree);
            for (int i = 0; i < xcb_query_tree_children_length(tree) && !found; ++i)
                found = Owned(children[i], depth - 1);
        }
        free(tree);
        return found;
    }

    void Drain() {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
            const long long now = NowNs();
            if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY && !mappedNs_) {
                const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
                // A window manager's frame (icewm makes its frames override-redirect) holding
                // the program's window; the program's own override-redirect windows (a tray
                // balloon) are no frame.
                const bool own = PidOf(map->window) == static_cast<std::uint32_t>(pid_);
                const xcb_window_t client = own ? (map->override_redirect ? 0 : map->window)
                                                : (map->window == own_ ? 0 : Owned(map->window, 2));
                if (client) {
                    mappedNs_ = now;
                    client_ = client;
                }
            }
            free(event);
        }
    }

    xcb_connection_t* connection_;
    xcb_window_t root_ = 0, own_ = 0, client_ = 0;
    xcb_atom_t pidAtom_ = XCB_ATOM_NONE;
    QSocketNotifier* notifier_ = nullptr;
    QTimer poll_;
    pid_t pid_ = 0;
    std::optional<long long> mappedNs_;
};

// ---- The loopback proxy that serves every lookup
// ----------------------------------------------------

// Answers every request sent to it as a proxy with `page`, except /painted, which the page asks
// for two animation frames after it was loaded. The maker's site bypasses it and stays
// unreachable, as it is without network.
class LookupServer {
public:
    explicit LookupServer(QByteArray page) : page_(std::move(page)) {
        server_.listen(QHostAddress::LocalHost);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket,
                                 [this, socket] { Read(socket); });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    quint16 Port() const { return server_.serverPort(); }
    void Reset() { servedNs.reset(), paintedNs.reset(); }

    std::optional<long long> servedNs, paintedNs;

private:
    void Read(QTcpSocket* socket) {
        QByteArray& buffer = buffers_[socket];
        buffer += socket->readAll();
        for (int end; (end = buffer.indexOf("\r\n\r\n")) >= 0;) {
            const QByteArray request = buffer.left(end);
            buffer.remove(0, end + 4);
            const bool painted = request.left(request.indexOf('\r')).contains("/painted");
            const QByteArray body = painted ? QByteArray() : page_;
            socket->write(
                "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nCache-Control: "
                "no-store\r\n"
                "Content-Length: " +
                QByteArray::number(body.size()) + "\r\n\r\n" + body);
            socket->flush();
            if (painted && !paintedNs) paintedNs = NowNs();
            if (!painted && !servedNs) servedNs = NowNs();
        }
    }

    QTcpServer server_;
    QByteArray page_;
    QHash<QTcpSocket*, QByteArray> buffers_;
};

// ---- One run of one program ---------------------------------------------------------------------

struct Run {
    double mappedMs = 0, paintedMs = 0;
    Memory memory;
    double servedToPaintedMs = 0, enterToPaintedMs = 0;
    std::optional<Usage> atStart, unfocused, focused;
};

void Xdotool(const QStringList& arguments) {
    QProcess::execute(QStringLiteral("xdotool"), arguments);
}

std::optional<Run> RunOnce(const QString& program, const QStringList& before, MapWatch& watch,
                           LookupServer& server, int idleSeconds) {
    QProcess child;
    child.setProcessChannelMode(QProcess::SeparateChannels);
    child.setStandardErrorFile(QProcess::nullDevice());
    std::optional<long long> paintedUs;
    QObject::connect(&child, &QProcess::readyReadStandardOutput, [&] {
        while (child.canReadLine()) {
            const QByteArray line = child.readLine().trimmed();
            if (line.startsWith("painted ")) paintedUs = line.mid(8).toLongLong();
        }
    });
    const long long spawned = NowNs();
    child.start(program, before + QStringList{QString::number(spawned)});
    if (!child.waitForStarted()) return std::nullopt;
    const pid_t pid = static_cast<pid_t>(child.processId());
    watch.Expect(pid);

    Run run;
    auto end = [&] {
        const std::vector<pid_t> tree = Tree(pid);
        for (pid_t p : tree) kill(p, SIGKILL);
        child.waitForFinished(5000);
    };
    if (!WaitUntil([&] { return watch.MappedNs() && paintedUs; }, 60000)) {
        end();
        return std::nullopt;
    }
    run.mappedMs = (*watch.MappedNs() - spawned) / 1e6;
    run.paintedMs = *paintedUs / 1e3;

    WaitUntil([&] { return NowNs() - spawned >= kMemoryAtMs * 1000000LL; }, kMemoryAtMs + 1000);
    run.memory = TreeMemory(pid);

    auto measure = [&] {
        Pause(2000);
        const auto before = TreeThreads(pid);
        Pause(idleSeconds * 1000);
        return Since(before, pid);
    };
    // As started, with the instructions shown and another window focused: nothing should run.
    if (idleSeconds > 0) {
        Xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"),
                 QString::number(watch.OwnWindow())});
        run.atStart = measure();
    }

    const QString client = QString::number(watch.Client());
    Xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), client});
    Pause(300);
    Xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"),
             QLatin1String(kWord)});
    Pause(700);
    server.Reset();
    const long long enter = NowNs();
    Xdotool({QStringLiteral("key"), QStringLiteral("Return")});
    if (WaitUntil([&] { return server.paintedNs.has_value(); }, 10000) && server.servedNs) {
        run.servedToPaintedMs = (*server.paintedNs - *server.servedNs) / 1e6;
        run.enterToPaintedMs = (*server.paintedNs - enter) / 1e6;
    }

    if (idleSeconds > 0) {
        Xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"),
                 QString::number(watch.OwnWindow())});
        run.unfocused = measure();
        Xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), client});
        run.focused = measure();
    }
    end();
    return run;
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Column {
    const char* name;
    std::function<std::optional<double>(const Run&)> value;
};

// The CPU time and the wakeups of one idle span, in the rounds that measured it.
using IdleSpan = std::optional<Usage> Run::*;
auto IdleCpu(IdleSpan span) {
    return [span](const Run& r) {
        return r.*span ? std::optional<double>((r.*span)->cpuMs) : std::nullopt;
    };
}
auto IdleWakeups(IdleSpan span) {
    return [span](const Run& r) {
        return r.*span ? std::optional<double>((r.*span)->switches) : std::nullopt;
    };
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 3 || !std::getenv("DISPLAY")) {
        std::fprintf(
            stderr,
            "usage: startup_vs_peer TAVRIN_CHILD PEER [ROUNDS] [IDLE_ROUNDS] [IDLE_SECONDS]\n"
            "under an X server with a window manager (bench/startup-vs-peer)\n");
        return 1;
    }
    const QString tavrin = QString::fromLocal8Bit(argv[1]), peer = QString::fromLocal8Bit(argv[2]);
    const int rounds = argc > 3 ? std::max(1, std::atoi(argv[3])) : 10;
    const int idleRounds = argc > 4 ? std::atoi(argv[4]) : 3;
    const int idleSeconds = argc > 5 ? std::atoi(argv[5]) : 30;

    // The looked-up page: the size of a dictionary's short result page, asking for /painted two
    // animation frames after it has run.
    QByteArray page =
        "<!doctype html><html><head><meta charset=utf-8><title>lookup</title></head><body>";
    for (int i = 0; i < 60; ++i)
        page +=
            "<p>hello: int. used as a greeting or to begin a telephone conversation; n. an "
            "utterance of "
            "hello; v. say or shout hello.</p>";
    page +=
        "<script>requestAnimationFrame(() => requestAnimationFrame(() => "
        "fetch('/painted')))</script></body></html>";
    LookupServer server(page);
    const QByteArray flags =
        "--proxy-server=http://127.0.0.1:" + QByteArray::number(server.Port()) +
        " --proxy-bypass-list=update.tavrin.example";
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);

    MapWatch watch;
    struct Program {
        const char* name;
        QString path;
        QStringList before;
        std::vector<Run> runs;
    };
    Program programs[] = {{"Tavrin", tavrin, {QStringLiteral("--stay")}, {}},
                          {"peer", peer, {}, {}}};
    std::printf(
        "%d rounds (idle measured in the first %d, %d s each), Tavrin and the peer alternating\n",
        rounds, idleRounds, idleSeconds);
    // A warm-up run of each fills the page cache.
    for (Program& p : programs) RunOnce(p.path, p.before, watch, server, 0);
    for (int round = 1; round <= rounds; ++round) {
        for (int k = 0; k < 2; ++k) {
            Program& p = programs[(round + k) % 2];
            const std::optional<Run> run =
                RunOnce(p.path, p.before, watch, server, round <= idleRounds ? idleSeconds : 0);
            if (!run) {
                std::printf("round %d %s: failed\n", round, p.name);
                continue;
            }
            std::printf(
                "round %d %-6s: mapped %4.0f ms, painted %4.0f ms, distinct %5.1f MB, USS %5.1f "
                "MB, "
                "lookup served->painted %4.0f ms, Enter->painted %4.0f ms",
                round, p.name, run->mappedMs, run->paintedMs, run->memory.distinctMb,
                run->memory.ussMb, run->servedToPaintedMs, run->enterToPaintedMs);
            if (run->unfocused)
                std::printf(
                    ", idle at start %.1f ms CPU %lld wakeups; after the lookup unfocused %.1f ms "
                    "CPU %lld wakeups, focused %.1f ms CPU %lld wakeups",
                    run->atStart->cpuMs, run->atStart->switches, run->unfocused->cpuMs,
                    run->unfocused->switches, run->focused->cpuMs, run->focused->switches);
            std::printf("\n");
            std::fflush(stdout);
            p.runs.push_back(*run);
        }
    }

    const Column columns[] = {
        {"spawn -> window mapped (ms)", [](const Run& r) { return r.mappedMs; }},
        {"spawn -> instructions painted (ms)", [](const Run& r) { return r.paintedMs; }},
        {"distinct resident at 8 s (MB)", [](const Run& r) { return r.memory.distinctMb; }},
        {"USS of the tree at 8 s (MB)", [](const Run& r) { return r.memory.ussMb; }},
        {"lookup: HTML served -> painted (ms)", [](const Run& r) { return r.servedToPaintedMs; }},
        {"lookup: Enter -> painted (ms)", [](const Run& r) { return r.enterToPaintedMs; }},
        {"idle at start, unfocused: CPU per idle span (ms)", IdleCpu(&Run::atStart)},
        {"idle at start, unfocused: wakeups per idle span", IdleWakeups(&Run::atStart)},
        {"idle after lookup, unfocused: CPU per idle span (ms)", IdleCpu(&Run::unfocused)},
        {"idle after lookup, unfocused: wakeups per idle span", IdleWakeups(&Run::unfocused)},
        {"idle after lookup, focused: CPU per idle span (ms)", IdleCpu(&Run::focused)},
        {"idle after lookup, focused: wakeups per idle span", IdleWakeups(&Run::focused)},
    };
    std::printf(
        "\n| median of %zu / %zu runs | Tavrin | peer | Tavrin / peer |\n|---|---|---|---|\n",
        programs[0].runs.size(), programs[1].runs.size());
    for (const Column& column : columns) {
        std::vector<double> values[2];
        for (int k = 0; k < 2; ++k)
            for (const Run& r : programs[k].runs)
                if (const std::optional<double> v = column.value(r)) values[k].push_back(*v);
        if (values[0].empty() || values[1].empty()) continue;
        const double tavrinMedian = Median(values[0]), peerMedian = Median(values[1]);
        std::printf("| %s | %.1f | %.1f | %.2fx |\n", column.name, tavrinMedian, peerMedian,
                    peerMedian > 0 ? tavrinMedian / peerMedian : 0.0);
    }
    return 0;
}
