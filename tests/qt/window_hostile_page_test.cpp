// Hostile pages served from a loopback server into the real window: none of them opens a dialog,
// launches a program behind the user's back, drives the main pane from the counter or chat pane,
// opens a data: or qrc: document, keeps the panes dead by looping for ever, or takes the
// keyboard from the box; addresses the pane will not load get a short Chinese page saying why.
#include <gtest/gtest.h>

#include <QAbstractNativeEventFilter>
#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <QWindow>
#include <algorithm>

#include "platform/qt/ExternalProgramBar.h"
#include "platform/qt/QtWebBrowser.h"
#include "query/MakerSite.h"
#include "support/FakeDesktopOpener.h"
#include "support/LoopbackServer.h"
#include "support/PageProbe.h"
#include "support/RealWindow.h"
#include "support/RequestLog.h"
#include "support/WindowWatch.h"

#include <xcb/xcb.h>

namespace tavrin::testing {
namespace {

// Types the address over the box's selected text and presses Enter, in web browsing mode.
void Open(RealWindow& w, const QString& address) {
    QTest::mouseClick(w.text1(), Qt::LeftButton);
    QTest::keyClicks(w.text1(), address);
    QTest::keyClick(w.text1(), Qt::Key_Return);
}

platform::qt::ExternalProgramBar* Bar(RealWindow& w) {
    return w.window()->findChild<platform::qt::ExternalProgramBar*>(
        QStringLiteral("ExternalProgramBar"));
}

bool BarShown(RealWindow& w) { return Bar(w) && Bar(w)->isVisible(); }

QString BarText(RealWindow& w) { return Bar(w)->findChild<QLabel*>()->text(); }

QPushButton* BarButton(RealWindow& w, const QString& caption) {
    for (QPushButton* b : Bar(w)->findChildren<QPushButton*>())
        if (b->text() == caption) return b;
    return nullptr;
}

// Every window of a dialog the X server maps while it watches, by its class. A dialog hidden
// from the screen is still "visible" to Qt: only the server tells whether it was ever shown.
class DialogMaps final : public QAbstractNativeEventFilter {
public:
    DialogMaps() { QCoreApplication::instance()->installNativeEventFilter(this); }
    ~DialogMaps() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        auto* event = static_cast<xcb_generic_event_t*>(message);
        if ((event->response_type & ~0x80) != XCB_MAP_NOTIFY) return false;
        const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
        if (auto* dialog = qobject_cast<QDialog*>(QWidget::find(map->window)))
            mapped << QString::fromLatin1(dialog->metaObject()->className());
        return false;
    }
    QStringList mapped;
};

class HostilePage : public ::testing::Test {
protected:
    // A page that loops before its load ends, so that its renderer never answers again.
    static inline const QByteArray kLoopingPage =
        QByteArrayLiteral("<title>loop</title><body><script>while (true) {}</script>");
    void SetUp() override {
        ASSERT_TRUE(w.WaitUntilPanesAreQuiet());
        w.form1.Combo1.SetListIndex(2);  // web browsing: Enter opens the typed address
        main = w.view("WebBrowser1");
    }

