#include "cli/DisplayCheck.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QDir>
#include <QLibraryInfo>
#include <QtGlobal>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace tavrin::cli {
namespace {

struct Platform {
    std::string_view prefix;
    WindowSystem system;
    bool (*usable)();
};

// Qt cannot open a window on a compositor without its plugin, and gives up with an abort.
bool CompositorUsable() { return CompositorReachable() && WaylandPluginInstalled(); }

constexpr Platform kPlatformsWithADisplay[] = {
    {"xcb", WindowSystem::X, XServerReachable},
    {"wayland", WindowSystem::Wayland, CompositorUsable},
};

// Whether the user's choice names Wayland, or there is no choice.
bool WaylandMayBeTried() {
    const QByteArray chosen = qgetenv("QT_QPA_PLATFORM");
    return chosen.isEmpty() || chosen.contains("wayland");
}

}  // namespace

bool XServerReachable() {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool reachable = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return reachable;
}

std::string CompositorSocketPath(const char* waylandDisplay, const char* runtimeDir) {
    if (!waylandDisplay || !*waylandDisplay) return {};
    if (*waylandDisplay == '/') return waylandDisplay;
    if (!runtimeDir || !*runtimeDir) return {};
    return std::string(runtimeDir) + '/' + waylandDisplay;
}

bool CompositorReachable() {
    // A launcher that connected for the client hands the socket over as a descriptor.
    if (const char* handed = std::getenv("WAYLAND_SOCKET"); handed && *handed) return true;
    const std::string path =
        CompositorSocketPath(std::getenv("WAYLAND_DISPLAY"), std::getenv("XDG_RUNTIME_DIR"));
    sockaddr_un address{};
    if (path.empty() || path.size() >= sizeof address.sun_path) return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    // Without waiting: a compositor whose queue of new clients is full still listens there, and
    // one that hangs must not hang the start with it.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return false;
    const bool reachable =
        ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 ||
        errno == EAGAIN || errno == EINPROGRESS;
    ::close(fd);
    return reachable;
}

bool WaylandPluginInstalled() {
    // Where Qt looks for its platform plugins, in its own order.
    QStringList dirs;
    if (const QString own = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH"); !own.isEmpty())
        dirs << own;
    for (const QString& dir :
         qEnvironmentVariable("QT_PLUGIN_PATH").split(u':', Qt::SkipEmptyParts))
        dirs << dir + QStringLiteral("/platforms");
    dirs << QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms");
    return std::any_of(dirs.begin(), dirs.end(), [](const QString& dir) {
        return !QDir(dir).entryList({QStringLiteral("libqwayland*.so")}, QDir::Files).isEmpty();
    });
}

WindowSystem ChosenWindowSystem() {
    const char* chosen = std::getenv("QT_QPA_PLATFORM");
    if (!chosen || !*chosen) {
        for (const Platform& p : kPlatformsWithADisplay)
            if (p.usable()) return p.system;
        return WindowSystem::None;
    }
    // "wayland;xcb" tries each in turn; "xcb:option" names xcb.
    std::string_view names = chosen;
    while (!names.empty()) {
        const std::string_view entry = names.substr(0, names.find(';'));
        names.remove_prefix(std::min(names.size(), entry.size() + 1));
        const std::string_view name = entry.substr(0, entry.find(':'));
        if (name.empty()) continue;
        const auto* p = std::find_if(
            std::begin(kPlatformsWithADisplay), std::end(kPlatformsWithADisplay),
            [name](const Platform& platform) { return name.starts_with(platform.prefix); });
        if (p == std::end(kPlatformsWithADisplay)) return WindowSystem::Other;
        if (p->usable()) return p->system;
    }
    return WindowSystem::None;
}

bool SaidThereIsNoDisplay() {
    if (ChosenWindowSystem() != WindowSystem::None) return false;
    const std::string_view message =
        WaylandMayBeTried() && CompositorReachable() && !WaylandPluginInstalled()
            ? kNoWaylandPluginMessage
            : kNoDisplayMessage;
    std::fwrite(message.data(), 1, message.size(), stderr);
    return true;
}

}  // namespace tavrin::cli
