#pragma once
// The commands of the tray menu's entries.

namespace tavrin {

struct Module1;
struct TrayWindow;

// Shows or hides the window, deciding by WindowShown, and names the next use in the caption.
void mnuShow_Click(TrayWindow& window, Module1& module1);
// Switches always-on-top, deciding by OnTopState.
void zhiding_Click(TrayWindow& window);
void connect_Click(TrayWindow& window);

}  // namespace tavrin