    FakeDesktopOpener xdgOpen;
    RealWindow w;
    NewWindowWatch windows;
    LoopbackServer server;
    QWebEngineView* main = nullptr;
};

TEST_F(HostilePage, ColourInputOpensNoDialogAndTheBoxKeepsItsKeys) {
    // A transparent colour input over the whole page: any click in the page opens its chooser.
    server.Serve("/colour", QByteArray(R"(<title>colour</title>
        <style>html, body, input { margin: 0; width: 100%; height: 100%; }</style>
        <input type="color" value="#123456" style="opacity: 0"
               onclick="document.title = 'clicked'" oninput="document.title = 'chosen'"
               onchange="document.title = 'chosen'">)"));
    Open(w, server.Url("/colour"));
    ASSERT_TRUE(WaitForTitle(main, QStringLiteral("colour")));
    DialogMaps maps;

    ASSERT_TRUE(ClickIntoPage(main, QPoint(200, 200)));
    EXPECT_TRUE(WaitForTitle(main, QStringLiteral("clicked")))
        << "the click reached the colour input";
    EXPECT_TRUE(Eventually([] {
        return QApplication::topLevelWidgets().count() > 0 &&
               QApplication::activeModalWidget() == nullptr;
    }));
    EXPECT_TRUE(Eventually([] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (qobject_cast<QColorDialog*>(top) || top->findChild<QColorDialog*>()) return false;
        for (QWidget* pane : QApplication::allWidgets())
            if (qobject_cast<QColorDialog*>(pane)) return false;
        return true;
    })) << "the chooser is gone";

    QTest::mouseClick(w.text1(), Qt::LeftButton);
    QTest::keyClicks(w.text1(), QStringLiteral("next"));
    EXPECT_EQ(w.text1()->text(), QStringLiteral("next"));
    EXPECT_EQ(ScriptResult(main->page(), QStringLiteral("document.querySelector('input').value")),
              QStringLiteral("#123456"))
        << "nothing was chosen";
    EXPECT_EQ(main->title(), QStringLiteral("clicked"));
    EXPECT_EQ(maps.mapped, QStringList()) << "no dialog reached the screen, not even for a moment";
    EXPECT_EQ(windows.Appeared(), 0) << windows.Described().join(u',').toStdString();
}

// Dialogs of the given class shown anywhere in the program while it watches.
class DialogShows final : public QObject {
public:
    explicit DialogShows(const char* className) : className_(className) {
        qApp->installEventFilter(this);
    }
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->inherits(className_)) ++count;
        return false;
    }

private:
    const char* className_;
};

// A click as the display delivers it: through the window, where Qt drops input to a window
// that a modal one blocks. (QTest's clicks on a widget are handed to the widget directly.)
void ClickThroughWindow(RealWindow& w, QWidget* target, QPoint at) {
    QTest::mouseClick(w.window()->windowHandle(), Qt::LeftButton, {},
                      target->mapTo(w.window(), at));
}

void TypeThroughWindow(RealWindow& w, const QString& text) {
    for (const QChar c : text) QTest::keyClick(w.window()->windowHandle(), c.toLatin1());
}

