#include "support/AddressRedirect.h"

#include <QWebEngineProfile>

namespace tavrin::testing {

AddressRedirect::AddressRedirect(QWebEngineProfile* profile, const QUrl& from, const QUrl& to)
    : profile_(profile), from_(from), to_(to) {
    profile_->setUrlRequestInterceptor(this);
}

AddressRedirect::~AddressRedirect() { profile_->setUrlRequestInterceptor(nullptr); }

// Called on the user-interface thread (Qt 6), so the count needs no lock.
void AddressRedirect::interceptRequest(QWebEngineUrlRequestInfo& info) {
    if (info.requestUrl() != from_) return;
    ++count_;
    info.redirect(to_);
}

}  // namespace tavrin::testing
