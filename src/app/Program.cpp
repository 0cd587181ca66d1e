#include "app/Program.h"

#include <malloc.h>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QString>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QWidget>

#include "app/QueryRecall.h"
#include "app/TrayMenuOnTheWindow.h"
#include "platform/qt/BrowserControls.h"
#include "platform/qt/PageFocusGuard.h"
#include "query/MakerSite.h"

namespace tavrin {
namespace {

std::u16string Resource(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).toStdU16String()
                                          : std::u16string();
}

// How long the main pane stays quiet after a load before the memory freed meanwhile goes back.
constexpr int kQuietBeforeTrimMs = 2000;

template <typename Widget>
Widget* WidgetOf(QWidget* window, const platform::Control& control) {
    return window->findChild<Widget*>(QString::fromStdString(control.Name()));
}

}  // namespace

// What the panes do beyond what the window logic asks of them. Only the main pane's own pages
// open new windows, in the main pane; the counter and chat pages (whoever serves them, over
// plain http) open none. An address for an outside program opens from the main pane only once
// the user says so; the counter pane never launches one, and the chat pane's one job is to
// launch the chat client. Without network the maker's pages cannot be reached: the main pane then
// shows the built-in instructions, the counter pane nothing. Only the main pane follows a page
// that focuses a field of its own (the window hands that focus back); a counter or chat page
// must never take the keyboard away. The tiny chat pane no one can see is silent from its
// creation on, and needs no page at all (no renderer, no surface) until the contact action.
// The counter pane's page waits for the window's first show: none of its work comes before the
// window is on the screen. The main pane has a browser's controls, and the input box recalls this
// run's lookups.
Program::Program() {
    // A window hidden to the tray is not closed; only unloading the window ends the program.
    QApplication::setQuitOnLastWindowClosed(false);
    // The window was the program: nothing else runs once it is gone.
    form1.Me.events.Terminate = [] { QCoreApplication::quit(); };

    platform::WebBrowser& main = form1.WebBrowser1;
    platform::WebBrowser& counter = form1.WebBrowser2;
    platform::WebBrowser& tiny = form1.WebBrowser4;
    main.SetNewWindowTarget(&main);
    counter.DropNewWindows();
    tiny.DropNewWindows();
    main.SetOutsidePrograms(platform::WebBrowser::OutsidePrograms::Asked, {});
    // The QQ chat link's page hands the chat over to the QQ client through a tencent: address.
    tiny.SetOutsidePrograms(platform::WebBrowser::OutsidePrograms::Launched, {u"tencent"});

    main.SetFallback(query::InstructionPage(),
                     Resource(QStringLiteral(":/tavrin/instructions.html")));
    counter.SetFallback(query::CounterPage(), u"");

    counter.SetFollowPageFocus(false);
    tiny.SetFollowPageFocus(false);
    // The counter pane lies under the contact button, the chat pane is 2 pixels wide.
    counter.KeepOutOfSight();
    tiny.KeepOutOfSight();

    tiny.SetSilent(true);
    tiny.DeferPageToFirstNavigate();
    counter.DeferPageUntilShown();

    // Both live as long as their widgets, which own them.
    QWidget* window = form().window();
    auto* box = WidgetOf<QLineEdit>(window, form1.Text1);
    auto* controls = new platform::qt::BrowserControls(WidgetOf<QWebEngineView>(window, main), box);
    new QueryRecall(form1, box);
    // A page's own focus grabs never take the keys the user is typing into the box.
    pageFocusGuard_ = std::make_unique<platform::qt::PageFocusGuard>(
        box, WidgetOf<QWebEngineView>(window, main), controls->findBar().field());
    OfferTrayMenuOnTheWindow(form1, window);

    // Start-up and each page leave freed memory in the allocator's arenas (the engine's set-up,
    // fonts, icons; a page's parsing in the window's process): once the main pane has been quiet
    // for a moment, what is free goes back to the system.
    auto* trim = new QTimer(window);
    trim->setSingleShot(true);
    trim->setInterval(kQuietBeforeTrimMs);
    QObject::connect(trim, &QTimer::timeout, [] { malloc_trim(0); });
    QObject::connect(WidgetOf<QWebEngineView>(window, main)->page(), &QWebEnginePage::loadFinished,
                     trim, qOverload<>(&QTimer::start));
}

Program::~Program() = default;

}  // namespace tavrin
