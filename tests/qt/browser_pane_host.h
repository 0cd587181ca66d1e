#pragma once
// A plain top-level widget holding real browser panes on a profile of its own, with a line
// edit to hold the focus elsewhere, and the small waits the browser tests share.
#include <QApplication>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/qt/QtWebBrowser.h"
#include "support/RequestLog.h"

// Readable failure messages for the Qt strings the browser tests compare.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& list, std::ostream* os) { *os << '[' << list.join(", ").toStdString() << ']'; }

namespace tavrin::testing {

inline QString Q(std::u16string_view s) { return QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size())); }
inline std::u16string U(const QString& s) { return s.toStdU16String(); }

// Runs the event loop until `predicate` holds or `timeoutMs` passes; returns the predicate.
inline bool WaitUntil(const std::function<bool()>& predicate, int timeoutMs = 15000) {
    QDeadlineTimer deadline(timeoutMs);
    while (!predicate() && !deadline.hasExpired()) QTest::qWait(20);
    return predicate();
}

// Top-level widgets on screen: a dialog of the component's own would add one.
inline QSet<QWidget*> VisibleTopLevels() {
    QSet<QWidget*> shown;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) shown.insert(w);
    return shown;
}

// Closes every top-level window that appears while it watches, and counts them: a dialog of the
// component's own runs an event loop of its own and would otherwise hold the test up.
class DialogWatch {
public:
    DialogWatch() : before_(VisibleTopLevels()) {
        timer_.callOnTimeout([this] { Sweep(); });
        timer_.start(50);
    }
    int Appeared() {
        Sweep();
        return static_cast<int>(appeared_.size());
    }

private:
    void Sweep() {
        for (QWidget* w : VisibleTopLevels()) {
            if (before_.contains(w)) continue;
            appeared_.insert(w);
            w->close();
        }
    }

    QSet<QWidget*> before_;
    QSet<QWidget*> appeared_;
    QTimer timer_;
};

// The result of a script run in the page, waited for. A result that comes too late lands in
// storage of its own, not in a frame that is gone.
inline QVariant RunScript(QWebEnginePage* page, const QString& script) {
    auto result = std::make_shared<std::optional<QVariant>>();
    page->runJavaScript(script, [result](const QVariant& v) { *result = v; });
    WaitUntil([&] { return result->has_value(); }, 10000);
    return result->value_or(QVariant());
}

inline QString PlainText(QWebEnginePage* page) {
    auto text = std::make_shared<std::optional<QString>>();
    page->toPlainText([text](const QString& t) { *text = t; });
    WaitUntil([&] { return text->has_value(); }, 10000);
    return text->value_or(QString());
}

class PaneHost {
public:
    // The window's client area as designed: 794 by 539 pixels.
    PaneHost() : log(&profile), window(std::make_unique<QWidget>()) {
        window->resize(794, 539);
        other = new QLineEdit(window.get());
        other->setGeometry(0, 0, 400, 24);
    }
    ~PaneHost() {
        panes.clear();
        window.reset();
    }

    // A pane of the given size in twips below the line edit, silent as start-up makes it.
    platform::qt::QtWebBrowser& AddPane(const std::string& name, float width = 11775, float height = 7215,
                                        float top = 795) {
        platform::ControlDesign design{.name = name, .kind = platform::ControlKind::WebBrowser,
                                       .rect = {0, top, width, height}};
        panes.push_back(std::make_unique<platform::qt::QtWebBrowser>(design, window.get(), &profile));
        panes.back()->SetSilent(true);
        return *panes.back();
    }

    // Shown and made the active window, so that focus can move inside it.
    bool ShowActive() {
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get())) return false;
        window->activateWindow();
        return QTest::qWaitForWindowActive(window.get());
    }

    QWebEngineProfile profile;
    RequestLog log;
    std::unique_ptr<QWidget> window;
    QLineEdit* other = nullptr;
    std::vector<std::unique_ptr<platform::qt::QtWebBrowser>> panes;
};

// Clicks into the pane's page at `at` until the page has seen a click. The component drops
// input for a moment after a page arrives (some hundred milliseconds on a virtual display), so
// the first clicks may be lost; where a second click would matter, warm up on a spot where
// clicking does nothing.
inline bool ClickIntoPage(platform::qt::QtWebBrowser& pane, QPoint at = QPoint(50, 50)) {
    return WaitUntil([&] {
        QTest::mouseClick(pane.view()->focusProxy(), Qt::LeftButton, {}, at);
        QTest::qWait(300);
        return RunScript(pane.view()->page(), "navigator.userActivation.hasBeenActive").toBool();
    }, 10000);
}

// The requests that went to the network: the address asked for, and anything its page fetched.
// Html a pane shows by itself arrives as a data: address and fetches nothing.
inline QStringList NetworkRequests(const RequestLog& log) {
    QStringList out;
    for (const QString& url : log.AllUrls())
        if (!url.startsWith("data:")) out.append(url);
    return out;
}

// Waits until the pane's page has finished a load (of whatever it was loading) that ended
// with this title.
inline bool WaitForTitle(platform::qt::QtWebBrowser& pane, const QString& title, int timeoutMs = 15000) {
    return WaitUntil([&] { return pane.view()->title() == title; }, timeoutMs);
}

}  // namespace tavrin::testing
