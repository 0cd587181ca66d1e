#pragma once
// How both sides of the start-up bench (Tavrin's window and the peer) tell that the renderer has
// drawn the built-in page: once a data: document has loaded, two animation frames later the page
// sets a title of its own, and `painted` runs once. Measured the same way for both, by one piece.
#include <QString>
#include <QWebEnginePage>
#include <functional>
#include <memory>
#include <utility>

inline void OnDataPagePainted(QWebEnginePage* page, std::function<void()> painted) {
    static constexpr char kPaintedTitle[] = "tavrin-bench-painted";
    QObject::connect(page, &QWebEnginePage::loadFinished, page, [page](bool ok) {
        if (!ok || page->url().scheme() != QLatin1String("data")) return;
        page->runJavaScript(
            QStringLiteral("requestAnimationFrame(() => requestAnimationFrame(() => "
                           "document.title = '%1'))")
                .arg(QLatin1String(kPaintedTitle)));
    });
    auto once = std::make_shared<std::function<void()>>(std::move(painted));
    QObject::connect(page, &QWebEnginePage::titleChanged, page, [once](const QString& title) {
        if (title != QLatin1String(kPaintedTitle) || !*once) return;
        std::exchange(*once, nullptr)();
    });
}
