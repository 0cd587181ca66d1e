/*
 * Records the addresses a web engine profile requests by being its interceptor for as long as the
 * log lives, and lets a test wait on the growing lists.
 */
#include "support/RequestLog.h"

#include <QDeadlineTimer>
#include <QTest>
#include <QWebEngineProfile>

namespace tavrin::testing {

RequestLog::RequestLog(QWebEngineProfile* profile) : profile_(profile) {
    profile_->setUrlRequestInterceptor(this);
}

// The profile must still exist here; taking the interceptor off keeps it from calling a destroyed
// object.
RequestLog::~RequestLog() { profile_->setUrlRequestInterceptor(nullptr); }

// Qt 6 calls the interceptor on the user-interface thread, so the list needs no lock.
void RequestLog::interceptRequest(QWebEngineUrlRequestInfo& info) {
    // Addresses are kept and compared as encoded text, so a space has to be asked for as %20.
    const QString url = info.requestUrl().toString(QUrl::FullyEncoded);
    allUrls_.append(url);
    if (info.resourceType() == QWebEngineUrlRequestInfo::ResourceTypeMainFrame ||
        info.resourceType() == QWebEngineUrlRequestInfo::ResourceTypeSubFrame)
        urls_.append(url);
}

bool RequestLog::WaitFor(const std::function<bool()>& predicate, int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    while (!predicate() && !deadline.hasExpired()) QTest::qWait(20);
    return predicate();
}

bool RequestLog::WaitForRequest(const QString& url, int times, int timeoutMs) {
    return WaitFor([&] { return Count(url) >= times; }, timeoutMs);
}

}  // namespace tavrin::testing
