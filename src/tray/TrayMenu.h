#pragma once
// The commands of the tray menu's entries.

namespace tavrin {

class Form1;
struct Module1;

// Shows or hides the window, deciding by WindowShown, and names the next use in the caption.
void mnuShow_Click(Form1& form1, Module1& module1);
// Switches always-on-top, deciding by OnTopState.
void zhiding_Click(Form1& form1);
void connect_Click(Form1& form1);

}  // namespace tavrin
