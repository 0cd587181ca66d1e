#pragma once
// Tavrin as a user starts it: the real toolkit, the shared state and the main window, with its
// three panes wired to the built-in pages. The program, its benches and the real-window tests
// all build it here, so all of them run the same window.
#include <memory>

#include "Form1/Form1.h"
#include "platform/qt/QtForm.h"
#include "platform/qt/QtToolkit.h"
#include "platform/qt/QtTranslations.h"
#include "tray/Module1.h"

namespace tavrin::platform::qt {
class PageFocusGuard;
}

namespace tavrin {

class Program {
public:
    // Build after the QApplication (and after PrepareChromiumEnvironment, before it). Nothing is
    // shown until form1.Show(); the event loop ends when the window is unloaded.
    Program();
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // The real window behind form1.
    platform::qt::QtForm& form() { return toolkit.WindowOf(form1.Me.hWnd()); }

private:
    // Installed before any widget exists, removed after the last one is gone.
    platform::qt::QtTranslations translations_;

public:
    platform::qt::QtToolkit toolkit;
    Module1 module1;
    Form1 form1{toolkit, module1};

private:
    std::unique_ptr<platform::qt::PageFocusGuard> pageFocusGuard_;
};

}  // namespace tavrin
