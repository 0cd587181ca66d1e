// Find in the main pane's page: Ctrl+F opens a slim bar over the pane's lower edge that moves
// no control of the window, counts the matches as a browser does, steps through them with
// Enter and Shift+Enter, and Esc closes it with the keyboard back in the input box. A page that
// keeps taking the keyboard by itself does not take it from the bar.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QWebEngineView>

#include "platform/qt/FindBar.h"
#include "support/LoopbackServer.h"
#include "web_browsing_lookups.h"

namespace tavrin::testing {
namespace {

// Where the window's controls are, as "name x,y wxh" ("hidden" for a hidden one); the overlays
// of the pane aside.
QStringList DesignedGeometries(RealWindow& w) {
    QStringList placed;
    for (QWidget* child : w.window()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QString name = child->objectName();
        if (name.isEmpty() || name == QStringLiteral("FindBar") ||
            name == QStringLiteral("LoadProgressLine"))
            continue;
        const QRect r = child->geometry();
        placed << (child->isVisible() ? QStringLiteral("%1 %2,%3 %4x%5")
                                            .arg(name)
                                            .arg(r.x())
                                            .arg(r.y())
                                            .arg(r.width())
                                            .arg(r.height())
                                      : name + QStringLiteral(" hidden"));
    }
    return placed;
}

// The main pane once it shows a page served at /`title` with that title and `body`, looked up
// from the box in web browsing; null if it never came.
QWebEngineView* LookUpServed(RealWindow& w, LoopbackServer& server, const QString& title,
                             const QByteArray& body) {
    server.Serve("/" + title, "<title>" + title.toUtf8() + "</title>" + body);
    QWebEngineView* pane = w.view("WebBrowser1");
    StartBrowsing(w);
    LookUp(w, server.Url("/" + title));
    return WaitForTitle(pane, title) ? pane : nullptr;
}

struct FindStep {
    const char* what;
    std::function<void(QLineEdit* field)> act;
    QString status;
};

TEST(FindBar, CountsStepsThroughAndClosesBackToTheBox) {
    RealWindow w;
    LoopbackServer server;
    QWebEngineView* pane =
        LookUpServed(w, server, "fruit", "<p>apple pear apple</p><p>plum</p><p>Apple</p>");
    ASSERT_NE(pane, nullptr);
    const QStringList before = DesignedGeometries(w);

    QTest::keyClick(w.text1(), Qt::Key_F, Qt::ControlModifier);
    auto* bar = w.window()->findChild<platform::qt::FindBar*>(QStringLiteral("FindBar"));
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(Eventually([&] { return bar->isVisible() && bar->field()->hasFocus(); }));
    // Open, it is in the window's own face, bold as the window's.
    const std::string windowFont = w.window()->font().toString().toStdString();
    EXPECT_EQ(bar->field()->font().toString().toStdString(), windowFont);
    EXPECT_EQ(
        bar->findChild<QLabel*>(QStringLiteral("FindStatus"))->font().toString().toStdString(),
        windowFont);
    // Over the pane's lower edge, at its left, clear of the contact button at its right.
    const QRect paneRect = pane->geometry();
    EXPECT_TRUE(paneRect.contains(bar->geometry()))
        << bar->geometry().x() << "," << bar->geometry().y();
    EXPECT_EQ(bar->geometry().bottom(), paneRect.bottom());
    EXPECT_EQ(bar->geometry().left(), paneRect.left());
    EXPECT_FALSE(bar->geometry().intersects(w.widget(QStringLiteral("Command1(0)"))->geometry()));
    EXPECT_EQ(DesignedGeometries(w).join(u'\n').toStdString(), before.join(u'\n').toStdString());

    const FindStep steps[] = {
        {"typing", [](QLineEdit* f) { QTest::keyClicks(f, "apple"); }, "第 1 个，共 3 个"},
        {"Enter", [](QLineEdit* f) { QTest::keyClick(f, Qt::Key_Return); }, "第 2 个，共 3 个"},
        {"Enter again", [](QLineEdit* f) { QTest::keyClick(f, Qt::Key_Return); },
         "第 3 个，共 3 个"},
        {"Enter past the last", [](QLineEdit* f) { QTest::keyClick(f, Qt::Key_Return); },
         "第 1 个，共 3 个"},
        {"Shift+Enter", [](QLineEdit* f) { QTest::keyClick(f, Qt::Key_Return, Qt::ShiftModifier); },
         "第 3 个，共 3 个"},
        {"a text not in the page", [](QLineEdit* f) { QTest::keyClicks(f, "zz"); }, "无匹配"},
        {"the one match",
         [](QLineEdit* f) {
             f->selectAll();
             QTest::keyClicks(f, "plum");
         },
         "第 1 个，共 1 个"},
    };
    for (const FindStep& step : steps) {
        step.act(bar->field());
        EXPECT_TRUE(Eventually([&] { return bar->Status() == step.status; }, 5000))
            << step.what << ": " << bar->Status().toStdString();
    }
    SaveScreenshot(w.window(), QStringLiteral("find-bar"));

    QTest::keyClick(bar->field(), Qt::Key_Escape);
    EXPECT_TRUE(Eventually([&] { return !bar->isVisible(); }));
    EXPECT_EQ(w.FocusedControl(), QStringLiteral("Text1"));
    EXPECT_EQ(DesignedGeometries(w).join(u'\n').toStdString(), before.join(u'\n').toStdString());
}

// Keys that come faster than the page's answers (on a large page a search takes seconds): the
// component tells of each search still running as having found nothing once the next one
// starts. The bar tells only what the latest search found.
TEST(FindBar, TellsOnlyTheLatestSearch) {
    RealWindow w;
    LoopbackServer server;
    QWebEngineView* pane = LookUpServed(w, server, "words", "<p>word word word</p>");
    ASSERT_NE(pane, nullptr);
    QTest::keyClick(w.text1(), Qt::Key_F, Qt::ControlModifier);
    auto* bar = w.window()->findChild<platform::qt::FindBar*>(QStringLiteral("FindBar"));
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(Eventually([&] { return bar->field()->hasFocus(); }));

    // Each step's keys come in one go, before the page has answered any of them.
    const FindStep steps[] = {
        {"two keys", [](QLineEdit* f) { QTest::keyClicks(f, "wo"); }, "第 1 个，共 3 个"},
        {"two more", [](QLineEdit* f) { QTest::keyClicks(f, "rd"); }, "第 1 个，共 3 个"},
        {"Enter twice",
         [](QLineEdit* f) {
             QTest::keyClick(f, Qt::Key_Return);
             QTest::keyClick(f, Qt::Key_Return);
         },
         "第 3 个，共 3 个"},
        {"a text not in the page", [](QLineEdit* f) { QTest::keyClicks(f, "zz"); }, "无匹配"},
        {"back to a match",
         [](QLineEdit* f) {
             QTest::keyClick(f, Qt::Key_Backspace);
             QTest::keyClick(f, Qt::Key_Backspace);
         },
         "第 1 个，共 3 个"},
    };
    for (const FindStep& step : steps) {
        step.act(bar->field());
        if (step.status != QStringLiteral("无匹配"))
            EXPECT_NE(bar->Status(), QStringLiteral("无匹配")) << step.what;
        EXPECT_TRUE(Eventually([&] { return bar->Status() == step.status; }, 5000))
            << step.what << ": " << bar->Status().toStdString();
    }
}

TEST(FindBar, OpensFromThePageAndSearchesTheNextPageAgain) {
    RealWindow w;
    LoopbackServer server;
    server.Serve("/a", "<title>a</title><p>word word</p>");
    server.Serve("/b", "<title>b</title><p>word word word word</p>");
    QWebEngineView* pane = w.view("WebBrowser1");
    StartBrowsing(w);
    LookUp(w, server.Url("/a"));
    ASSERT_TRUE(WaitForTitle(pane, "a"));
    ASSERT_TRUE(Eventually([&] {
        pane->focusProxy()->setFocus(Qt::MouseFocusReason);
        return w.FocusedControl() == QStringLiteral("WebBrowser1");
    }));
    auto* bar = w.window()->findChild<platform::qt::FindBar*>(QStringLiteral("FindBar"));
    ASSERT_NE(bar, nullptr);
    // The page has no use for Ctrl+F, so it comes on to the window.
    QTest::keyClick(pane->focusProxy(), Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(Eventually([&] { return bar->isVisible(); }));
    QTest::keyClicks(bar->field(), "word");
    EXPECT_TRUE(
        Eventually([&] { return bar->Status() == QStringLiteral("第 1 个，共 2 个"); }, 5000));
    LookUp(w, server.Url("/b"));
    ASSERT_TRUE(WaitForTitle(pane, "b"));
    EXPECT_TRUE(
        Eventually([&] { return bar->Status() == QStringLiteral("第 1 个，共 4 个"); }, 5000))
        << bar->Status().toStdString();
    // Esc in the box closes the open bar; the page is not stopped or changed.
    QTest::keyClick(w.text1(), Qt::Key_Escape);
    EXPECT_TRUE(Eventually([&] { return !bar->isVisible(); }));
    EXPECT_EQ(pane->title(), "b");
}

// Typed on the display's keyboard, to whichever window and widget has the focus.
void PressOnDisplay(char key) {
    RunX(QStringLiteral("xdotool"), {QStringLiteral("key"), QString(QChar(key))});
}

TEST(FindBar, KeepsTheKeyboardWhileAReloadingPageGrabsIt) {
    RealWindow w;
    LoopbackServer server;
    // Autofocus at every load, a load every 300 ms; every key the page sees goes to the server.
    server.Serve("/reloading",
                 "<title>steal</title><p>word</p><input autofocus><script>fetch('/tick');"
                 "setTimeout(() => location.reload(), 300);"
                 "onkeydown = e => fetch('/key?' + e.key);</script>");
    server.Serve("/tick", QByteArray());
    server.Serve("/key", QByteArray());
    StartBrowsing(w);
    LookUp(w, server.Url("/reloading"));
    ASSERT_TRUE(Eventually([&] { return server.Count("/tick") >= 2; }));

    // Ctrl+F from the box, a key typed there: the box's hand-back is armed.
    ASSERT_TRUE(Eventually([&] { return w.FocusedControl() == QStringLiteral("Text1"); }));
    QTest::keyClick(w.text1(), Qt::Key_F, Qt::ControlModifier);
    auto* bar = w.window()->findChild<platform::qt::FindBar*>(QStringLiteral("FindBar"));
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(Eventually([&] { return bar->field()->hasFocus(); }));
    ASSERT_EQ(w.form1.RefocusPending, 1);

    // Each key waits for the page to have loaded, and grabbed the keyboard, again.
    const QString typed = QStringLiteral("word");
    for (int i = 0; i < typed.size(); ++i) {
        const int ticks = server.Count("/tick");
        ASSERT_TRUE(Eventually([&] { return server.Count("/tick") > ticks; }));
        PressOnDisplay(typed[i].toLatin1());
        ASSERT_TRUE(Eventually([&] {
            return bar->field()->text().size() == i + 1 ||
                   !server.Requests().filter(QStringLiteral("/key?")).isEmpty() ||
                   w.text1()->text() != server.Url("/reloading");
        })) << w.FocusedControl().toStdString();
    }
    EXPECT_EQ(bar->field()->text(), typed);
    EXPECT_EQ(w.text1()->text(), server.Url("/reloading"));
    EXPECT_EQ(server.Requests().filter(QStringLiteral("/key?")), QStringList());
    EXPECT_EQ(w.FocusedControl(), QStringLiteral("FindBar"));
    EXPECT_EQ(w.form1.RefocusPending, 1) << "the hand-back is still the box's";

    // Esc: the keyboard back in the box, and the page's next grab is handed back to it.
    QTest::keyClick(bar->field(), Qt::Key_Escape);
    EXPECT_TRUE(Eventually([&] { return w.form1.RefocusPending == 0; }));
    EXPECT_EQ(w.FocusedControl(), QStringLiteral("Text1"));
}

}  // namespace
}  // namespace tavrin::testing
