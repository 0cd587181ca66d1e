#pragma once
// Hiding the window to the tray and bringing it back, shared by the icon and the menu.

namespace tavrin {

class Form1;
struct Module1;

// WindowShown first, so that the resize pass raised by the restore cannot hide it again.
void ShowFromTray(Form1& form1, Module1& module1);
// Minimising with WindowShown at 0 already hides the window in the resize pass; the explicit
// hide follows.
void HideToTray(Form1& form1, Module1& module1);

}  // namespace tavrin
