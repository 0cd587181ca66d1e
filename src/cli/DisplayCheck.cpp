#include "cli/DisplayCheck.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace tavrin::cli {
namespace {

// At DISPLAY.
bool XServerReachable() {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool reachable = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return reachable;
}

// A compositor tells its clients where it is through WAYLAND_DISPLAY.
bool CompositorReachable() {
    const char* display = std::getenv("WAYLAND_DISPLAY");
    return display && *display;
}

struct Platform {
    std::string_view prefix;
    bool (*reachable)();
};

constexpr Platform kPlatformsWithADisplay[] = {
    {"xcb", XServerReachable},
    {"wayland", CompositorReachable},
};

}  // namespace

bool DisplayReachable() {
    const char* chosen = std::getenv("QT_QPA_PLATFORM");
    if (!chosen || !*chosen) {
        for (const Platform& p : kPlatformsWithADisplay)
            if (p.reachable()) return true;
        return false;
    }
    // "wayland;xcb" tries each in turn; "xcb:option" names xcb.
    std::string_view names = chosen;
    while (!names.empty()) {
        const std::string_view entry = names.substr(0, names.find(';'));
        names.remove_prefix(std::min(names.size(), entry.size() + 1));
        const std::string_view name = entry.substr(0, entry.find(':'));
        if (name.empty()) continue;
        bool needsDisplay = false;
        for (const Platform& p : kPlatformsWithADisplay) {
            if (!name.starts_with(p.prefix)) continue;
            needsDisplay = true;
            if (p.reachable()) return true;
        }
        if (!needsDisplay) return true;
    }
    return false;
}

bool SaidThereIsNoDisplay() {
    if (DisplayReachable()) return false;
    std::fwrite(kNoDisplayMessage.data(), 1, kNoDisplayMessage.size(), stderr);
    return true;
}

}  // namespace tavrin::cli
