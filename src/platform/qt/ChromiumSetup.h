#pragma once
// What the embedded Chromium needs before the QApplication exists.
#include <string>
#include <string_view>

namespace tavrin::platform::qt {

// Chromium's sandbox refuses to start as root; it is turned off then, and only then.
bool SandboxMustBeDisabled(unsigned effectiveUserId);

// The user's QTWEBENGINE_CHROMIUM_FLAGS with the program's own flags appended; what the user
// set (a proxy, say) is kept, and a switch the user set keeps the user's value.
std::string ChromiumFlags(std::string_view userFlags);

// Sets QTWEBENGINE_CHROMIUM_FLAGS and, for root only, QTWEBENGINE_DISABLE_SANDBOX, in this
// process's environment (for this program and Chromium's processes only: see
// platform/OwnEnvironment.h), selects the software renderers and quiets Qt WebEngine's start-up
// report. Call before constructing the QApplication.
void PrepareChromiumEnvironment();

}  // namespace tavrin::platform::qt
