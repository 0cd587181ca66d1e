#include "app/Program.h"

#include <QApplication>
#include <QFile>
#include <QString>

#include "platform/qt/QtWebBrowser.h"
#include "query/MakerSite.h"

namespace tavrin {
namespace {

platform::qt::QtWebBrowser& Pane(platform::WebBrowser& pane) {
    return static_cast<platform::qt::QtWebBrowser&>(pane);
}

QString Resource(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

}  // namespace

// What the panes do beyond what the window logic asks of them. New windows of every pane open
// in the main pane. Without network the maker's pages cannot be reached: the main pane then
// shows the built-in instructions, the counter pane nothing. Only the main pane follows a page
// that focuses a field of its own (the window hands that focus back); a counter or chat page
// must never take the keyboard away. The tiny chat pane no one can see is silent from its
// creation on, and needs no page at all (no renderer, no surface) until the contact action.
Program::Program() {
    // A window hidden to the tray is not closed; only unloading the window ends the program.
    QApplication::setQuitOnLastWindowClosed(false);

    platform::qt::QtWebBrowser& main = Pane(form1.WebBrowser1);
    platform::qt::QtWebBrowser& counter = Pane(form1.WebBrowser2);
    platform::qt::QtWebBrowser& tiny = Pane(form1.WebBrowser4);
    for (platform::qt::QtWebBrowser* pane : {&main, &counter, &tiny}) pane->SetNewWindowTarget(&main);

    main.SetFallback(QString::fromStdU16String(query::InstructionPage()), Resource(QStringLiteral(":/tavrin/instructions.html")));
    counter.SetFallback(QString::fromStdU16String(query::CounterPage()), QString());

    counter.SetFollowPageFocus(false);
    tiny.SetFollowPageFocus(false);

    tiny.SetSilent(true);
    tiny.DeferPageToFirstNavigate();
}

}  // namespace tavrin
