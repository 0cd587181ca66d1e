#pragma once
// Pages that ask for what a browser pane must refuse. Each script ends by setting the page's
// title to the answer it got.
#include <QByteArray>
#include <QString>
#include <vector>

namespace tavrin::testing {

struct PageAsk {
    const char* name;
    QByteArray script;
    QString title;              // the title of a refused request
    bool needsGesture = false;  // asks only from a user's click
};

// Location, notifications, screen capture and the clipboard: every one denied. Served from
// 127.0.0.1, which counts as a secure origin, so that every API is on offer.
inline std::vector<PageAsk> PermissionAsks() {
    return {
        {"location",
         "navigator.geolocation.getCurrentPosition(() => document.title = 'granted',"
         " e => document.title = 'error ' + e.code);",
         "error 1"},  // PERMISSION_DENIED
        {"notifications", "Notification.requestPermission().then(p => document.title = p);",
         "denied"},
        {"screen capture",
         "onclick = () => navigator.mediaDevices.getDisplayMedia({video: true})"
         ".then(() => document.title = 'granted', e => document.title = e.name);",
         "NotAllowedError", true},
        {"clipboard",
         "navigator.clipboard.readText().then(() => document.title = 'granted', e => "
         "document.title = e.name);",
         "NotAllowedError"},
    };
}

}  // namespace tavrin::testing
