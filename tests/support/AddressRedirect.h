#pragma once
// Stands in for a site the tests cannot reach: requests for one address are sent to another (a
// page of a loopback server), and counted.
#include <QUrl>
#include <QWebEngineUrlRequestInterceptor>

class QWebEngineProfile;

namespace tavrin::testing {

class AddressRedirect final : public QWebEngineUrlRequestInterceptor {
public:
    AddressRedirect(QWebEngineProfile* profile, const QUrl& from, const QUrl& to);
    ~AddressRedirect() override;
    void interceptRequest(QWebEngineUrlRequestInfo& info) override;

    // Requests for `from` so far.
    int Count() const { return count_; }

private:
    QWebEngineProfile* profile_;
    QUrl from_;
    QUrl to_;
    int count_ = 0;
};

}  // namespace tavrin::testing
