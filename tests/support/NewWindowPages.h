#pragma once
// Pages that ask for a new window, each way a page can: /opener by script, /popup by script with
// a popup's features, /links by a target=_blank link (the lower half of its first 100 pixels).
// Each asks for a page of its own title: /opened, or /linked for the link.
#include <QByteArray>

#include "support/LoopbackServer.h"

namespace tavrin::testing {

inline void ServeNewWindowPages(LoopbackServer& server) {
    server.Serve("/opener",
                 QByteArray("<title>opener</title><script>window.open('/opened');</script>"));
    server.Serve(
        "/popup",
        QByteArray(
            "<title>popup</title><script>window.open('/opened', 'x', 'width=200');</script>"));
    server.Serve("/opened", QByteArray("<title>opened</title>"));
    server.Serve("/links",
                 QByteArray(R"(<title>links</title><style>html, body, a { margin: 0; }</style>
        <div style="height: 50px">nothing</div>
        <a href="/linked" target="_blank" style="display: block; width: 100%; height: 50px">new window</a>)"));
    server.Serve("/linked", QByteArray("<title>linked</title>"));
}

}  // namespace tavrin::testing
