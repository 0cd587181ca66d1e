#pragma once
// One Tavrin per user and display: the first start listens on a local socket that only its user
// can reach; later starts hand their request over there and end. Qt's local sockets, so the same
// code would run on named pipes elsewhere.
#include <QLocalServer>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

#include "cli/InstanceMessage.h"
#include "cli/Request.h"

namespace tavrin::cli {

// "<dir>/tavrin-<display>.socket": in $XDG_RUNTIME_DIR where that is set and ours, otherwise
// in a folder of the temporary directory that only this user can enter. Empty when neither is
// safe to use. One instance per display, as the window lives on one: the display of the window
// system it opens on (X wherever an X server answers, unless QT_QPA_PLATFORM says otherwise).
QString InstanceSocketPath();

// The running instance's answer to `request`, or nothing when no instance listens at `path`.
// A running instance that does not answer in time gives status 1.
std::optional<Answer> SendToInstance(const QString& path, const Request& request,
                                     int timeoutMs = 5000);

class InstanceServer final : public QObject {
public:
    // Says whether a request can be carried out, before it is; the answer goes back at once.
    using Check = std::function<Answer(const Request&)>;
    // Carries out a request that passed the check, after its answer was sent.
    using Run = std::function<void(const Request&)>;

    InstanceServer(Check check, Run run);
    ~InstanceServer() override;

    enum class Claim { Ours, Running, Unavailable };
    // Listens at `path` unless an instance answers there. A socket left by an instance that
    // died is replaced. Starts racing for the same path end with exactly one listening: the
    // check and the listen happen under a lock file beside the socket.
    Claim ClaimPath(const QString& path);

    QString Path() const { return server_.fullServerName(); }

private:
    void Accept();
    Check check_;
    Run run_;
    QLocalServer server_;
};

}  // namespace tavrin::cli
