#pragma once
// A plain top-level widget holding real browser panes on a profile of its own, with a line
// edit to hold the focus elsewhere.
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <QWidget>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/qt/QtWebBrowser.h"
#include "support/PageProbe.h"
#include "support/RealWindow.h"
#include "support/RequestLog.h"
#include "support/WindowWatch.h"

// Readable failure messages for the Qt strings the browser tests compare.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& list, std::ostream* os) {
    *os << '[' << list.join(", ").toStdString() << ']';
}

namespace tavrin::testing {

inline std::u16string U(const QString& s) { return s.toStdU16String(); }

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
    platform::qt::QtWebBrowser& AddPane(const std::string& name, float width = 11775,
                                        float height = 7215, float top = 795) {
        platform::ControlDesign design{.name = name,
                                       .kind = platform::ControlKind::WebBrowser,
                                       .rect = {0, top, width, height}};
        panes.push_back(
            std::make_unique<platform::qt::QtWebBrowser>(design, window.get(), &profile));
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

inline bool ClickIntoPage(platform::qt::QtWebBrowser& pane, QPoint at = QPoint(50, 50)) {
    return ClickIntoPage(pane.view(), at);
}

// The requests that went to the network: the address asked for, and anything its page fetched.
// Html a pane shows by itself arrives as a data: address and fetches nothing.
inline QStringList NetworkRequests(const RequestLog& log) {
    QStringList out;
    for (const QString& url : log.AllUrls())
        if (!url.startsWith("data:")) out.append(url);
    return out;
}

inline bool WaitForTitle(platform::qt::QtWebBrowser& pane, const QString& title,
                         int timeoutMs = 15000) {
    return WaitForTitle(pane.view(), title, timeoutMs);
}

}  // namespace tavrin::testing
