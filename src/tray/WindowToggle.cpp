/*
 * Moves the window between normal and minimised-and-hidden, writing WindowShown before any window
 * call; mnuShow_Click picks its direction from that flag.
 */
#include "tray/WindowToggle.h"

#include "tray/Module1.h"
#include "tray/TrayWindow.h"

namespace tavrin {

void ShowFromTray(TrayWindow& window, Module1& module1) {
    module1.WindowShown = 1;
    window.Me.SetVisible(true);
    window.Me.SetWindowState(platform::vbNormal);
}

void HideToTray(TrayWindow& window, Module1& module1) {
    module1.WindowShown = 0;
    window.Me.SetWindowState(platform::vbMinimized);
    window.Me.SetVisible(false);
}

}  // namespace tavrin
