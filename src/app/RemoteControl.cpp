#include "app/RemoteControl.h"

#include <QTimer>
#include <QWidget>

#include "app/Program.h"
#include "cli/CommandLine.h"
#include "platform/KeyCodes.h"
#include "platform/qt/CurrentDesktop.h"
#include "platform/qt/StartupNotification.h"
#include "tray/WindowToggle.h"

namespace tavrin {

cli::Answer RemoteControl::Check(const cli::Request& request) {
    const int mode = program_.form1.Combo1.ListIndex();
    const QString why = cli::CheckRequest(request, mode);
    if (why.isEmpty()) return {};
    // Every start shows the window; one that cannot look up shows why.
    if (cli::LacksMode(request, mode))
        QTimer::singleShot(0, program_.form().window(), [this] { Show(); });
    return {cli::kBadUseExit, QStringLiteral("tavrin：%1\n").arg(why)};
}

// The window names the launch before it acts, so that a window manager mapping it knows which
// launch it answers; a window left on the screen then asks for the focus at the launcher's time.
void RemoteControl::Run(const cli::Request& request) {
    QWidget* window = program_.form().window();
    if (!request.startupId.isEmpty()) platform::qt::TakeLaunch(window, request.startupId);
    switch (request.command) {
        case cli::Request::Command::Show: Show(); break;
        case cli::Request::Command::Toggle: Toggle(); break;
        case cli::Request::Command::Quit: program_.form1.mnuExit_Click(); break;
        case cli::Request::Command::Lookup: Lookup(request); break;
    }
    if (!request.startupId.isEmpty()) platform::qt::ActivateForLaunch(window, request.startupId);
    EndLaunch(request);
}

void RemoteControl::EndLaunch(const cli::Request& request) {
    if (!request.startupId.isEmpty())
        platform::qt::EndLaunch(program_.form().window(), request.startupId);
}

// Back from the tray or the task bar as the tray icon brings it, or over from another desktop,
// then in front and ready for typing. A window left on another desktop is neither hidden nor
// minimised, yet out of sight, and the window manager would not raise it there.
void RemoteControl::Show() {
    Form1& form1 = program_.form1;
    QWidget* window = program_.form().window();
    platform::qt::MoveToCurrentDesktop(window->windowHandle());
    if (form1.Me.WindowState() == platform::vbMinimized || !form1.Me.Visible())
        ShowFromTray(form1.trayWindow, program_.module1);
    window->raise();
    window->activateWindow();
    form1.Text1.SetFocus();
}

// What a left click on the tray icon sends the window.
void RemoteControl::Toggle() {
    Form1& form1 = program_.form1;
    form1.user32.SendMessageA(form1.Me.hWnd(), form1.TrayIconData.uCallbackMessage,
                              form1.TrayIconData.uID, platform::WM_LBUTTONUP);
}

// As a user does it: pick the mode (which writes its prompt), put the text in the box, press
// the key. The key's handlers encode, open the site, refresh the counter page and select the box;
// Enter goes down and is then typed, as the real key is. The key is raised as the box raises
// it, not handed to Form1's handlers: whatever else listens to the box's keys (the history of
// lookups) hears it too.
void RemoteControl::Lookup(const cli::Request& request) {
    Show();
    Form1& form1 = program_.form1;
    platform::TextBox::Events& keys = form1.Text1.events;
    if (request.mode) form1.Combo1.SetListIndex(static_cast<std::int16_t>(*request.mode));
    form1.Text1.SetText(request.text.toStdU16String());
    if (request.key == cli::kEnterKey) {
        platform::Raise(keys.KeyDown, platform::VK_RETURN, std::int16_t{0});
        char16_t enter = platform::VK_RETURN;
        platform::Raise(keys.KeyPress, enter);
    } else {
        platform::Raise(keys.KeyDown, static_cast<std::int16_t>(platform::VK_F1 - 1 + request.key),
                        std::int16_t{0});
    }
}

}  // namespace tavrin
