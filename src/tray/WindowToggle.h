#pragma once
// Hiding the window to the tray and bringing it back, shared by the icon and the menu.

namespace tavrin {

struct Module1;
struct TrayWindow;

// WindowShown first, so that the resize pass raised by the restore cannot hide it again.
void ShowFromTray(TrayWindow& window, Module1& module1);
// Minimising with WindowShown at 0 already hides the window in the resize pass; the explicit
// hide follows.
void HideToTray(TrayWindow& window, Module1& module1);

}  // namespace tavrin
