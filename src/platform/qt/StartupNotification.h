#pragma once
// The window's side of a launch (freedesktop Startup Notification): a launcher that started
// `tavrin` shows a busy cursor or a spinner until it hears "remove" for the startup ID it gave
// the start. Qt sends that for the ID its own start-up found, at the first window it maps; a
// request handed over to the running window brings the launcher's ID along and ends here.
#include <QByteArray>

class QWidget;

namespace tavrin::platform::qt {

// Before the window acts on a launched request: it names the launch on itself
// (_NET_STARTUP_ID), which a window manager reads when it maps the window.
void TakeLaunch(QWidget* window, const QByteArray& id);
// After: a window the request left on the screen asks to be activated at the launcher's time
// (the end of the ID, "..._TIME<n>"), once it is mapped. A window manager that keeps programs
// from stealing the focus weighs an activation by its time: the user's click on the launcher
// asked for this one, not the last event the window itself saw.
void ActivateForLaunch(QWidget* window, const QByteArray& id);
// Last: the launcher hears that its launch is over.
void EndLaunch(QWidget* window, const QByteArray& id);

}  // namespace tavrin::platform::qt
