#pragma once
// Watches for windows the program did not mean to open: a dialog of the browser component, a
// second browser window, a message box. Every visible top-level widget or window that appears
// while it watches is counted and closed (a dialog runs an event loop of its own and would
// otherwise hold the test up).
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

namespace tavrin::testing {

class NewWindowWatch {
public:
    NewWindowWatch();
    // How many appeared so far, and what they were (class and title), for the failure message.
    int Appeared();
    QStringList Described() const { return described_; }

private:
    void Sweep();

    // Guarded: a dialog on the stack is gone once answered, and the next may take its address.
    QList<QPointer<QObject>> before_;
    QList<QPointer<QObject>> appeared_;
    int count_ = 0;
    QStringList described_;
    QTimer timer_;
};

}  // namespace tavrin::testing
