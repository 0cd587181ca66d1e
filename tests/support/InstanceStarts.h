#pragma once
// Later starts of the real `tavrin`, as a desktop shortcut or a script runs them while one
// Tavrin already runs: each is waited for (the test's event loop keeps running, so the test can
// serve the X selection or a loopback server meanwhile), with its exit status and what it wrote.
#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace tavrin::testing {

struct StartResult {
    int exitCode = -1;  // -1: did not end in time, or crashed
    QByteArray out;
    QByteArray err;
};

// Everything a test's instance and its later starts share: a private runtime folder for the
// socket, a home, and the proxy every page request goes through.
class InstanceEnvironment {
public:
    explicit InstanceEnvironment(const QString& proxyHostPort = QString());
    const QProcessEnvironment& Env() const { return env_; }
    QString Home() const { return home_.path(); }
    // Where the instance of the test's display listens.
    QString SocketPath() const;
    // Starts `tavrin arguments...`, with these variables added or replaced, and waits for it to
    // end.
    StartResult Start(const QStringList& arguments,
                      const QProcessEnvironment& extra = QProcessEnvironment(),
                      int timeoutMs = 20000) const;

private:
    QTemporaryDir home_;
    QTemporaryDir runtime_;
    QProcessEnvironment env_;
};

}  // namespace tavrin::testing
