#pragma once
// The program's three browser panes, wired as the program runs them: what the panes do beyond
// what the window logic asks of them. The program and the real-window tests wire them here, so
// both run the same panes.
#include <QString>

namespace tavrin::platform::qt {

class QtWebBrowser;

struct ProgramPanes {
    QtWebBrowser& main;     // WebBrowser1: the pages the user asked for
    QtWebBrowser& counter;  // WebBrowser2: the maker's usage counter, on the contact button
    QtWebBrowser& tiny;     // WebBrowser4: 2 x 2 px, opens the chat link
};

// New windows of every pane open in the main pane. Without network the maker's pages cannot be
// reached: the main pane then shows the built-in instructions, the counter pane nothing. Only the
// main pane follows a page that focuses a field of its own (the window hands that focus back);
// a counter or chat page must never take the keyboard away. The tiny pane no one can see is
// silent from its creation on.
void WireProgramPanes(const ProgramPanes& panes, const QString& instructionPage, const QString& counterPage);

}  // namespace tavrin::platform::qt