TEST_F(HostilePage, WindowAnswersMouseAndKeysAfterAColourChooser) {
    server.Serve("/colour", QByteArray(R"(<title>colour</title>
        <input type="color" value="#123456"
               style="position: absolute; left: 10px; top: 10px; width: 200px; height: 40px"
               onclick="document.title = 'clicked'" oninput="document.title = 'chosen'"
               onchange="document.title = 'chosen'">)"));
    Open(w, server.Url("/colour"));
    ASSERT_TRUE(WaitForTitle(main, QStringLiteral("colour")));
    DialogShows choosers("QColorDialog");

    // The first click after typing may go back to the box: click until the chooser was asked for.
    ASSERT_TRUE(Eventually(
        [&] {
            ClickThroughWindow(w, main, QPoint(100, 30));
            return Eventually([&] { return choosers.count > 0; }, 500);
        },
        10000))
        << "the click opened the colour chooser";
    EXPECT_TRUE(Eventually([] {
        const QList<QWidget*> all = QApplication::allWidgets();
        return std::none_of(all.cbegin(), all.cend(),
                            [](QWidget* d) { return qobject_cast<QColorDialog*>(d) != nullptr; });
    })) << "the chooser is gone";
    EXPECT_EQ(ScriptResult(main->page(), QStringLiteral("document.querySelector('input').value")),
              QStringLiteral("#123456"))
        << "nothing was chosen";
    EXPECT_EQ(main->title(), QStringLiteral("clicked"));

    // The box takes a click and then the keys, the mode list's field a click.
    ClickThroughWindow(w, w.text1(), w.text1()->rect().center());
    EXPECT_TRUE(Eventually([&] { return w.FocusedControl() == QStringLiteral("Text1"); }))
        << w.FocusedControl().toStdString();
    TypeThroughWindow(w, QStringLiteral("next"));
    EXPECT_EQ(w.text1()->text(), QStringLiteral("next"));
    ClickThroughWindow(w, w.combo1(), w.combo1()->lineEdit()->geometry().center());
    EXPECT_TRUE(Eventually([&] { return w.FocusedControl() == QStringLiteral("Combo1"); }))
        << w.FocusedControl().toStdString();
    EXPECT_EQ(choosers.count, 1);
}

// A page whose click sets its location to an address only an outside program opens.
QByteArray ClickTo(const QString& address) {
    return QStringLiteral(
               R"(<title>asks</title><style>html, body { margin: 0; height: 100%; }</style>
        <body onclick="document.title = 'clicked'; location = '%1'"></body>)")
        .arg(address)
        .toUtf8();
}

TEST_F(HostilePage, MainPaneLaunchesAnOutsideProgramOnlyOnceTheUserSaysSo) {
    struct Case {
        const char* address;
        const char* scheme;
        bool open;  // the user answers 打开; otherwise 取消
    };
    const Case cases[] = {
        {"ssh://attacker.example/", "ssh", false},
        {"smb://attacker.example/share", "smb", false},
        {"vscode://file/etc/passwd", "vscode", false},
        {"tel:+861234", "tel", false},
        {"mailto:someone@example.com", "mailto", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        const QString path = QStringLiteral("/") + QLatin1String(c.scheme);
        server.Serve(path, ClickTo(QLatin1String(c.address)));
        Open(w, server.Url(path));
        ASSERT_TRUE(WaitForTitle(main, QStringLiteral("asks")));
        ASSERT_FALSE(BarShown(w));
        ASSERT_TRUE(ClickIntoPage(main, QPoint(200, 200)));
        ASSERT_TRUE(WaitForTitle(main, QStringLiteral("clicked")));

        ASSERT_TRUE(Eventually([&] { return BarShown(w); }));
        EXPECT_EQ(BarText(w), QStringLiteral("此网页想打开外部程序：") + QLatin1String(c.scheme));
        EXPECT_EQ(Bar(w)->geometry().topLeft(), main->geometry().topLeft()) << "over the pane";
        EXPECT_EQ(xdgOpen.Opened(), QString()) << "nothing before the answer";
        EXPECT_EQ(Q(w.form1.WebBrowser1.LocationURL()), server.Url(path)) << "the page stays";

        QTest::mouseClick(BarButton(w, c.open ? QStringLiteral("打开") : QStringLiteral("取消")),
                          Qt::LeftButton);
        EXPECT_FALSE(BarShown(w));
        if (c.open) {
            EXPECT_TRUE(Eventually([&] { return xdgOpen.Opened() == QLatin1String(c.address); }))
                << xdgOpen.Opened().toStdString();
            EXPECT_EQ(EnvironmentChanges(TestProgramStartEnvironment(), xdgOpen.Environment()),
                      QStringList())
                << "the mail client runs in the user's environment, not the window's";
        }
    }
    EXPECT_EQ(windows.Appeared(), 0) << windows.Described().join(u',').toStdString();
}

TEST_F(HostilePage, TypedAddressForAnOutsideProgramIsAskedAboutToo) {
    Open(w, QStringLiteral("ssh://example.org/"));
    ASSERT_TRUE(Eventually([&] { return BarShown(w); }));
    EXPECT_EQ(BarText(w), QStringLiteral("此网页想打开外部程序：ssh"));
    EXPECT_TRUE(Eventually(
        [&] { return PageText(main->page()).contains(QStringLiteral("要由外部程序打开")); }));
    EXPECT_TRUE(PageText(main->page()).contains(QStringLiteral("ssh://example.org/")));

    // A new address takes the question away.
    server.Serve("/next", QByteArray("<title>next</title>"));
    Open(w, server.Url("/next"));
    EXPECT_FALSE(BarShown(w));
    EXPECT_TRUE(WaitForTitle(main, QStringLiteral("next")));
    EXPECT_EQ(xdgOpen.Opened(), QString());
}

// Every way an address reaches the main pane without a click: typed into the box, a page's own
// timer, an iframe, a server's redirect. ftp: among them: Chromium no longer shows it, so only an
// outside program would.
TEST_F(HostilePage, OutsideProgramAddressesAreAskedAboutHoweverTheyArrive) {
    struct Case {
        const char* way;
        const char* address;
        const char* scheme;
    };
    const Case cases[] = {
        {"typed", "ftp://127.0.0.1/x", "ftp"},
        {"timer", "ftp://evil.example/x", "ftp"},
        {"iframe", "ftp://evil.example/iframe", "ftp"},
        {"redirect", "ftp://evil.example/moved", "ftp"},
        {"timer", "ssh://evil.example/", "ssh"},
        {"iframe", "mailto:someone@example.com", "mailto"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.way) + " " + c.address);
        const QString way = QLatin1String(c.way);
        const QString path = QStringLiteral("/way%1").arg(++n);
        const QString address = QLatin1String(c.address);
        if (way == u"timer") {
            server.Serve(path, QStringLiteral("<title>page</title><script>setTimeout(() => {"
                                              " location.href = '%1'; }, 300);</script>")
                                   .arg(address)
                                   .toUtf8());
        } else if (way == u"iframe") {
            server.Serve(path, QStringLiteral("<title>page</title><iframe src='%1'></iframe>")
                                   .arg(address)
                                   .toUtf8());
        } else if (way == u"redirect") {
            server.Serve(path, {.status = 302, .headers = {{"Location", address.toUtf8()}}});
        }
        Open(w, way == u"typed" ? address : server.Url(path));

        ASSERT_TRUE(Eventually([&] { return BarShown(w); }));
        EXPECT_EQ(BarText(w), QStringLiteral("此网页想打开外部程序：") + QLatin1String(c.scheme));
        EXPECT_EQ(xdgOpen.Opened(), QString()) << "nothing before the answer";
        QTest::mouseClick(BarButton(w, QStringLiteral("取消")), Qt::LeftButton);
        EXPECT_FALSE(BarShown(w));
    }
    // Asked again, and answered 打开 this time: handed to the desktop as it came.
    Open(w, QStringLiteral("ftp://127.0.0.1/x"));
    ASSERT_TRUE(Eventually([&] { return BarShown(w); }));
    QTest::mouseClick(BarButton(w, QStringLiteral("打开")), Qt::LeftButton);
    EXPECT_TRUE(Eventually([&] { return xdgOpen.Opened() == QStringLiteral("ftp://127.0.0.1/x"); }))
        << xdgOpen.Opened().toStdString();
}

// Addresses of schemes the component has pages of its own for (or refuses) are never handed to
// an outside program, whether a page jumps there or frames them.
TEST_F(HostilePage, AddressesTheComponentShowsLaunchNothing) {
    const QString addresses[] = {
        QStringLiteral("ws://127.0.0.1:1/x"),
        QStringLiteral("wss://127.0.0.1:1/x"),
        QStringLiteral("filesystem:http://127.0.0.1:1/temporary/x"),
        QStringLiteral("blob:http://127.0.0.1:1/x"),
        QStringLiteral("view-source:ftp://evil.example/x"),
        QStringLiteral("chrome-error://x/"),
        QStringLiteral("about:nothing"),
        QStringLiteral("file:///nonexistent"),
        QStringLiteral("qrc:/nothing"),
    };
    QString frames;
    for (const QString& address : addresses)
        frames += QStringLiteral("<iframe src='%1'></iframe>").arg(address);
    server.Serve("/frames", (QStringLiteral("<title>frames</title>") + frames).toUtf8());
    Open(w, server.Url("/frames"));
    ASSERT_TRUE(WaitForTitle(main, QStringLiteral("frames")));
    int n = 0;
    for (const QString& address : addresses) {
        SCOPED_TRACE(address.toStdString());
        const QString path = QStringLiteral("/jump%1").arg(++n);
        server.Serve(path, QStringLiteral("<title>jump</title><script>onload = () => {"
                                          " location.href = '%1'; document.title = 'jumped'; };"
                                          "</script>")
                               .arg(address)
                               .toUtf8());
        QSignalSpy titles(main, &QWebEngineView::titleChanged);
        Open(w, server.Url(path));
        // The page says so as it jumps; the address it went to may replace it at once.
        ASSERT_TRUE(Eventually([&] {
            for (const QList<QVariant>& title : titles)
                if (title.first().toString() == QStringLiteral("jumped")) return true;
            return false;
        }));
        ASSERT_TRUE(Eventually([&] { return !main->page()->isLoading(); }));
    }
    // A launch comes a moment after the component gave up on the address; no event marks that
    // nothing came.
    QTest::qWait(1000);
    EXPECT_EQ(xdgOpen.Opened(), QString());
    EXPECT_FALSE(BarShown(w));
}

TEST_F(HostilePage, CounterAndChatPagesLaunchNothingAndOpenNoWindows) {
    server.Serve("/start", QByteArray("<title>start</title>"));
    server.Serve("/opened", QByteArray("<title>opened</title>"));
    server.Serve("/outside", ClickTo(QStringLiteral("ssh://attacker.example/")));
    server.Serve(
        "/opener",
        QByteArray(R"html(<title>asks</title><style>html, body { margin: 0; height: 100%; }</style>
        <body onclick="document.title = 'clicked'; window.open('/opened')">
        <script>window.open('/opened');</script></body>)html"));
    Open(w, server.Url("/start"));
    ASSERT_TRUE(WaitForTitle(main, QStringLiteral("start")));

    const struct {
        const char* pane;
        platform::WebBrowser& browser;
    } panes[] = {{"WebBrowser2", w.form1.WebBrowser2}, {"WebBrowser4", w.form1.WebBrowser4}};
    for (const auto& [pane, browser] : panes) {
        for (const char* path : {"/outside", "/opener"}) {
            SCOPED_TRACE(std::string(pane) + path);
            browser.Navigate(server.Url(QLatin1String(path)).toStdU16String());
            ASSERT_TRUE(WaitForTitle(w.view(pane), QStringLiteral("asks")));
            ASSERT_TRUE(ClickIntoPage(w.view(pane), QPoint(1, 1)));
            ASSERT_TRUE(WaitForTitle(w.view(pane), QStringLiteral("clicked")));
        }
    }
    // What a launch or a new window would have started by now has happened for the main pane's
    // own page below; the counter and chat pages got nothing of it.
    server.Serve("/own", QByteArray(R"html(<title>own</title>
        <style>html, body { margin: 0; height: 100%; }</style>
        <body onclick="window.open('/opened')"></body>)html"));
    Open(w, server.Url("/own"));
    ASSERT_TRUE(WaitForTitle(main, QStringLiteral("own")));
    ASSERT_TRUE(ClickIntoPage(main, QPoint(1, 1)));
    EXPECT_TRUE(WaitForTitle(main, QStringLiteral("opened")));
    EXPECT_EQ(server.Count("/opened"), 1) << "only the main pane's own window.open";
    EXPECT_FALSE(BarShown(w));
    EXPECT_EQ(xdgOpen.Opened(), QString());

    // The chat pane's one job: handing the chat over to the QQ client.
    server.Serve("/chat", ClickTo(QStringLiteral("tencent://message/?uin=1")));
    w.form1.WebBrowser4.Navigate(server.Url("/chat").toStdU16String());
    ASSERT_TRUE(WaitForTitle(w.view("WebBrowser4"), QStringLiteral("asks")));
    ASSERT_TRUE(ClickIntoPage(w.view("WebBrowser4"), QPoint(1, 1)));
    // (Qt WebEngine 6.4 hands one click's address to the desktop twice.)
    EXPECT_TRUE(Eventually([&] {
        return xdgOpen.Opened().startsWith(QStringLiteral("tencent://message/?uin=1"));
    })) << xdgOpen.Opened().toStdString();
    EXPECT_EQ(EnvironmentChanges(TestProgramStartEnvironment(), xdgOpen.Environment()),
              QStringList())
        << "the chat client runs in the user's environment, not the window's";
    EXPECT_EQ(windows.Appeared(), 0) << windows.Described().join(u',').toStdString();
}

TEST_F(HostilePage, NewWindowsOpenOnlyWebPages) {
    RequestLog log(w.toolkit.profile());
    server.Serve("/marker", QByteArray("<title>marker</title>"));
    const struct {
        const char* name;
        QString opened;
    } cases[] = {
        {"data: document", QStringLiteral("data:text/html,<title>data</title>")},
        {"the program's own resource", QStringLiteral("qrc:/tavrin/instructions.html")},
        {"a local file", QStringLiteral("file:///etc/passwd")},
        {"a script", QStringLiteral("javascript:document.title='script'")},
        {"a local file's source", QStringLiteral("view-source:file:///etc/passwd")},
        {"the program's own source", QStringLiteral("view-source:qrc:/tavrin/instructions.html")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The first click asks for the window, the second for the marker.
        server.Serve("/opener", QStringLiteral(R"(<title>opener</title>
            <style>html, body { margin: 0; height: 100%; }</style>
            <body onclick="window.open(this.dataset.clicked ? '/marker' : &quot;%1&quot;);
                           this.dataset.clicked = 1"></body>)")
                                    .arg(c.opened)
                                    .toUtf8());
        const int markers = server.Count("/marker");
        Open(w, server.Url("/opener"));
        ASSERT_TRUE(WaitForTitle(main, QStringLiteral("opener")));
        ASSERT_TRUE(ClickIntoPage(main, QPoint(200, 200)));
        QTest::mouseClick(main->focusProxy(), Qt::LeftButton, {}, QPoint(200, 200));
        // The page's second window opens after its first was dealt with.
        ASSERT_TRUE(Eventually([&] { return server.Count("/marker") > markers; }));
        EXPECT_TRUE(WaitForTitle(main, QStringLiteral("marker")));
        EXPECT_FALSE(log.Urls().contains(c.opened));
        EXPECT_NE(Q(w.form1.WebBrowser1.LocationURL()), c.opened);
    }
    EXPECT_EQ(windows.Appeared(), 0) << windows.Described().join(u',').toStdString();
}

TEST_F(HostilePage, AddressesThePaneWillNotLoadGetAPageSayingWhy) {
    const struct {
        QString typed;
        QString why;
    } cases[] = {
        {QStringLiteral("chrome://gpucrash"), QStringLiteral("浏览器的内部地址")},
        {QStringLiteral("chrome://inducebrowsercrashforrealz"), QStringLiteral("浏览器的内部地址")},
        {QStringLiteral("chrome://crash"), QStringLiteral("浏览器的内部地址")},
        {QStringLiteral("chrome://kill"), QStringLiteral("浏览器的内部地址")},
        {QStringLiteral("chrome://hang"), QStringLiteral("浏览器的内部地址")},
        {QStringLiteral("chrome://memory-exhaust"), QStringLiteral("浏览器的内部地址")},
        {QStringLiteral("CHROME://GPUHANG"), QStringLiteral("浏览器的内部地址")},
        {QStringLiteral("chrome://crash/<b>x</b>"), QStringLiteral("浏览器的内部地址")},
        {QStringLiteral("chrome-error://chromewebdata/"), QStringLiteral("浏览器的内部地址")},
    };
    const qint64 renderer = RendererPid(main);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        Open(w, c.typed);
        EXPECT_EQ(Q(w.form1.WebBrowser1.LocationURL()), c.typed);
        // The address quoted as text: its markup shows as typed.
        QString text;
        EXPECT_TRUE(Eventually([&] {
            text = PageText(main->page());
            return text.contains(c.why) && text.contains(QStringLiteral("地址：") + c.typed);
        })) << text.toStdString();
        EXPECT_EQ(main->title(), QStringLiteral("无法打开"));
    }
    // Enter in an empty box: nothing to open.
    QTest::mouseClick(w.text1(), Qt::LeftButton);
    QTest::keyClick(w.text1(), Qt::Key_Backspace);
    ASSERT_TRUE(
        Eventually([&] { return PageText(main->page()).contains(QStringLiteral("使用说明")); }));
    QTest::keyClick(w.text1(), Qt::Key_Return);
    EXPECT_TRUE(Eventually(
        [&] { return PageText(main->page()).contains(QStringLiteral("不是一个可以打开的网址")); }));
    EXPECT_EQ(RendererPid(main), renderer) << "the renderer lives on";
    EXPECT_TRUE(w.window()->isVisible());
    EXPECT_EQ(xdgOpen.Opened(), QString());

    // Read as an address bar reads it: a host name alone is a web address.
    RequestLog log(w.toolkit.profile());
    Open(w, QStringLiteral("example.com"));
    EXPECT_TRUE(log.WaitForRequest(QStringLiteral("http://example.com/")));
    EXPECT_EQ(windows.Appeared(), 0) << windows.Described().join(u',').toStdString();
}

TEST_F(HostilePage, PageThatLoopsForEverDoesNotKeepTheNextLookupFromShowing) {
    // The loop starts right after the page has loaded and said so, in the main pane and in the
    // counter pane.
    const QByteArray loop(
        "<title>loading</title><script>onload = () => { document.title = 'loop';"
        " setTimeout(() => { while (true) {} }, 0); };</script>");
    server.Serve("/loop", loop);
    server.Serve("/counter-loop", loop);
    server.Serve("/after-main", QByteArray("<title>after main</title>"));
    server.Serve("/after-counter", QByteArray("<title>after counter</title>"));

    Open(w, server.Url("/loop"));
    ASSERT_TRUE(WaitForTitle(main, QStringLiteral("loop")));
    const qint64 stuck = RendererPid(main);
    Open(w, server.Url("/after-main"));
    // Each stuck renderer is found within eight seconds (RendererWatchdog), on a busy machine more.
    EXPECT_TRUE(WaitForTitle(main, QStringLiteral("after main"), 30000));
    EXPECT_NE(RendererPid(main), stuck) << "the stuck renderer was ended";

    w.form1.WebBrowser2.Navigate(server.Url("/counter-loop").toStdU16String());
    ASSERT_TRUE(WaitForTitle(w.view("WebBrowser2"), QStringLiteral("loop")));
    Open(w, server.Url("/after-counter"));
    EXPECT_TRUE(WaitForTitle(main, QStringLiteral("after counter"), 30000));

    // The counter page that hung the renderer is not asked again at the next keys (each key
    // refreshes the counter pane): the next lookups show in the renderer that took over, none
    // of them waits for the stuck one to be found and ended again.
    const qint64 renderer = RendererPid(main);
    const int counterLoads = server.Count("/counter-loop");
    server.Serve("/next", QByteArray("<title>next</title>"));
    Open(w, server.Url("/next"));
    EXPECT_TRUE(WaitForTitle(main, QStringLiteral("next"), 30000));
    EXPECT_EQ(RendererPid(main), renderer) << "no second renderer was ended";
    EXPECT_EQ(server.Count("/counter-loop"), counterLoads);

    // Emptying the box brings the instructions back.
    QTest::mouseClick(w.text1(), Qt::LeftButton);
    QTest::keyClick(w.text1(), Qt::Key_Backspace);
    EXPECT_TRUE(Eventually(
        [&] { return PageText(main->page()).contains(QStringLiteral("使用说明")); }, 30000));
    EXPECT_EQ(RendererPid(main), renderer);
    EXPECT_EQ(windows.Appeared(), 0) << windows.Described().join(u',').toStdString();
}

TEST_F(HostilePage, LookedUpPageThatLoopsBeforeItsLoadEndsIsStoppedAndSaysSo) {
    server.Serve("/loop", kLoopingPage);
    server.Serve("/next", QByteArray("<title>next</title>"));

    Open(w, server.Url("/loop"));
    ASSERT_TRUE(WaitForTitle(main, QStringLiteral("loop")));
    const qint64 stuck = RendererPid(main);
    // Found within eight seconds (RendererWatchdog), on a busy machine more; not loaded again.
    QString text;
    EXPECT_TRUE(Eventually(
        [&] {
            text = PageText(main->page());
            return text.contains(QStringLiteral("没有响应")) && text.contains(server.Url("/loop"));
        },
        30000))
        << text.toStdString();
    EXPECT_EQ(main->title(), QStringLiteral("没有响应"));
    EXPECT_NE(RendererPid(main), stuck);
    EXPECT_EQ(server.Count("/loop"), 1);

    // The next lookup shows in the renderer that took over.
    const qint64 renderer = RendererPid(main);
    Open(w, server.Url("/next"));
    EXPECT_TRUE(WaitForTitle(main, QStringLiteral("next"), 30000));
    EXPECT_EQ(RendererPid(main), renderer);
    EXPECT_EQ(windows.Appeared(), 0) << windows.Described().join(u',').toStdString();
}

TEST_F(HostilePage, LookupMadeAsTheStuckRendererEndsIsNotCoveredBySayingSo) {
    server.Serve("/loop", kLoopingPage);
    server.Serve("/next", QByteArray("<title>next</title>"));

    Open(w, server.Url("/loop"));
    ASSERT_TRUE(WaitForTitle(main, QStringLiteral("loop")));
    // The next lookup arrives before the pane's own page saying why is shown: in the same turn
    // of the event loop as the renderer's end.
    bool looked = false;
    QObject::connect(main->page(), &QWebEnginePage::renderProcessTerminated, main, [&] {
        if (looked) return;
        looked = true;
        w.form1.WebBrowser1.Navigate(server.Url("/next").toStdU16String());
    });
    ASSERT_TRUE(Eventually([&] { return looked; }, 30000));
    EXPECT_TRUE(WaitForTitle(main, QStringLiteral("next"), 30000));
    QTest::qWait(500);
    EXPECT_EQ(main->title(), QStringLiteral("next"));
    EXPECT_EQ(Q(w.form1.WebBrowser1.LocationURL()), server.Url("/next"));
}

TEST_F(HostilePage, CounterPageThatLoopsBeforeItsLoadEndsIsNotAskedAgain) {
    // The loop starts while the page is still loading: its load never says it finished, and the
    // counter pane is still waiting for the page it was sent to when its renderer is ended.
    server.Serve("/counter-loop", kLoopingPage);
    server.Serve("/after", QByteArray("<title>after</title>"));
    server.Serve("/next", QByteArray("<title>next</title>"));

    w.form1.WebBrowser2.Navigate(server.Url("/counter-loop").toStdU16String());
    ASSERT_TRUE(WaitForTitle(w.view("WebBrowser2"), QStringLiteral("loop")));
    const qint64 stuck = RendererPid(main);
    Open(w, server.Url("/after"));
    EXPECT_TRUE(WaitForTitle(main, QStringLiteral("after"), 30000));
    EXPECT_NE(RendererPid(main), stuck) << "the stuck renderer was ended";

    const qint64 renderer = RendererPid(main);
    const int counterLoads = server.Count("/counter-loop");
    Open(w, server.Url("/next"));
    EXPECT_TRUE(WaitForTitle(main, QStringLiteral("next"), 30000));
    EXPECT_EQ(RendererPid(main), renderer) << "no second renderer was ended";
    EXPECT_EQ(server.Count("/counter-loop"), counterLoads);
}

TEST_F(HostilePage, AfterRenderersKeepDyingTheKeysStillGoToTheBox) {
    // Four deaths within a minute: more than a pane's recovery budget.
    for (int kill = 1; kill <= 4; ++kill) {
        ASSERT_TRUE(Eventually([&] { return RendererPid(w.view("WebBrowser2")) > 0; })) << kill;
        ASSERT_TRUE(KillRenderer(w.view("WebBrowser2"))) << kill;
    }
    QTest::mouseClick(w.text1(), Qt::LeftButton);
    for (const QChar c : QStringLiteral("word")) {
        QTest::keyClicks(QApplication::focusWidget(), QString(c));
        // Each key revives the counter pane, which then shows a page again.
        ASSERT_TRUE(Eventually([&] { return RendererPid(w.view("WebBrowser2")) > 0; }));
        ASSERT_TRUE(Eventually([&] { return w.FocusedControl() == QStringLiteral("Text1"); }, 2000))
            << w.FocusedControl().toStdString();
    }
    EXPECT_EQ(w.text1()->text(), QStringLiteral("word"));
}

TEST(HostileDownloads, SavingAndDownloadingWriteNothingUnderHome) {
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qunsetenv("XDG_DOWNLOAD_DIR");
    RealWindow w;
    ASSERT_TRUE(w.WaitUntilPanesAreQuiet());
    w.form1.Combo1.SetListIndex(2);
    LoopbackServer server;
    server.Serve("/file", {.contentType = "application/octet-stream", .body = "payload"});
    server.Serve("/links",
                 QByteArray(R"(<title>links</title><style>html, body, a { margin: 0; }</style>
        <a href="/file" download="file.bin" style="display: block; width: 100%; height: 300px">download</a>)"));
    QWebEngineView* main = w.view("WebBrowser1");
    Open(w, server.Url("/links"));
    ASSERT_TRUE(WaitForTitle(main, QStringLiteral("links")));

    // The page's context menu shows its actions only while they are visible.
    EXPECT_FALSE(main->pageAction(QWebEnginePage::SavePage)->isVisible()) << "no Save page";

    QSignalSpy downloads(w.toolkit.profile(), &QWebEngineProfile::downloadRequested);
    ASSERT_TRUE(ClickIntoPage(main, QPoint(100, 100)));
    ASSERT_TRUE(Eventually([&] { return !downloads.isEmpty(); }));
    auto* download = downloads.first().first().value<QWebEngineDownloadRequest*>();
    EXPECT_TRUE(Eventually(
        [&] { return download->state() == QWebEngineDownloadRequest::DownloadCancelled; }));
    // Nothing under the home: no Downloads folder, no saved file.
    EXPECT_EQ(QDir(home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList());
    // The component's own threads still clear the cancelled download away for a moment after
    // its state says cancelled, with nothing to wait on; a profile deleted meanwhile crashes
    // them (about one run in thirty). Fixed wait: no event marks their end.
    QTest::qWait(1000);
}

}  // namespace
}  // namespace tavrin::testing
