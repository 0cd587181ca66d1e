#pragma once
// How long the window's thread was busy in one go, as the storm and long-text benches measure it.
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>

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
