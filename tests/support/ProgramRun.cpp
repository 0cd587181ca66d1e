/*
 * Runs the built program as a child process and observes it through X client tools, /proc and its
 * merged output. The constructor settles environment, user and command line before the start, and
 * the later queries go by the child's process id, which QProcess gives as 0 once the child has
 * ended. Window ids pass between the functions as decimal text. The waits for a window and for the
 * exit keep the event loop running.
 */
#include "support/ProgramRun.h"

#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMultiHash>
#include <cstdlib>

#include "platform/qt/DesktopOpen.h"
#include "platform/qt/X11.h"
#include "support/RealWindow.h"

namespace tavrin::testing {
namespace {

// A process that has gone, or whose file may not be read, gives an empty array, so callers need no
// error path of their own.
QByteArray ReadProc(qint64 pid, const char* what) {
    QFile file(QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(what)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every process's parent, from /proc/N/stat. The tasks' "children" lists would be shorter to
// read, but the kernel may leave a child out of them while a thread of its parent comes or goes.
QMultiHash<qint64, qint64> ChildrenByParent() {
    QMultiHash<qint64, qint64> children;
    const QDir proc(QStringLiteral("/proc"));
    for (const QString& name : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool isPid = false;
        const qint64 pid = name.toLongLong(&isPid);
        if (!isPid) continue;
        // "pid (name) state ppid ...": the name may hold spaces and brackets.
        const QByteArray stat = ReadProc(pid, "stat");
        // With "42 (a) b) S 7 ..." the last bracket is the one that ends the name; two characters
        // on, "S 7 ..." remains, so field 0 is the state and field 1 the parent, 7.
        const qsizetype close = stat.lastIndexOf(')');
        if (close < 0) continue;
        const QList<QByteArray> fields = stat.mid(close + 2).split(' ');
        if (fields.size() > 1) children.insert(fields[1].toLongLong(), pid);
    }
    return children;
}

// Lists a parent before its children, depth first. Equal keys lie next to each other in a
// QMultiHash, so the loop can stop at the first other key.
void AddTree(qint64 pid, const QMultiHash<qint64, qint64>& children, QList<qint64>& out) {
    out << pid;
    for (auto it = children.find(pid); it != children.end() && it.key() == pid; ++it)
        AddTree(it.value(), children, out);
}

}  // namespace

QString TavrinProgram() {
    const QString program =
        QCoreApplication::applicationDirPath() + QStringLiteral("/../src/tavrin");
    return QFile::exists(program) ? QDir::cleanPath(program) : QString();
}

bool RequestClose(const QString& windowId) {
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    // xcb_connect returns an object even when it fails, and that one has to be disconnected too.
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return false;
    }
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = windowId.toUInt();
    event.type = platform::qt::x11::Atom(c, "WM_PROTOCOLS");
    event.data.data32[0] = platform::qt::x11::Atom(c, "WM_DELETE_WINDOW");
    event.data.data32[1] = XCB_CURRENT_TIME;
    // Waited for: a connection closed with the request still unread by the server may lose it.
    xcb_generic_error_t* error =
        xcb_request_check(c, xcb_send_event_checked(c, 0, event.window, XCB_EVENT_MASK_NO_EVENT,
                                                    reinterpret_cast<const char*>(&event)));
    // True says that the server took the event, not that the window has closed; the id of a window
    // already gone gives false.
    const bool sent = error == nullptr;
    std::free(error);
    xcb_disconnect(c);
    return sent;
}

ProgramRun::ProgramRun(const QString& home, const QProcessEnvironment& extra,
                       std::optional<unsigned> user, const QStringList& programArguments) {
    // Without what the test program set for its own Qt and Chromium; the program prepares its own.
    QProcessEnvironment env = platform::qt::UserEnvironment();
    // Home goes in first, so that `extra` can still replace it.
    env.insert(QStringLiteral("HOME"), home);
    for (const QString& name : extra.keys()) env.insert(name, extra.value(name));
    QString program = TavrinProgram();
    QStringList arguments = programArguments;
    if (user) {
        // Another user may not read the display's key where the test's user keeps it: a copy.
        if (const QString own = env.value(QStringLiteral("XAUTHORITY")); !own.isEmpty()) {
            const QString key = home + QStringLiteral("/.Xauthority");
            QProcess::execute(QStringLiteral("xauth"),
                              {QStringLiteral("-f"), own, QStringLiteral("extract"), key,
                               env.value(QStringLiteral("DISPLAY"))});
            QFile::setPermissions(key, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
            env.insert(QStringLiteral("XAUTHORITY"), key);
        }
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home);
        const QString id = QString::number(*user);
        // setpriv changes the ids and then becomes the program by exec, so Pid() is the program's
        // own process and not a wrapper's.
        arguments = {QStringLiteral("--reuid=") + id, QStringLiteral("--regid=") + id,
                     QStringLiteral("--clear-groups"), program};
        arguments += programArguments;
        program = QStringLiteral("setpriv");
    }
    process_.setProcessEnvironment(env);
    process_.setProcessChannelMode(QProcess::MergedChannels);
    process_.start(program, arguments);
    process_.waitForStarted();
}

ProgramRun::~ProgramRun() {
    if (process_.state() == QProcess::NotRunning) return;
    process_.kill();
    process_.waitForFinished(5000);
}

QString ProgramRun::WaitForWindow(int timeoutMs) {
    QString id;
    Eventually(
        [&] {
            const QStringList windows = VisibleWindows();
            id = windows.value(0);
            return !id.isEmpty();
        },
        timeoutMs);
    return id;
}

QStringList ProgramRun::VisibleWindows() const {
    return SearchWindows(
        {QStringLiteral("--onlyvisible"), QStringLiteral("--pid"), QString::number(Pid())});
}

QList<qint64> ProgramRun::ProcessTree() const {
    QList<qint64> tree;
    // A pid of 0 must not be walked: stat names 0 as the parent of init, and the tree would take
    // in nearly the whole system.
    if (Pid() > 0) AddTree(Pid(), ChildrenByParent(), tree);
    return tree;
}

bool ProgramRun::WaitForCleanExit(int timeoutMs) {
    // The event loop keeps running meanwhile: a loopback server of the test may still be asked.
    Eventually([&] { return process_.state() == QProcess::NotRunning; }, timeoutMs);
    return process_.state() == QProcess::NotRunning &&
           process_.exitStatus() == QProcess::NormalExit && process_.exitCode() == 0;
}

QByteArray ProgramRun::Output() {
    // Reading empties the process's buffer, so earlier output is kept here and each call returns
    // the whole.
    output_ += process_.readAll();
    return output_;
}

QStringList CommandLine(qint64 pid) {
    // Each argument ends in a NUL, so the split leaves an empty piece at the end; dropping empty
    // pieces also drops arguments that are empty themselves.
    QStringList args;
    for (const QByteArray& arg : ReadProc(pid, "cmdline").split('\0'))
        if (!arg.isEmpty()) args << QString::fromLocal8Bit(arg);
    return args;
}

QProcessEnvironment EnvironmentOf(qint64 pid) {
    QProcessEnvironment env;
    for (const QByteArray& entry : ReadProc(pid, "environ").split('\0')) {
        // Splits at the first sign only: "A=b=c" gives A the value "b=c".
        const qsizetype eq = entry.indexOf('=');
        if (eq > 0)
            env.insert(QString::fromLocal8Bit(entry.left(eq)),
                       QString::fromLocal8Bit(entry.mid(eq + 1)));
    }
    return env;
}

}  // namespace tavrin::testing
