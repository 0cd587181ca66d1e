#pragma once
// Tells a pane that its page left an Esc alone. Chromium keeps every Esc pressed in a page, used
// or not: it never comes back as a key the page did not handle, as Alt+Left or Ctrl+F do, so the
// pane's own Esc (close the find bar, stop a load) could not be reached from the page. A script
// of the pane's own, in a world the page's scripts cannot reach, sees each Esc go down and, once
// the page's handlers have all run, reports one that none of them took (preventDefault: a page
// closing a menu of its own) as a console message, which goes no further than the pane. The
// controls act on a report only right after an Esc went into the page: a page that writes the
// message itself gains nothing.
#include <QString>

class QWebEngineView;

namespace tavrin::platform::qt {

// Puts the script into each web page's document `view` shows as it arrives, and into any page
// as the keyboard comes into the pane. Not as one of the page's scripts(): Qt WebEngine 6.4 runs
// those in the first page a pane looks up, and in none of the pages looked up after it.
void WatchForPageEscapes(QWebEngineView* view);

// True when a console message is the script's report.
bool IsPageEscapeReport(const QString& message);

}  // namespace tavrin::platform::qt
