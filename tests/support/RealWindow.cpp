/*
 * Drives the program's window from inside the test process and reads its state back, polling while
 * the event loop runs so that the window can react meanwhile. Input takes two routes: Qt events
 * handed straight to a widget for typing and list picks, and a real pointer click through xdotool
 * for the main pane. RealWindow finds controls by object name below the form's window. EventRecord
 * puts itself in front of the form's event handlers and notes each event before passing it on.
 */
#include "support/RealWindow.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStyleHints>
#include <QSystemTrayIcon>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QWidget>
#include <algorithm>

namespace tavrin::testing {

QString Q(std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

bool Eventually(const std::function<bool()>& condition, int timeoutMs) {
    // What was seen is the answer: asking once more could catch a state that held only briefly.
    QDeadlineTimer deadline(timeoutMs);
    // The condition comes before the deadline, so even a timeout of 0 asks once. With 50 ms and a
    // quick condition it is asked at about 0, 20, 40 and 60 ms; a slow condition can overrun the
    // timeout.
    for (;;) {
        if (condition()) return true;
        if (deadline.hasExpired()) return false;
        QTest::qWait(20);
    }
}

void RoundTripToDisplay() {
    QGuiApplication::sync();
    QCoreApplication::processEvents();
}

bool Docked(QSystemTrayIcon* icon, int timeoutMs) {
    // Where it stays: the same place for a good while after it first had one.
    constexpr int kStillMs = 300;
    QRect last;
    QElapsedTimer still;
    still.start();
    return Eventually(
        [&] {
            const QRect now = icon->geometry();
            // An icon without a place yet has an empty geometry and never counts as still. If it
            // first appears after 100 ms and is moved at 180 ms, the clock starts again there and
            // the answer is true from about 480 ms on.
            if (now.isEmpty() || now != last) {
                last = now;
                still.restart();
                return false;
            }
            return still.elapsed() >= kStillMs;
        },
        timeoutMs);
}

void WaitOutDoubleClickInterval() {
    // A margin over the interval: the display stamps its events in whole milliseconds.
    const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50;
    QElapsedTimer elapsed;
    elapsed.start();
    // One wait may end slightly early by this clock, so the rest is waited for as well: with an
    // interval of 450, a wake-up at 448 ms is followed by a wait of 2 ms.
    while (elapsed.elapsed() < interval)
        QTest::qWait(static_cast<int>(interval - elapsed.elapsed()));
}

// Blocks without running the event loop, for at most 10 seconds, so the test's own window handles
// nothing meanwhile. Trouble is only logged; whatever was printed is still returned.
QString RunX(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(10000);
    const QString errors = QString::fromLocal8Bit(process.readAllStandardError());
    if (!errors.isEmpty() || process.exitCode() != 0)
        qWarning("%s: %s (exit %d)", qPrintable(program), qPrintable(errors), process.exitCode());
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

QString RunXWalk(const QString& program, const QStringList& arguments) {
    for (int attempt = 0; attempt < 20; ++attempt) {
        QProcess process;
        process.start(program, arguments);
        const bool finished = process.waitForFinished(10000);
        const QString errors = QString::fromLocal8Bit(process.readAllStandardError());
        // The exit code is left out on purpose, since a search without a match is a valid answer.
        // A client that hangs, crashes or reports an X error is run again, up to 20 times in all.
        if (finished && process.exitStatus() == QProcess::NormalExit &&
            !errors.contains(QStringLiteral("X Error")))
            return QString::fromLocal8Bit(process.readAllStandardOutput());
        QTest::qWait(20);
    }
    ADD_FAILURE() << program.toStdString() << " " << arguments.join(u' ').toStdString()
                  << " met an X error at every attempt";
    return {};
}

QStringList SearchWindows(const QStringList& criteria) {
    // xdotool also exits with 1, saying nothing, when no window matches.
    return RunXWalk(QStringLiteral("xdotool"), QStringList{QStringLiteral("search")} + criteria)
        .split(u'\n', Qt::SkipEmptyParts);
}

void Type(QWidget* widget, const QString& text) {
    for (QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(widget, static_cast<char>(c.unicode()));
            continue;
        }
        // What a layout without a key for the character delivers: no key code, just the text.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

bool PickFromList(QComboBox* combo, int index) {
    combo->showPopup();
    QAbstractItemView* list = combo->view();
    if (!Eventually([&] { return list->isVisible(); })) return false;
    // The rectangle is in the viewport's coordinates, which is why the click goes to the viewport
    // and not to the list itself. It is asked for once the list is open and laid out.
    const QRect item = list->visualRect(list->model()->index(index, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
    return Eventually([&] { return !list->isVisible(); });
}

void SaveScreenshot(QWidget* widget, const QString& name) {
    const QString dir = qEnvironmentVariable("TAVRIN_SCREENSHOT_DIR");
    if (!dir.isEmpty()) widget->grab().save(dir + u'/' + name + QStringLiteral(".png"));
}

RealWindow::RealWindow(bool start) {
    if (start) Start();
}

void RealWindow::Start() {
    form1.Show();
    if (!QTest::qWaitForWindowExposed(window())) return;
    // The result is not used: a window that does not become active holds the test up for 5 seconds
    // and no longer.
    Eventually([this] { return window()->isActiveWindow(); }, 5000);
}

bool RealWindow::WaitUntilPanesAreQuiet(int timeoutMs) {
    auto loading = [this] {
        for (const char* name : {"WebBrowser1", "WebBrowser2", "WebBrowser4"}) {
            if (view(name)->page()->isLoading()) return true;
        }
        return false;
    };
    QDeadlineTimer deadline(timeoutMs);
    int quietFor = 0;
    // Quiet means six looks in a row, 50 ms apart, with no pane loading. A load seen after 250
    // quiet milliseconds sets the count back to 0.
    while (quietFor < 300 && !deadline.hasExpired()) {
        QTest::qWait(50);
        quietFor = loading() ? 0 : quietFor + 50;
    }
    return quietFor >= 300;
}

QWidget* RealWindow::widget(const QString& label) { return window()->findChild<QWidget*>(label); }

QLineEdit* RealWindow::text1() { return qobject_cast<QLineEdit*>(widget(QStringLiteral("Text1"))); }

QComboBox* RealWindow::combo1() {
    return qobject_cast<QComboBox*>(widget(QStringLiteral("Combo1")));
}

QWebEngineView* RealWindow::view(const char* pane) {
    return window()->findChild<QWebEngineView*>(QLatin1String(pane), Qt::FindDirectChildrenOnly);
}

QPushButton* RealWindow::button(const char* row, int index) {
    return qobject_cast<QPushButton*>(
        widget(QStringLiteral("%1(%2)").arg(QLatin1String(row)).arg(index)));
}

QString RealWindow::FocusedControl() {
    // The focus often sits on a widget inside a control, so this climbs to the named direct child
    // of the window. Focus in another window runs out of parents and gives the empty string.
    for (QWidget* w = QApplication::focusWidget(); w != nullptr && w != window();
         w = w->parentWidget())
        if (w->parentWidget() == window() && !w->objectName().isEmpty()) return w->objectName();
    return QString();
}

QString RealWindow::WindowId() { return QString::number(static_cast<qulonglong>(form().hWnd())); }

namespace {

// The new handler keeps a reference to the list and is not taken off again, so the list must live
// as long as the event can be raised. The old handler is copied first because the assignment
// overwrites it.
void Record(std::vector<std::string>& events, bool replace, platform::Event<void()>& event,
            std::string name) {
    auto original = event;
    event = [&events, replace, original, name] {
        events.push_back(name);
        if (!replace && original) original();
    };
}

}  // namespace

EventRecord::EventRecord(Form1& form1, bool replace) {
    platform::TextBox& text1 = form1.Text1;
    Record(events_, replace, form1.Me.events.Resize, "Resize");
    Record(events_, replace, form1.Me.events.Activate, "Activate");
    Record(events_, replace, text1.events.Change, "Change");
    Record(events_, replace, text1.events.Click, "Click");
    Record(events_, replace, text1.events.DblClick, "DblClick");
    Record(events_, replace, form1.Combo1.events.Click, "Combo1.Click");
    auto keyDown = text1.events.KeyDown;
    text1.events.KeyDown = [this, replace, keyDown](std::int16_t code, std::int16_t shift) {
        events_.push_back("KeyDown " + std::to_string(code) + " " + std::to_string(shift));
        if (!replace && keyDown) keyDown(code, shift);
    };
    auto keyPress = text1.events.KeyPress;
    // The code is noted before the handler runs, as the handler may change it through the
    // reference: the record shows the key as it arrived.
    text1.events.KeyPress = [this, replace, keyPress](char16_t& keyAscii) {
        events_.push_back("KeyPress " + std::to_string(static_cast<int>(keyAscii)));
        if (!replace && keyPress) keyPress(keyAscii);
    };
}

// Compares the whole text, so "KeyPress" does not count "KeyPress 97".
int EventRecord::Count(const std::string& event) const {
    return static_cast<int>(std::count(events_.begin(), events_.end(), event));
}

void ClickIntoMainPane(RealWindow& w) {
    QWidget* pane = w.widget(QStringLiteral("WebBrowser1"));
    // xdotool wants the point relative to the window: a pane of 400 by 300 placed at (10, 60) is
    // clicked at (209, 209). The click lands on whatever lies under the pointer there, so nothing
    // may cover the pane.
    const QPoint at = pane->mapTo(w.window(), pane->rect().center());
    RunX(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("--window"),
                                     w.WindowId(), QString::number(at.x()), QString::number(at.y()),
                                     QStringLiteral("click"), QStringLiteral("1")});
}

}  // namespace tavrin::testing
