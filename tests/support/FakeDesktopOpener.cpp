#include "support/FakeDesktopOpener.h"

#include <QFile>

namespace tavrin::testing {
namespace {

// Taken as the test program loads, before main() prepares Chromium.
const QProcessEnvironment kStartEnvironment = QProcessEnvironment::systemEnvironment();

QByteArray Contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

FakeDesktopOpener::FakeDesktopOpener() {
    const QString script = dir_.filePath(QStringLiteral("xdg-open"));
    QFile f(script);
    f.open(QIODevice::WriteOnly);
    f.write(QStringLiteral("#!/bin/sh\nenv -0 > '%1.$$' && mv '%1.$$' '%1'\necho \"$@\" >> '%2'\n")
                .arg(dir_.filePath(QStringLiteral("environment")),
                     dir_.filePath(QStringLiteral("opened")))
                .toUtf8());
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("PATH", (dir_.path() + u':').toUtf8() + qgetenv("PATH"));
}

QString FakeDesktopOpener::Opened() const {
    return QString::fromUtf8(Contents(dir_.filePath(QStringLiteral("opened")))).trimmed();
}

QProcessEnvironment FakeDesktopOpener::Environment() const {
    QProcessEnvironment env;
    for (const QByteArray& entry :
         Contents(dir_.filePath(QStringLiteral("environment"))).split('\0')) {
        const qsizetype eq = entry.indexOf('=');
        if (eq > 0)
            env.insert(QString::fromLocal8Bit(entry.left(eq)),
                       QString::fromLocal8Bit(entry.mid(eq + 1)));
    }
    return env;
}

QProcessEnvironment TestProgramStartEnvironment() {
    QProcessEnvironment env = kStartEnvironment;
    env.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
    return env;
}

QStringList EnvironmentChanges(const QProcessEnvironment& expected,
                               const QProcessEnvironment& env) {
    static const QStringList kShellOwn = {QStringLiteral("PWD"), QStringLiteral("OLDPWD"),
                                          QStringLiteral("SHLVL"), QStringLiteral("_")};
    QStringList changes;
    for (const QString& name : env.keys())
        if (!kShellOwn.contains(name) &&
            (!expected.contains(name) || env.value(name) != expected.value(name)))
            changes << name + u'=' + env.value(name);
    for (const QString& name : expected.keys())
        if (!kShellOwn.contains(name) && !env.contains(name)) changes << u'-' + name;
    changes.sort();
    return changes;
}

}  // namespace tavrin::testing
