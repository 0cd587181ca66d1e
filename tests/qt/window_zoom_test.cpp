// Zoom of the main pane in a browser's steps: Ctrl+plus (or Ctrl+=), Ctrl+minus, Ctrl+0 (the
// keypad's too) and Ctrl+wheel, read back from the page's zoom factor; the zoom stays for the
// pages that follow, of other sites too, for the rest of the run.
#include <gtest/gtest.h>

#include <QTest>
#include <QWebEngineView>
#include <QWheelEvent>
#include <cmath>

#include "web_browsing_lookups.h"

namespace tavrin::testing {
namespace {

bool WaitForZoom(QWebEngineView* pane, double factor) {
    return Eventually([&] { return std::abs(pane->zoomFactor() - factor) < 0.001; }, 5000);
}

void CtrlWheel(QWidget* target, int delta) {
    const QPointF at(40, 40);
    QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &wheel);
}

struct ZoomStep {
    const char* what;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    double factor;  // after the key
};

using MainPaneZoom = BrowsingWindow;

TEST_F(MainPaneZoom, KeysStepLikeABrowserAndCtrl0Resets) {
    ASSERT_TRUE(Visit("page"));
    const ZoomStep steps[] = {
        {"Ctrl+=", Qt::Key_Equal, Qt::ControlModifier, 1.1},
        {"Ctrl+plus", Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier, 1.25},
        {"Ctrl+minus", Qt::Key_Minus, Qt::ControlModifier, 1.1},
        {"Ctrl+0", Qt::Key_0, Qt::ControlModifier, 1.0},
        {"Ctrl+minus below 100 %", Qt::Key_Minus, Qt::ControlModifier, 0.9},
        {"again", Qt::Key_Minus, Qt::ControlModifier, 0.8},
        {"again", Qt::Key_Minus, Qt::ControlModifier, 0.75},
        {"again", Qt::Key_Minus, Qt::ControlModifier, 0.67},
        {"again", Qt::Key_Minus, Qt::ControlModifier, 0.5},
        {"again", Qt::Key_Minus, Qt::ControlModifier, 0.33},
        {"to the smallest", Qt::Key_Minus, Qt::ControlModifier, 0.25},
        {"past the smallest", Qt::Key_Minus, Qt::ControlModifier, 0.25},
        {"Ctrl+0 again", Qt::Key_0, Qt::ControlModifier, 1.0},
    };
    for (const ZoomStep& step : steps) {
        QTest::keyClick(w.text1(), step.key, step.modifiers);
        EXPECT_TRUE(WaitForZoom(pane, step.factor)) << step.what << ": " << pane->zoomFactor();
    }
    // Plain plus and minus are typed into the box, and zoom nothing.
    QTest::keyClick(w.text1(), Qt::Key_Minus);
    EXPECT_TRUE(w.text1()->text().endsWith(u'-'));
    EXPECT_DOUBLE_EQ(pane->zoomFactor(), 1.0);
}

TEST_F(MainPaneZoom, CtrlKeypadKeysZoomFromTheBoxAndTypeNothing) {
    ASSERT_TRUE(Visit("page"));
    const QString looked = w.text1()->text();
    const Qt::KeyboardModifiers ctrlKeypad = Qt::ControlModifier | Qt::KeypadModifier;
    const ZoomStep steps[] = {
        {"Ctrl+keypad plus", Qt::Key_Plus, ctrlKeypad, 1.1},
        {"again", Qt::Key_Plus, ctrlKeypad, 1.25},
        {"Ctrl+keypad minus", Qt::Key_Minus, ctrlKeypad, 1.1},
        {"Ctrl+keypad 0", Qt::Key_0, ctrlKeypad, 1.0},
        {"Ctrl+keypad minus below 100 %", Qt::Key_Minus, ctrlKeypad, 0.9},
        {"Ctrl+Shift+keypad plus, back to 100 %", Qt::Key_Plus, ctrlKeypad | Qt::ShiftModifier,
         1.0},
        {"Ctrl+keypad 5, no zoom key", Qt::Key_5, ctrlKeypad, 1.0},
        {"Ctrl+keypad period", Qt::Key_Period, ctrlKeypad, 1.0},
    };
    for (const ZoomStep& step : steps) {
        QTest::keyClick(w.text1(), step.key, step.modifiers);
        EXPECT_TRUE(WaitForZoom(pane, step.factor)) << step.what << ": " << pane->zoomFactor();
        EXPECT_EQ(w.text1()->text(), looked) << step.what;
    }
    // Without Ctrl the keypad types, and zooms nothing.
    QTest::keyClick(w.text1(), Qt::Key_End);
    QTest::keyClick(w.text1(), Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(w.text1()->text(), looked + u'+');
    EXPECT_DOUBLE_EQ(pane->zoomFactor(), 1.0);
}

TEST_F(MainPaneZoom, CtrlWheelStepsAndTheZoomStaysForOtherSites) {
    server.Serve("/second", TitledPage("second"));
    ASSERT_TRUE(Visit("first"));
    CtrlWheel(pane->focusProxy(), 120);
    EXPECT_TRUE(WaitForZoom(pane, 1.1)) << pane->zoomFactor();
    CtrlWheel(pane->focusProxy(), 120);
    EXPECT_TRUE(WaitForZoom(pane, 1.25)) << pane->zoomFactor();
    // A touchpad's small deltas add up to one step.
    for (int i = 0; i < 3; ++i) CtrlWheel(pane->focusProxy(), -40);
    EXPECT_TRUE(WaitForZoom(pane, 1.1)) << pane->zoomFactor();

    // Another site ("localhost" is another host than "127.0.0.1") and a back step keep it.
    LookUp(w, QStringLiteral("http://localhost:%1/second").arg(server.Port()));
    ASSERT_TRUE(WaitForTitle(pane, "second"));
    EXPECT_TRUE(w.WaitUntilPanesAreQuiet());
    EXPECT_TRUE(WaitForZoom(pane, 1.1)) << pane->zoomFactor();
    QTest::keyClick(w.text1(), Qt::Key_Left, Qt::AltModifier);
    ASSERT_TRUE(WaitForTitle(pane, "first"));
    EXPECT_TRUE(w.WaitUntilPanesAreQuiet());
    EXPECT_TRUE(WaitForZoom(pane, 1.1)) << pane->zoomFactor();
    // The counter pane is not zoomed with the main pane.
    EXPECT_DOUBLE_EQ(w.view("WebBrowser2")->zoomFactor(), 1.0);
}

}  // namespace
}  // namespace tavrin::testing
