#include "platform/qt/ChromiumSetup.h"

#include "platform/OwnEnvironment.h"
#include "platform/qt/GraphicsNotices.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>

namespace tavrin::platform::qt {

bool SandboxMustBeDisabled(unsigned effectiveUserId) { return effectiveUserId == 0; }

namespace {

struct OwnFlag {
    std::string_view name;  // the switch, as the user would also write it
    std::string_view flag;  // what the program adds
};

// Nothing else is needed: the embedded Chromium has none of the desktop browser's background
// services (updates, safe browsing, sync), and watched through a loopback proxy it sends no
// request that a page did not ask for.
constexpr OwnFlag kOwnFlags[] = {
    // Software rendering: the window shows a few small pages, and virtual displays have no GPU.
    {"--disable-gpu", "--disable-gpu"},
    // The panes share one renderer process instead of one each: some 10 MB less with the
    // start-up pages alone, more once real sites are open. The price: a busy page slows the
    // other panes' pages too, a crashed renderer takes every pane's page with it (each pane
    // loads its own again), and pages of different sites are no longer kept apart by process
    // boundaries. For one main pane beside a counter and a 2 x 2 px pane that is fine.
    {"--renderer-process-limit", "--renderer-process-limit=1"},
    // Chromium's compositor on a thread of the program, as Qt WebEngine runs it wherever Qt has
    // OpenGL, instead of a process of its own: that process would print Qt WebEngine's notice
    // about the missing OpenGL outside the program's message handler (GraphicsNotices).
    {"--in-process-gpu", "--in-process-gpu"},
    // Chromium's own log goes to stderr and names the hosts visited (a certificate it could not
    // verify, say): fatal errors only, unless the user asks for more.
    {"--log-level", "--log-level=3"},
    // The window is Chinese whatever the system's locale, and so are the component's own pages
    // (errors) and the language pages are asked for in.
    {"--lang", "--lang=zh-CN"},
};

// "--name" or "--name=value" among the user's flags.
bool UserSet(std::string_view userFlags, std::string_view name) {
    for (std::size_t at = 0; at < userFlags.size();) {
        const std::size_t end = std::min(userFlags.find(' ', at), userFlags.size());
        const std::string_view flag = userFlags.substr(at, end - at);
        if (flag == name || (flag.starts_with(name) && flag[name.size()] == '=')) return true;
        at = end + 1;
    }
    return false;
}

}  // namespace

std::string ChromiumFlags(std::string_view userFlags) {
    std::string flags(userFlags);
    for (const OwnFlag& own : kOwnFlags) {
        if (UserSet(userFlags, own.name)) continue;
        if (!flags.empty()) flags += ' ';
        flags += own.flag;
    }
    return flags;
}

void PrepareChromiumEnvironment() {
    const char* user = std::getenv("QTWEBENGINE_CHROMIUM_FLAGS");
    // Chromium's own processes take these from the environment; programs the window starts for
    // the user get the user's values back (OpenOnTheDesktop).
    SetOwnVariable("QTWEBENGINE_CHROMIUM_FLAGS", ChromiumFlags(user ? user : ""));
    if (SandboxMustBeDisabled(geteuid())) SetOwnVariable("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // Chromium renders in software (--disable-gpu); the panes then show its frames through Qt
    // Quick's software renderer, and Qt's OpenGL (Mesa, some 60 MB and 150 ms at start-up) is
    // never loaded. A user's own choice of either stands.
    SetOwnVariable("QT_QUICK_BACKEND", "software", false);
    SetOwnVariable("QT_XCB_GL_INTEGRATION", "none", false);
    // Without OpenGL, Qt and Qt WebEngine print notices about it at every start.
    QuietKnownGraphicsNotices();
}

}  // namespace tavrin::platform::qt
