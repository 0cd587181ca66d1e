#include "tray/WindowToggle.h"

#include "Form1/Form1.h"

namespace tavrin {

void ShowFromTray(Form1& form1, Module1& module1) {
    module1.WindowShown = 1;
    form1.Me.SetVisible(true);
    form1.Me.SetWindowState(platform::vbNormal);
}

void HideToTray(Form1& form1, Module1& module1) {
    module1.WindowShown = 0;
    form1.Me.SetWindowState(platform::vbMinimized);
    form1.Me.SetVisible(false);
}

}  // namespace tavrin
