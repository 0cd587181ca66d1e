#pragma once
// Tells a pane that its page may have put the caret into a field of its own, whenever that
// happens. Chromium dispatches no focus events in a page that does not hold the keyboard, and
// it applies autofocus at the page's next frame, which on a busy machine comes after the load
// has ended: a look at document.activeElement at the load's end alone misses it. Placing the
// caret is a selection change, which the page hears focused or not. A script of the pane's own,
// in a world the page's scripts cannot reach, reports it as a console message, which goes no
// further than the pane. The report only wakes the pane to look again: a page that writes the
// same message itself gains nothing.
#include <QString>
#include <QWebEngineScript>

namespace tavrin::platform::qt {

// The script to add to the page's scripts.
QWebEngineScript PageFocusScript();

// True when a console message is the script's report.
bool IsPageFocusReport(const QString& message);

}  // namespace tavrin::platform::qt
