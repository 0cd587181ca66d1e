// A page in the main pane that keeps taking the keyboard by itself (autofocus at every load of
// a page that reloads itself, focus() in a timer) never gets the keys the user types into the
// box after a lookup: each key, typed on the display's keyboard while the page goes on, lands in
// the box. Once the user clicks into the page, typing goes to the page.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLineEdit>
#include <QStyleHints>
#include <QTest>

#include "support/LoopbackServer.h"
#include "support/RealWindow.h"

namespace tavrin::testing {
namespace {

// Every key the page sees is sent to the server; every load and every focus() is a tick.
constexpr char kReportKeys[] = "<script>onkeydown = e => fetch('/key?' + e.key);</script>";

struct HostilePage {
    const char* name;
    const char* path;
    const char* body;
};

const HostilePage kPages[] = {
    {"autofocus, reloading every 300 ms", "/reloading",
     "<title>steal</title><input autofocus><script>fetch('/tick'); setTimeout(() => "
     "location.reload(), 300);</script>"},
    {"focus() in a timer", "/focusing",
     "<title>steal</title><input id=f><script>setInterval(() => { f.focus(); fetch('/tick'); }, "
     "150);</script>"},
};

// One key of the display's keyboard, to whichever window and widget has the focus.
void PressOnDisplay(char key) {
    RunX(QStringLiteral("xdotool"), {QStringLiteral("key"), QString(QChar(key))});
}

QStringList KeysThePageSaw(const LoopbackServer& server) {
    return server.Requests().filter(QStringLiteral("/key?"));
}

TEST(RealPageFocus, KeysTypedIntoTheBoxReachItWhateverThePageDoesUntilTheUserClicksIntoIt) {
    for (const HostilePage& page : kPages) {
        SCOPED_TRACE(page.name);
        RealWindow w;
        LoopbackServer server;
        server.Serve(page.path, QByteArray(page.body) + kReportKeys);
        server.Serve("/tick", QByteArray());
        server.Serve("/key", QByteArray());
        ASSERT_TRUE(w.WaitUntilPanesAreQuiet());

        // The lookup: web browsing, the page's address typed and entered.
        w.form1.Combo1.SetListIndex(2);
        QTest::mouseClick(w.text1(),
                          Qt::LeftButton);  // the prompt selected, replaced by the address
        Type(w.text1(), server.Url(QString::fromLatin1(page.path)));
        QTest::keyClick(w.text1(), Qt::Key_Return);
        ASSERT_TRUE(Eventually([&] { return server.Count("/tick") >= 2; }));
        ASSERT_EQ(w.text1()->selectedText(), w.text1()->text())
            << "the address selected, ready to be replaced";

        // Each key waits for the page to have loaded or focused again since the last one.
        const QString typed = QStringLiteral("secretwords");
        for (int i = 0; i < typed.size(); ++i) {
            const int ticks = server.Count("/tick");
            ASSERT_TRUE(Eventually([&] { return server.Count("/tick") > ticks; }));
            PressOnDisplay(typed[i].toLatin1());
            ASSERT_TRUE(Eventually([&] {
                return w.text1()->text().size() == i + 1 || !KeysThePageSaw(server).isEmpty();
            }));
        }
        EXPECT_EQ(w.text1()->text(), typed);
        EXPECT_EQ(KeysThePageSaw(server), QStringList());
        EXPECT_EQ(w.FocusedControl(), QStringLiteral("Text1"));

        // The user clicks into the page: the first click after typing comes back, the second
        // stays, and the keys go to the page.
        ClickIntoMainPane(w);
        ASSERT_TRUE(Eventually([&] { return w.form1.RefocusPending == 0; }));
        QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() +
                     50);  // no double click
        ClickIntoMainPane(w);
        ASSERT_TRUE(Eventually([&] { return w.FocusedControl() == QStringLiteral("WebBrowser1"); }))
            << w.FocusedControl().toStdString();
        // A reloading page may be between two loads when the key comes: the key is tried again.
        EXPECT_TRUE(Eventually(
            [&] {
                if (KeysThePageSaw(server).contains(QStringLiteral("/key?z"))) return true;
                PressOnDisplay('z');
                return Eventually(
                    [&] { return KeysThePageSaw(server).contains(QStringLiteral("/key?z")); },
                    1000);
            },
            10000))
            << KeysThePageSaw(server).join(u' ').toStdString();
        EXPECT_EQ(w.text1()->text(), typed);
        EXPECT_EQ(w.FocusedControl(), QStringLiteral("WebBrowser1"));
    }
}

}  // namespace
}  // namespace tavrin::testing
