// The real window's browser panes as the program wires them: only the main pane follows a page
// that focuses a field of its own, and the panes no one looks at never open a dialog.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWebEngineView>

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

}  // namespace
}  // namespace tavrin::testing
