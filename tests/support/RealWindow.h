#pragma once
// A Tavrin window on the real toolkit, started as the program starts it, with what the
// real-window tests read and do on it.
#include <QString>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/Program.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QSystemTrayIcon;
class QWebEngineView;
class QWidget;

namespace tavrin::testing {

QString Q(std::u16string_view text);

// Runs the event loop until `condition` holds or `timeoutMs` passes; returns the condition.
bool Eventually(const std::function<bool()>& condition, int timeoutMs = 15000);

// Returns once the display has answered every request made so far and the events it sent back
// were handled: a window's own notices of a change (its resize, its unmap) have arrived by then.
void RoundTripToDisplay();

// Runs the event loop until the tray icon is docked where it stays: the tray first gives a newly
// docked icon a place of its own and moves it into line a moment later, and a click in between
// lands where the icon no longer is. False if that does not happen before the timeout.
bool Docked(QSystemTrayIcon* icon, int timeoutMs = 15000);

// Lets the double-click interval pass since the last click, so that the next click is a click of
// its own. No event marks the interval's end: this waits out the documented interval itself.
void WaitOutDoubleClickInterval();

// Runs an X client (xprop, xdotool) on the test's display and returns what it printed.
QString RunX(const QString& program, const QStringList& arguments);

// Runs an X client that walks the window tree (xdotool search, xwininfo -tree) and returns what
// it printed. A walk that meets a window going away ends with an X error and half its answer;
// such a walk is taken again.
QString RunXWalk(const QString& program, const QStringList& arguments);

// The ids of the windows `xdotool search` finds with these criteria, by RunXWalk: an empty
// answer means no window matched.
QStringList SearchWindows(const QStringList& criteria);

// Types text into the widget key by key; characters outside ASCII arrive without a key code,
// as from a layout that has no key for them.
void Type(QWidget* widget, const QString& text);

// The user picks entry `index` from the combo's drop-down list with the mouse; false when the
// list did not open or close.
bool PickFromList(QComboBox* combo, int index);

// Saves a picture of the widget as <name>.png into $TAVRIN_SCREENSHOT_DIR, when that is set,
// for people to look at.
void SaveScreenshot(QWidget* widget, const QString& name);

struct RealWindow : Program {
    // Shows the window and waits until it is on the screen and active, unless `start` is false
    // (to observe the start itself: call Start()).
    explicit RealWindow(bool start = true);
    void Start();

    QWidget* window() { return form().window(); }
    // A control's widget by its label: "Text1", "Combo1", "Command1(3)", "WebBrowser1".
    QWidget* widget(const QString& label);
    QLineEdit* text1();
    QComboBox* combo1();
    // A browser pane's view by its name: "WebBrowser1", "WebBrowser2", "WebBrowser4".
    QWebEngineView* view(const char* pane);
    QPushButton* button(const char* row, int index);
    // Waits until no pane has loaded anything for a moment: the component merges a reload into
    // a load of the same address still under way, so counting requests starts from quiet panes.
    bool WaitUntilPanesAreQuiet(int timeoutMs = 15000);
    // The label of the control whose widget holds the keyboard focus, or "".
    QString FocusedControl();
    // The X window id, as xprop and xdotool take it.
    QString WindowId();
};

// A real click of the display's mouse at the middle of the main pane's page.
void ClickIntoMainPane(RealWindow& w);

// Every event a window raises, in order, as text ("KeyDown 112 1", "KeyPress 97", "Click",
// "Resize", ...). Recording wraps the handlers the window wired, which still run afterwards,
// unless `replace` is set: then only the record is kept.
class EventRecord {
public:
    explicit EventRecord(Form1& form1, bool replace = false);
    const std::vector<std::string>& Events() const { return events_; }
    void Clear() { events_.clear(); }
    int Count(const std::string& event) const;

private:
    std::vector<std::string> events_;
};

}  // namespace tavrin::testing
