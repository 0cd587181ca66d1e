#include "support/InstanceStarts.h"

#include <QFile>
#include <QProcess>

#include "support/ProgramRun.h"
#include "support/RealWindow.h"

namespace tavrin::testing {

InstanceEnvironment::InstanceEnvironment(const QString& proxyHostPort) {
    QFile::setPermissions(runtime_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    env_.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
    if (!proxyHostPort.isEmpty())
        env_.insert(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"),
                    QStringLiteral("--proxy-server=") + proxyHostPort);
}

QString InstanceEnvironment::SocketPath() const {
    return runtime_.path() + QStringLiteral("/tavrin-") +
           qEnvironmentVariable("DISPLAY").replace(u':', u'_') + QStringLiteral(".socket");
}

StartResult InstanceEnvironment::Start(const QStringList& arguments,
                                       const QProcessEnvironment& extra, int timeoutMs) const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"));
    env.remove(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"));
    env.insert(QStringLiteral("HOME"), home_.path());
    for (const QString& name : env_.keys()) env.insert(name, env_.value(name));
    for (const QString& name : extra.keys()) env.insert(name, extra.value(name));
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(TavrinProgram(), arguments);
    process.waitForStarted();
    Eventually([&] { return process.state() == QProcess::NotRunning; }, timeoutMs);
    StartResult result;
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished();
    } else if (process.exitStatus() == QProcess::NormalExit) {
        result.exitCode = process.exitCode();
    }
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

}  // namespace tavrin::testing
