// The main pane's right-click menu is in Chinese whatever the locale, from Qt's own
// translations, holds no entry that saves files or opens tabs or windows the program does not
// have, and offers "在浏览器中打开": the link under the pointer, or else the page, handed
// exactly to the desktop's default browser, which runs in the user's environment: none of the
// settings the window made for its own Qt and Chromium.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLocale>
#include <QMenu>
#include <QTest>
#include <QUrl>
#include <QWebEngineView>

#include "support/FakeDesktopOpener.h"
#include "web_browsing_lookups.h"

namespace tavrin::testing {
namespace {

QStringList Entries(QMenu* menu) {
    QStringList entries;
    for (QAction* action : menu->actions())
        if (action->isVisible())
            entries.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    return entries;
}

// Right-clicks into the page (which has seen a click already, so it takes this one) and waits
// for the menu.
QMenu* MenuAt(QWebEngineView* pane, QPoint at) {
    QMenu* menu = nullptr;
    QTest::mouseClick(pane->focusProxy(), Qt::RightButton, {}, at);
    Eventually([&] {
        return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr;
    });
    return menu;
}

// Clicks the entry, as the user does.
void Choose(QMenu* menu, const QString& entry) {
    for (QAction* action : menu->actions())
        if (action->text() == entry) {
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
            return;
        }
    ADD_FAILURE() << "no entry " << entry.toStdString();
}

struct MenuCase {
    const char* where;
    QPoint at;
    QStringList entries;
    QString opens;  // path of what 在浏览器中打开 hands over
};

TEST(MainPaneContextMenu, IsChineseAndOpensTheLinkOrThePageInTheDesktopBrowser) {
    // The program's locale does not decide the menu's language.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    FakeDesktopOpener desktop;
    RealWindow w;
    LoopbackServer server;
    server.Serve("/page",
                 "<title>page</title><body style='margin:0'>"
                 "<a href='/target?q=%E8%AF%8D&amp;x=1' style='display:block;height:60px'>link</a>"
                 "<p style='height:300px'>text</p></body>");
    QWebEngineView* pane = w.view("WebBrowser1");
    StartBrowsing(w);
    LookUp(w, server.Url("/page?from=box"));
    ASSERT_TRUE(WaitForTitle(pane, "page"));
    ASSERT_TRUE(ClickIntoPage(pane, QPoint(200, 200)));

    const MenuCase cases[] = {
        {"the page",
         QPoint(200, 200),
         {"后退", "前进", "重新加载", "-", "查看页面源代码", "-", "在浏览器中打开"},
         "/page?from=box"},
        {"a link",
         QPoint(20, 20),
         {"后退", "前进", "重新加载", "-", "复制链接地址", "-", "在浏览器中打开"},
         "/target?q=%E8%AF%8D&x=1"},
    };
    for (const MenuCase& c : cases) {
        QMenu* menu = MenuAt(pane, c.at);
        ASSERT_NE(menu, nullptr) << c.where;
        EXPECT_EQ(Entries(menu), c.entries)
            << c.where << ": " << Entries(menu).join(u'|').toStdString();
        SaveScreenshot(menu, QStringLiteral("context-menu-%1").arg(c.at.y()));
        const qsizetype before = desktop.Opened().size();
        Choose(menu, QStringLiteral("在浏览器中打开"));
        ASSERT_TRUE(Eventually([&] { return desktop.Opened().size() > before; })) << c.where;
        EXPECT_EQ(desktop.Opened().mid(before).trimmed(), server.Url(c.opens)) << c.where;
        EXPECT_EQ(EnvironmentChanges(TestProgramStartEnvironment(), desktop.Environment()),
                  QStringList())
            << c.where;
        EXPECT_TRUE(Eventually([] { return QApplication::activePopupWidget() == nullptr; }));
    }
    QLocale::setDefault(QLocale::system());
}

TEST(MainPaneContextMenu, ViewSourceShowsThePagesSourceInThePane) {
    RealWindow w;
    LoopbackServer server;
    server.Serve("/page", QByteArray("<title>page</title><p id=marker>the page's own text</p>"));
    QWebEngineView* pane = w.view("WebBrowser1");
    StartBrowsing(w);
    LookUp(w, server.Url("/page?q=1"));
    ASSERT_TRUE(WaitForTitle(pane, "page"));
    ASSERT_TRUE(ClickIntoPage(pane, QPoint(200, 200)));

    QMenu* menu = MenuAt(pane, QPoint(200, 200));
    ASSERT_NE(menu, nullptr);
    Choose(menu, QStringLiteral("查看页面源代码"));
    const QString source = QStringLiteral("view-source:") + server.Url("/page?q=1");
    EXPECT_TRUE(Eventually([&] { return pane->url() == QUrl(source); }))
        << pane->url().toString().toStdString();
    EXPECT_EQ(Q(w.form1.WebBrowser1.LocationURL()), source);
    QString text;
    EXPECT_TRUE(Eventually([&] {
        text = PageText(pane->page());
        return text.contains(QStringLiteral("<p id=marker>"));
    })) << text.toStdString();
}

TEST(MainPaneContextMenu, OffersNoDesktopBrowserNorSourceForTheBuiltInInstructions) {
    RealWindow w;
    QWebEngineView* pane = w.view("WebBrowser1");
    ASSERT_TRUE(
        Eventually([&] { return PageText(pane->page()).contains(QStringLiteral("使用说明")); }));
    ASSERT_TRUE(ClickIntoPage(pane, QPoint(300, 300)));
    QMenu* menu = MenuAt(pane, QPoint(300, 300));
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(Entries(menu).contains(QStringLiteral("在浏览器中打开")))
        << Entries(menu).join(u'|').toStdString();
    // Its source is the program's own resource, which the pane never opens.
    EXPECT_FALSE(Entries(menu).contains(QStringLiteral("查看页面源代码")))
        << Entries(menu).join(u'|').toStdString();
    menu->close();
}

}  // namespace
}  // namespace tavrin::testing
