#pragma once
// The running window on the session bus, for desktop shortcuts and scripts:
//   gdbus call --session --dest io.github.tavrin.Tavrin --object-path /io/github/tavrin/Tavrin
//       --method io.github.tavrin.Tavrin.Lookup "word" 3 F2
// Lookup(text, mode, key): mode -1 keeps the window's mode, key "" is Enter.
#include <QDBusContext>
#include <QObject>
#include <QString>

#include "cli/Request.h"

namespace tavrin {

class RemoteControl;

inline constexpr char kDBusServiceName[] = "io.github.tavrin.Tavrin";
inline constexpr char kDBusObjectPath[] = "/io/github/tavrin/Tavrin";

class DBusService final : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "io.github.tavrin.Tavrin")

public:
    explicit DBusService(RemoteControl& control);
    ~DBusService() override;
    // Whether the service is on the bus: false without a session bus, or when another
    // instance (on another display) holds the name.
    bool Registered() const { return registered_; }

public Q_SLOTS:
    Q_SCRIPTABLE void Lookup(const QString& text, int mode, const QString& key);
    Q_SCRIPTABLE void Show();
    Q_SCRIPTABLE void Toggle();
    Q_SCRIPTABLE void Quit();

private:
    bool FromOurUser();
    void Submit(const cli::Request& request);
    RemoteControl& control_;
    bool registered_ = false;
};

}  // namespace tavrin
