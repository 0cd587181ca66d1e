#pragma once
// The real window with a log of its panes' requests that is there before the window starts, so
// that the requests the start itself makes are in it too.
#include "support/RealWindow.h"
#include "support/RequestLog.h"

namespace tavrin::testing {

struct LoggedWindow : RealWindow {
    LoggedWindow() : RealWindow(false), log(toolkit.profile()) { Start(); }
    RequestLog log;
};

}  // namespace tavrin::testing
