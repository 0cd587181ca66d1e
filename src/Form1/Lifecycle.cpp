// Start-up, activation and shutdown of the window.
#include "Form1/Form1.h"
#include "query/MakerSite.h"
#include "tray/TrayIconData.h"

namespace tavrin {

using namespace platform;

void Form1::Form_Load() {
    Combo1.SetListIndex(0);  // applies word lookup exactly as a user's pick would
    RefocusPending = 1;      // the first focus the main pane takes goes back to the box

    OnTopState = 1;
    user32.SetWindowPos(Me.hWnd(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);

    WebBrowser1.SetSilent(true);
    WebBrowser1.Navigate(query::InstructionPage());
    WebBrowser2.SetSilent(true);
    WebBrowser2.Navigate(query::CounterPage());

    // The counter pane takes the contact button's rectangle; the resize layout moves them together.
    CommandButton& contact = Command1(0);
    WebBrowser2.SetHeight(contact.Height());
    WebBrowser2.SetWidth(contact.Width());
    WebBrowser2.SetTop(contact.Top());
    WebBrowser2.SetLeft(contact.Left());

    // All four rows share the dictionary row's line; the mode decides which one shows.
    for (ButtonArray* row : {&Command2, &Command3, &Command4})
        for (std::int16_t i = row->LBound(); i <= row->UBound(); ++i)
            (*row)(i).SetTop(Command1(1).Top());

    module1.SavedWndProc = user32.GetWindowLongA(Me.hWnd(), GWL_WNDPROC);
    TrayIconData = MakeTrayIconData(Me.hWnd());
    AddTrayIcon();
    module1.PrevWndProc = user32.SetWindowLongA(Me.hWnd(), GWL_WNDPROC, ToLong(&mainWindowProc));
}

void Form1::AddTrayIcon() {
    if (!TrayIconAdded) TrayIconAdded = shell32.Shell_NotifyIconW(NIM_ADD, &TrayIconData) != 0;
}

// Ready for typing: the whole text selected, so the first key replaces it.
void Form1::Form_Activate() { SelectAllAndFocus(); }

void Form1::mnuExit_Click() { Me.Unload(); }

// However the window closes: the icon goes first, then the old window procedure comes back.
void Form1::Form_Unload() {
    shell32.Shell_NotifyIconW(NIM_DELETE, &TrayIconData);
    user32.SetWindowLongA(Me.hWnd(), GWL_WNDPROC, module1.SavedWndProc);
}

}  // namespace tavrin
