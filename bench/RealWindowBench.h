#pragma once
// What the real-window benches (storm, long text) share: a display of their own, and how long
// the window's thread was busy in one go.
#include <unistd.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

// Without a display, starts the bench again under xvfb-run (which never returns on success);
// with one, returns and the bench carries on.
inline void RunOnADisplay(int argc, char** argv) {
    if (std::getenv("DISPLAY") != nullptr) return;
    std::vector<char*> args{const_cast<char*>("xvfb-run"), const_cast<char*>("-a"),
                            const_cast<char*>("-s"),
                            const_cast<char*>("-screen 0 1280x1024x24 -nolisten tcp")};
    for (int i = 0; i < argc; ++i) args.push_back(argv[i]);
    args.push_back(nullptr);
    execvp("xvfb-run", args.data());
    std::perror("xvfb-run");
    std::exit(1);
}

// Runs the event loop for `ms`, and returns the longest time it went without running a 10 ms
// timer.
inline qint64 RunAndTakeLongestStall(int ms) {
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0, longest = 0;
    QTimer tick;
    tick.callOnTimeout([&] {
        longest = std::max(longest, clock.elapsed() - last);
        last = clock.elapsed();
    });
    tick.start(10);
    while (clock.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 50);
    return longest;
}
