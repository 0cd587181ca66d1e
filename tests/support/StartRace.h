#pragma once
// Two starts of the real `tavrin` at the same moment with no instance yet: they race for the
// instance's socket, and the one that loses ends by itself.
#include <QProcessEnvironment>
#include <QString>

#include "support/ProgramRun.h"
#include "support/RealWindow.h"

namespace tavrin::testing {

class StartRace {
public:
    StartRace(const QString& home, const QProcessEnvironment& env) : a_(home, env), b_(home, env) {}

    // Waits until one of the two no longer runs; false when both still run after 30 seconds.
    bool Settle() {
        if (!Eventually([&] { return !a_.Started() || !b_.Started(); }, 30000)) return false;
        const bool aWon = a_.Started();
        survivor_ = aWon ? &a_ : &b_;
        loser_ = aWon ? &b_ : &a_;
        return true;
    }
    // After Settle: the start still running, and the one that ended or is ending.
    ProgramRun& Survivor() { return *survivor_; }
    ProgramRun& Loser() { return *loser_; }

private:
    ProgramRun a_;
    ProgramRun b_;
    ProgramRun* survivor_ = nullptr;
    ProgramRun* loser_ = nullptr;
};

}  // namespace tavrin::testing
