#include "support/PageProbe.h"

#include <signal.h>

#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <memory>
#include <optional>

#include "support/RealWindow.h"

namespace tavrin::testing {

QString PageText(QWebEnginePage* page) {
    // A late answer lands in storage of its own, not on this stack.
    auto text = std::make_shared<std::optional<QString>>();
    page->toPlainText([text](const QString& t) { *text = t; });
    Eventually([&] { return text->has_value(); }, 10000);
    return text->value_or(QString());
}

QVariant ScriptResult(QWebEnginePage* page, const QString& script) {
    auto result = std::make_shared<std::optional<QVariant>>();
    page->runJavaScript(script, [result](const QVariant& v) { *result = v; });
    Eventually([&] { return result->has_value(); }, 10000);
    return result->value_or(QVariant());
}

bool WaitForTitle(QWebEngineView* view, const QString& title, int timeoutMs) {
    return Eventually([&] { return view->title() == title; }, timeoutMs);
}

bool ClickIntoPage(QWebEngineView* view, QPoint at) {
    return Eventually(
        [&] {
            QTest::mouseClick(view->focusProxy(), Qt::LeftButton, {}, at);
            // A dropped click never shows: after a moment without it, click again.
            return Eventually(
                [&] {
                    return ScriptResult(view->page(),
                                        QStringLiteral("navigator.userActivation.hasBeenActive"))
                        .toBool();
                },
                300);
        },
        10000);
}

qint64 RendererPid(QWebEngineView* view) { return view->page()->renderProcessPid(); }

bool KillRenderer(QWebEngineView* view) {
    // Right after a reload the new renderer may not have started yet.
    if (!Eventually([&] { return RendererPid(view) > 0; })) return false;
    const qint64 pid = RendererPid(view);
    QSignalSpy gone(view->page(), &QWebEnginePage::renderProcessTerminated);
    ::kill(static_cast<pid_t>(pid), SIGKILL);
    return Eventually([&] { return !gone.isEmpty(); });
}

}  // namespace tavrin::testing
