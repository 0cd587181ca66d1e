// What a long text in the input box costs the window's thread, and how long an address the
// browser component still loads: the two figures the box's length cap is chosen from.
//
// For each text (ASCII letters, Chinese characters) and length: the time the clipboard takes to
// hand the text over, the time the paste takes (Ctrl+V into an empty, focused box, the clipboard
// included), the time one more key typed at its end takes, and the
// longest stall of the thread over 2 s while the box holds the text focused (the line edit lays
// the whole line out again at every caret blink). Then the longest address the main pane still
// requests, found by halving between lengths around the component's limit.
//
//   build/bench/long_text_bench [LENGTH ...]
// Runs on a private Xvfb display of its own when none is set. Prints figures; asserts nothing.
#include <unistd.h>

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "RealWindowBench.h"
#include "app/Program.h"
#include "platform/qt/ChromiumSetup.h"
#include "platform/qt/QtWebBrowser.h"

namespace {

void Key(QWidget* box, int key, Qt::KeyboardModifiers modifiers, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(box, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(box, &release);
}

// Milliseconds `action` takes, its repaint included.
qint64 Timed(QWidget* box, const std::function<void()>& action) {
    QElapsedTimer clock;
    clock.start();
    action();
    box->repaint();
    return clock.elapsed();
}

class SeenRequests final : public QWebEngineUrlRequestInterceptor {
public:
    void interceptRequest(QWebEngineUrlRequestInfo& info) override {
        if (info.resourceType() == QWebEngineUrlRequestInfo::ResourceTypeMainFrame)
            lastLength = info.requestUrl().toEncoded().size();
    }
    qsizetype lastLength = -1;
};

// Does the main pane ask for an address of `length` characters?
bool Requested(tavrin::platform::qt::QtWebBrowser& pane, SeenRequests& seen, qsizetype length) {
    const QString start = QStringLiteral("http://127.0.0.1:9/?q=");
    const QString address = start + QString(length - start.size(), u'w');
    seen.lastLength = -1;
    pane.Navigate(address.toStdU16String());
    QElapsedTimer clock;
    clock.start();
    while (seen.lastLength != length && clock.elapsed() < 3000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    return seen.lastLength == length;
}

}  // namespace

int main(int argc, char** argv) {
    RunOnADisplay(argc, argv);
    std::vector<qsizetype> lengths;
    for (int i = 1; i < argc; ++i) lengths.push_back(std::atoll(argv[i]));
    if (lengths.empty()) lengths = {10000, 30000, 50000, 65536, 100000, 200000};

    tavrin::platform::qt::PrepareChromiumEnvironment();
    QApplication app(argc, argv);
    tavrin::Program program;
    program.form1.Show();
    auto* box = program.form().window()->findChild<QLineEdit*>(QStringLiteral("Text1"));
    RunAndTakeLongestStall(5000);  // start-up pages shown, settled
    std::printf("box holds at most %d characters\n", box->maxLength());

    struct Text {
        const char* name;
        QString unit;
    };
    std::printf("%-8s %9s %10s %10s %10s %12s\n", "text", "length", "fetch ms", "paste ms",
                "key ms", "stall ms");
    for (const Text& text :
         {Text{"ASCII", QStringLiteral("w")}, Text{"Chinese", QStringLiteral("词")}}) {
        for (qsizetype length : lengths) {
            box->setFocus();
            box->clear();
            RunAndTakeLongestStall(300);
            QApplication::clipboard()->setText(text.unit.repeated(length));
            // What the clipboard alone takes to hand the text over, before the box sees it.
            const qint64 fetch = Timed(box, [] { QApplication::clipboard()->text().size(); });
            const qint64 paste =
                Timed(box, [&] { Key(box, Qt::Key_V, Qt::ControlModifier, QString()); });
            const qint64 key =
                Timed(box, [&] { Key(box, Qt::Key_A, Qt::NoModifier, QStringLiteral("a")); });
            RunAndTakeLongestStall(300);
            const qint64 stall = RunAndTakeLongestStall(2000);
            std::printf("%-8s %9lld %10lld %10lld %10lld %12lld   (box holds %lld)\n", text.name,
                        static_cast<long long>(length), static_cast<long long>(fetch),
                        static_cast<long long>(paste), static_cast<long long>(key),
                        static_cast<long long>(stall), static_cast<long long>(box->text().size()));
        }
    }
    box->clear();
    program.form().window()->findChild<QWidget*>(QStringLiteral("Combo1"))->setFocus();

    SeenRequests seen;
    program.toolkit.profile()->setUrlRequestInterceptor(&seen);
    auto& pane = static_cast<tavrin::platform::qt::QtWebBrowser&>(program.form1.WebBrowser1);
    qsizetype loads = 1 << 20, refused = 4 << 20;
    if (Requested(pane, seen, loads) && !Requested(pane, seen, refused)) {
        while (refused - loads > 1) {
            const qsizetype middle = (loads + refused) / 2;
            (Requested(pane, seen, middle) ? loads : refused) = middle;
        }
        std::printf(
            "longest address the main pane requests: %lld characters (one more is refused)\n",
            static_cast<long long>(loads));
    } else {
        std::printf("address limit not between %lld and %lld characters\n",
                    static_cast<long long>(loads), static_cast<long long>(refused));
    }
    program.toolkit.profile()->setUrlRequestInterceptor(nullptr);
    program.form1.Me.Unload();
    return 0;
}
