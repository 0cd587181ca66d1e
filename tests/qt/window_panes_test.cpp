// The real window's browser panes as the program wires them: only the main pane follows a page
// that focuses a field of its own, the panes no one looks at never open a dialog, and nothing
// that lies over the main pane cuts into its drawing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWebEngineView>
#include <functional>

#include "platform/qt/ExternalProgramBar.h"
#include "support/LoopbackServer.h"
#include "support/PageProbe.h"
#include "support/RealWindow.h"

namespace tavrin::testing {
namespace {

// Closes every modal dialog that opens while it watches, and counts them: a dialog of the
// component's own runs an event loop of its own and would hold the test up.
class ModalWatch {
public:
    ModalWatch() {
        timer_.callOnTimeout([this] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                ++opened;
                modal->close();
            }
        });
        timer_.start(50);
    }
    int opened = 0;

private:
    QTimer timer_;
};

QString TitleOf(RealWindow& w, const char* pane) { return w.view(pane)->title(); }

// The regions a widget is asked to paint, as they reach it.
class PaintRegions final : public QObject {
public:
    explicit PaintRegions(QWidget* widget) { widget->installEventFilter(this); }
    std::vector<QRegion> regions;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            regions.push_back(static_cast<QPaintEvent*>(event)->region());
        return false;
    }
};

TEST(RealPanes, OnlyTheMainPaneFollowsAPageThatFocusesAField) {
    RealWindow w;
    LoopbackServer server;
    server.Serve("/field",
                 QByteArray("<title>field</title><input id=f><script>f.focus()</script>"));
    ASSERT_TRUE(w.WaitUntilPanesAreQuiet());
    w.form1.RefocusPending = 0;  // nothing typed: a gain of the main pane would stay there

    for (const char* pane : {"WebBrowser2", "WebBrowser4"}) {
        SCOPED_TRACE(pane);
        w.form1.Text1.SetFocus();
        QSignalSpy finished(w.view(pane), &QWebEngineView::loadFinished);
        w.form1.Me.browser(pane).Navigate(server.Url("/field").toStdU16String());
        ASSERT_TRUE(Eventually([&] { return TitleOf(w, pane) == QStringLiteral("field"); }));
        // A pane that followed the page would ask it about its focus as the load ends; a script
        // of ours run after that is answered after it. The page did focus its field.
        ASSERT_TRUE(Eventually([&] { return !finished.isEmpty(); }));
        EXPECT_EQ(ScriptResult(w.view(pane)->page(), QStringLiteral("document.activeElement.id"))
                      .toString(),
                  QStringLiteral("f"));
        EXPECT_EQ(w.FocusedControl(), QStringLiteral("Text1"));
    }

    // The same page in the main pane takes the keyboard, as a browser's page does, once the
    // user has last clicked elsewhere than the box (a site button; nothing typed since).
    QTest::mouseClick(w.button("Command1", 1), Qt::LeftButton);
    w.form1.WebBrowser1.Navigate(server.Url("/field").toStdU16String());
    EXPECT_TRUE(Eventually([&] { return w.FocusedControl() == QStringLiteral("WebBrowser1"); }))
        << w.FocusedControl().toStdString();
}

TEST(RealPanes, TheTinyPaneIsSilentFromItsCreationOn) {
    RealWindow w(false);
    EXPECT_TRUE(w.form1.WebBrowser4.Silent());
    w.Start();
    LoopbackServer server;
    server.Serve("/dialogs", QByteArray(R"(<title>asking</title><script>
        alert("a");
        document.title = "answered " + confirm("b");
    </script>)"));
    ModalWatch dialogs;

    w.form1.WebBrowser4.Navigate(server.Url("/dialogs").toStdU16String());
    EXPECT_TRUE(Eventually([&] {
        return TitleOf(w, "WebBrowser4") == QStringLiteral("answered false");
    })) << TitleOf(w, "WebBrowser4").toStdString();
    EXPECT_EQ(dialogs.opened, 0);
    EXPECT_EQ(w.FocusedControl(), QStringLiteral("Text1"));
}

// What lies over the main pane must not cut into its drawing. Qt leaves an opaque widget out of
// what the widgets under it paint; the main pane's page would then be drawn through a clip of
// several rectangles, blended line by line on threads Qt starts for that, at every frame. Over
// the pane lie the counter pane (its corner, under the contact button) and the chat pane, and
// at times the find bar and the outside-program bar. Pages with a background of their own in the
// small panes must not bring it back: the widget that draws a page sets itself opaque again
// whenever that background changes.
TEST(RealPanes, TheMainPaneIsDrawnWholeUnderWhatLiesOverIt) {
    RealWindow w;
    LoopbackServer server;
    server.Serve("/dark", QByteArray("<title>dark</title><body style='background:#203040'>"));
    server.Serve("/main", QByteArray("<title>main</title><p>main"));
    ASSERT_TRUE(w.WaitUntilPanesAreQuiet());
    QWebEngineView* main = w.view("WebBrowser1");
    // The pane makes its bar when a page first asks; the same bar over the same pane.
    platform::qt::ExternalProgramBar outsideBar(main);

    struct Case {
        const char* what;
        std::function<void()> lay;
    };
    const Case cases[] = {
        {"the small panes with pages of their own",
         [&] {
             for (const char* pane : {"WebBrowser2", "WebBrowser4"}) {
                 w.form1.Me.browser(pane).Navigate(server.Url("/dark").toStdU16String());
                 ASSERT_TRUE(
                     Eventually([&] { return TitleOf(w, pane) == QStringLiteral("dark"); }));
             }
             w.form1.WebBrowser2.Refresh();
             w.form1.WebBrowser1.Navigate(server.Url("/main").toStdU16String());
             ASSERT_TRUE(Eventually([&] { return main->title() == QStringLiteral("main"); }));
             ASSERT_TRUE(w.WaitUntilPanesAreQuiet());
         }},
        {"the find bar open",
         [&] {
             QTest::keyClick(w.text1(), Qt::Key_F, Qt::ControlModifier);
             auto* bar = w.window()->findChild<QWidget*>(QStringLiteral("FindBar"));
             ASSERT_TRUE(Eventually([&] { return bar && bar->isVisible(); }));
         }},
        {"the outside-program bar asking",
         [&] {
             outsideBar.Ask(QUrl(QStringLiteral("ssh://example.test/")));
             ASSERT_TRUE(outsideBar.isVisible());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.lay();
        if (::testing::Test::HasFatalFailure()) return;
        QWidget* page = main->focusProxy();
        ASSERT_NE(page, nullptr);
        PaintRegions painted(page);
        page->update();
        ASSERT_TRUE(Eventually([&] { return !painted.regions.empty(); }));
        for (const QRegion& region : painted.regions)
            EXPECT_EQ(region.rectCount(), 1) << region.rectCount() << " rectangles";
        EXPECT_EQ(painted.regions.front().boundingRect(), page->rect());
    }
}

}  // namespace
}  // namespace tavrin::testing
