#pragma once
// Every request the browser panes make, as the profile's interceptor sees it. Nothing leaves
// the machine: requests are observed before they go out, and the tests have no network.
#include <QStringList>
#include <QUrl>
#include <QWebEngineUrlRequestInterceptor>
#include <functional>

class QWebEngineProfile;

namespace tavrin::testing {

class RequestLog final : public QWebEngineUrlRequestInterceptor {
public:
    explicit RequestLog(QWebEngineProfile* profile);
    ~RequestLog() override;
    void interceptRequest(QWebEngineUrlRequestInfo& info) override;

    // Full addresses of the page and frame requests seen so far, oldest first, as the
    // component sends them.
    QStringList Urls() const { return urls_; }
    // Every request, subresources (styles, images, scripts, icons) included.
    QStringList AllUrls() const { return allUrls_; }
    int Count(const QString& url) const { return static_cast<int>(urls_.count(url)); }
    void Clear() {
        urls_.clear();
        allUrls_.clear();
    }
    // Runs the event loop until `predicate` holds or `timeoutMs` passes; returns the predicate.
    bool WaitFor(const std::function<bool()>& predicate, int timeoutMs = 15000);
    // Waits until `url` has been requested `times` times in all.
    bool WaitForRequest(const QString& url, int times = 1, int timeoutMs = 15000);

private:
    QWebEngineProfile* profile_;
    QStringList urls_;
    QStringList allUrls_;
};

}  // namespace tavrin::testing
