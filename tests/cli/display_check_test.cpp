// Where a Wayland client finds its compositor, and that only a compositor that accepts the
// connection counts as one: a name left in WAYLAND_DISPLAY by a session that ended, or a socket
// file nobody listens on, is no display; one too busy to take the client in yet still is, and
// the check does not wait for it.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "cli/DisplayCheck.h"

namespace tavrin::cli {
namespace {

TEST(CompositorSocketPath, IsANameInTheRuntimeFolderOrAnAbsolutePath) {
    const struct {
        const char* waylandDisplay;
        const char* runtimeDir;
        const char* expected;
    } cases[] = {
        {"wayland-0", "/run/user/1000", "/run/user/1000/wayland-0"},
        {"/tmp/compositor/wayland-1", "/run/user/1000", "/tmp/compositor/wayland-1"},
        {"/tmp/compositor/wayland-1", nullptr, "/tmp/compositor/wayland-1"},
        {"wayland-0", nullptr, ""},  // a name, and nowhere to look for it
        {"wayland-0", "", ""},
        {"", "/run/user/1000", ""},
        {nullptr, "/run/user/1000", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CompositorSocketPath(c.waylandDisplay, c.runtimeDir), c.expected)
            << (c.waylandDisplay ? c.waylandDisplay : "(unset)") << " in "
            << (c.runtimeDir ? c.runtimeDir : "(unset)");
}

// Sets a variable for the test's lifetime, and puts the old value back.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const QByteArray& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = QByteArray(old);
        setenv(name, value.constData(), 1);
    }
    ~ScopedVariable() {
        if (old_)
            setenv(name_, old_->constData(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<QByteArray> old_;
};

// A Unix socket at `path`, listening or (a compositor that ended) only bound.
int BoundSocket(const QByteArray& path, bool listening, int backlog = 1) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.constData(), sizeof address.sun_path - 1);
    EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0) << path.data();
    if (listening) EXPECT_EQ(::listen(fd, backlog), 0);
    return fd;
}

// Connects to `path` without waiting, as clients the compositor has not taken in yet.
int WaitingClient(const QByteArray& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.constData(), sizeof address.sun_path - 1);
    ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    return fd;
}

TEST(CompositorReachable, OnlyWhereASocketAcceptsTheConnection) {
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    const QByteArray dir = QFile::encodeName(runtime.path());
    const int live = BoundSocket(dir + "/wayland-live", true);
    const int dead = BoundSocket(dir + "/wayland-dead", false);
    // A compositor that takes no new client in (busy, or hung): its queue is full.
    const int busy = BoundSocket(dir + "/wayland-busy", true, 0);
    const int waiting[] = {WaitingClient(dir + "/wayland-busy"),
                           WaitingClient(dir + "/wayland-busy")};
    ScopedVariable runtimeDir("XDG_RUNTIME_DIR", dir);
    ScopedVariable noSocket("WAYLAND_SOCKET", "");

    const struct {
        QByteArray waylandDisplay;
        bool reachable;
    } cases[] = {
        {"wayland-live", true},
        {dir + "/wayland-live", true},
        {"wayland-busy", true},   // still there, and the check does not wait for it
        {"wayland-dead", false},  // the socket file of a compositor that is gone
        {"wayland-9", false},     // no such socket
        {"/nonexistent/wayland-0", false},
        {"", false},
    };
    for (const auto& c : cases) {
        ScopedVariable display("WAYLAND_DISPLAY", c.waylandDisplay);
        EXPECT_EQ(CompositorReachable(), c.reachable) << c.waylandDisplay.constData();
    }
    for (int fd : {live, dead, busy, waiting[0], waiting[1]}) ::close(fd);
}

}  // namespace
}  // namespace tavrin::cli
