// The floor Tavrin's start-up is measured against: the least a Qt 6 program can do to show one
// page in a QWebEngineView, with Tavrin's Chromium flags and software renderers, a window of
// Tavrin's client size, an input line where Tavrin has its box, and a page of the instruction
// page's size. Enter in the line loads http://lookup.test/?q=<text>.
//
//   startup_peer SPAWNED_NS
// Run by bench/startup_vs_peer, which passes the monotonic time at which it spawned it. Prints
// "painted <us since spawn>" once the page has been through two animation frames, then runs
// until it is ended.
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "PaintedProbe.h"
#include "platform/qt/ChromiumSetup.h"

namespace {

long long NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

int main(int argc, char** argv) {
    const long long spawnedNs = argc >= 2 ? std::atoll(argv[1]) : NowNs();
    tavrin::platform::qt::PrepareChromiumEnvironment();
    QApplication app(argc, argv);

    QWidget window;
    window.setWindowTitle(QStringLiteral("startup_peer"));
    window.resize(794, 539);  // Tavrin's client size
    auto* line = new QLineEdit(&window);
    line->setGeometry(0, 0, 499, 24);
    auto* view = new QWebEngineView(&window);
    view->setGeometry(0, 53, 785, 481);

    OnDataPagePainted(view->page(), [spawnedNs] {
        std::printf("painted %lld\n", (NowNs() - spawnedNs) / 1000);
        std::fflush(stdout);
    });
    QObject::connect(line, &QLineEdit::returnPressed, view, [line, view] {
        view->load(QUrl(QStringLiteral("http://lookup.test/?q=") + line->text()));
    });

    QFile html(QStringLiteral(TAVRIN_INSTRUCTIONS_HTML));
    view->setHtml(html.open(QIODevice::ReadOnly) ? QString::fromUtf8(html.readAll()) : QString());
    window.show();
    line->setFocus();
    return app.exec();
}
