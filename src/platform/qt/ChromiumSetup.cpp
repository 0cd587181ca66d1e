#include "platform/qt/ChromiumSetup.h"

#include <unistd.h>

#include <cstdlib>

namespace tavrin::platform::qt {

bool SandboxMustBeDisabled(unsigned effectiveUserId) { return effectiveUserId == 0; }

std::string ChromiumFlags(std::string_view userFlags) {
    // Software rendering: the window shows a few small pages, and virtual displays have no GPU.
    // Nothing else is needed: the embedded Chromium has none of the desktop browser's background
    // services (updates, safe browsing, sync), and watched through a loopback proxy it sends no
    // request that a page did not ask for.
    constexpr std::string_view own = "--disable-gpu";
    std::string flags(userFlags);
    if (!flags.empty()) flags += ' ';
    flags += own;
    return flags;
}

void PrepareChromiumEnvironment() {
    const char* user = std::getenv("QTWEBENGINE_CHROMIUM_FLAGS");
    setenv("QTWEBENGINE_CHROMIUM_FLAGS", ChromiumFlags(user ? user : "").c_str(), 1);
    if (SandboxMustBeDisabled(geteuid())) setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 1);
}

}  // namespace tavrin::platform::qt
