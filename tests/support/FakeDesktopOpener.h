#pragma once
// A stand-in xdg-open first on this process's PATH (and so on the PATH of a program the test
// starts): it writes the address it was asked to open into a file, and its whole environment
// into another, as a browser or mail client the desktop starts would see it.
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace tavrin::testing {

class FakeDesktopOpener {
public:
    FakeDesktopOpener();
    // What it was asked to open, a line each time.
    QString Opened() const;
    // Its environment the last time it was started.
    QProcessEnvironment Environment() const;

private:
    QTemporaryDir dir_;
};

// The environment the test program was started with, before it set anything for its own Qt and
// Chromium (what the user's programs should see), with PATH as it is now: the fake opener's.
QProcessEnvironment TestProgramStartEnvironment();

// How `env` differs from `expected`, one "NAME=value" (or "-NAME": gone) a difference, leaving
// out what a shell sets for itself.
QStringList EnvironmentChanges(const QProcessEnvironment& expected, const QProcessEnvironment& env);

}  // namespace tavrin::testing
