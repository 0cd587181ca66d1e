#include "app/DBusService.h"

#include <unistd.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QTimer>

#include "app/RemoteControl.h"
#include "cli/CommandLine.h"
#include "cli/SiteKeys.h"

namespace tavrin {

DBusService::DBusService(RemoteControl& control) : control_(control) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return;
    if (!bus.registerService(QLatin1String(kDBusServiceName))) return;
    registered_ = bus.registerObject(QLatin1String(kDBusObjectPath), this,
                                     QDBusConnection::ExportScriptableSlots);
    if (!registered_) bus.unregisterService(QLatin1String(kDBusServiceName));
}

DBusService::~DBusService() {
    if (!registered_) return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.unregisterObject(QLatin1String(kDBusObjectPath));
    bus.unregisterService(QLatin1String(kDBusServiceName));
}

// The session bus is the user's own already; a bus shared more widely must not let anyone else
// drive the window.
bool DBusService::FromOurUser() {
    const QDBusReply<uint> uid = connection().interface()->serviceUid(message().service());
    if (uid.isValid() && uid.value() == ::geteuid()) return true;
    sendErrorReply(QDBusError::AccessDenied,
                   QStringLiteral("only the user who runs Tavrin may drive it"));
    return false;
}

// Answered first, carried out after: Quit must not end the program before its reply is sent.
void DBusService::Submit(const cli::Request& request) {
    if (!FromOurUser()) return;
    if (const cli::Answer answer = control_.Check(request); answer.status != 0) {
        sendErrorReply(QDBusError::InvalidArgs, answer.message.trimmed());
        return;
    }
    QTimer::singleShot(0, this, [this, request] { control_.Run(request); });
}

void DBusService::Lookup(const QString& text, int mode, const QString& key) {
    cli::Request request{.command = cli::Request::Command::Lookup, .text = text};
    if (mode != -1) {
        if (mode < 0 || mode >= cli::kModeCount) {
            sendErrorReply(
                QDBusError::InvalidArgs,
                QStringLiteral("mode %1 is not 0 to 4 (or -1 for the current one)").arg(mode));
            return;
        }
        request.mode = mode;
    }
    const std::optional<int> k =
        key.isEmpty() ? std::optional(cli::kEnterKey) : cli::KeyByName(key);
    if (!k) {
        sendErrorReply(QDBusError::InvalidArgs,
                       QStringLiteral("key \"%1\" is not F1 to F12 or enter").arg(key));
        return;
    }
    request.key = *k;
    // As on the command line: a key the named mode has no site for is refused, text or not.
    if (request.mode) {
        if (const QString why = cli::CheckRequest(request, *request.mode); !why.isEmpty()) {
            sendErrorReply(QDBusError::InvalidArgs, why);
            return;
        }
    }
    Submit(cli::AsTyped(request));
}

void DBusService::Show() { Submit({.command = cli::Request::Command::Show}); }
void DBusService::Toggle() { Submit({.command = cli::Request::Command::Toggle}); }
void DBusService::Quit() { Submit({.command = cli::Request::Command::Quit}); }

}  // namespace tavrin
