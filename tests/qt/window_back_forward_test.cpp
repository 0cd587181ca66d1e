// Back and forward in the main pane as in a browser: Alt+Left and Alt+Right, and the mouse's
// back and forward buttons, whether the keyboard is in the input box or in the page. Each goes
// one page, never two; Backspace goes nowhere.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWebEngineView>
#include <functional>

#include "web_browsing_lookups.h"

namespace tavrin::testing {
namespace {

struct Way {
    const char* name;
    bool fromPane;  // the keyboard in the page rather than in the box
    std::function<void(QWidget* target, bool back)> go;
};

const Way kWays[] = {
    {"Alt+arrow in the box", false,
     [](QWidget* target, bool back) {
         QTest::keyClick(target, back ? Qt::Key_Left : Qt::Key_Right, Qt::AltModifier);
     }},
    {"mouse button over the box", false,
     [](QWidget* target, bool back) {
         QTest::mouseClick(target, back ? Qt::BackButton : Qt::ForwardButton);
     }},
    {"Alt+arrow in the page", true,
     [](QWidget* target, bool back) {
         QTest::keyClick(target, back ? Qt::Key_Left : Qt::Key_Right, Qt::AltModifier);
     }},
    {"mouse button over the page", true,
     [](QWidget* target, bool back) {
         QTest::mouseClick(target, back ? Qt::BackButton : Qt::ForwardButton, {}, QPoint(40, 40));
     }},
};

// Gives the keyboard to the page; the first focus gain after typing goes back to the box once.
bool FocusPage(RealWindow& w) {
    QWebEngineView* pane = w.view("WebBrowser1");
    return Eventually([&] {
        pane->focusProxy()->setFocus(Qt::MouseFocusReason);
        return w.FocusedControl() == QStringLiteral("WebBrowser1");
    });
}

using MainPaneHistory = BrowsingWindow;

TEST_F(MainPaneHistory, BackAndForwardGoOnePageFromTheBoxAndFromThePage) {
    for (const char* page : {"one", "two", "three"}) ASSERT_TRUE(Visit(page)) << page;
    for (const Way& way : kWays) {
        if (way.fromPane) {
            ASSERT_TRUE(FocusPage(w)) << way.name;
        }
        QWidget* target = way.fromPane ? pane->focusProxy() : w.text1();
        way.go(target, /*back=*/true);
        EXPECT_TRUE(WaitForTitle(pane, "two")) << way.name << ": " << pane->title().toStdString();
        // A second step would have reached "one" by the time the page settles.
        EXPECT_TRUE(w.WaitUntilPanesAreQuiet());
        EXPECT_EQ(pane->title(), "two") << way.name;
        way.go(target, /*back=*/false);
        EXPECT_TRUE(WaitForTitle(pane, "three")) << way.name << ": " << pane->title().toStdString();
        EXPECT_TRUE(w.WaitUntilPanesAreQuiet());
    }
}

TEST_F(MainPaneHistory, BackspaceInTheBoxOrThePageGoesNowhere) {
    ASSERT_TRUE(Visit("one"));
    ASSERT_TRUE(Visit("two"));
    w.text1()->end(false);  // deletes one character, not the whole address (which would bring the
                            // instructions)
    QTest::keyClick(w.text1(), Qt::Key_Backspace);
    ASSERT_TRUE(FocusPage(w));
    QTest::keyClick(pane->focusProxy(), Qt::Key_Backspace);
    EXPECT_TRUE(w.WaitUntilPanesAreQuiet());
    EXPECT_EQ(pane->title(), "two");
}

}  // namespace
}  // namespace tavrin::testing
