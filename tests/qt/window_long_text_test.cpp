// The real input box holds at most 100,000 code units, so that no text it holds can make the
// window unresponsive or an address the browser component refuses: whatever brings more (a
// paste, an input method's commit, one key with a whole text) is cut there, and a tooltip below
// the box says so. A key typed into the full box is refused the same way; Enter still opens.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QToolTip>
#include <QWebEngineView>

#include "support/BoxEntry.h"
#include "support/PageProbe.h"
#include "support/RealWindow.h"

namespace tavrin::testing {
namespace {

const QString kCutNotice = QStringLiteral("输入框最多容纳 100000 个字符，多出的部分已舍去");

bool CutNoticeShown() { return QToolTip::isVisible() && QToolTip::text() == kCutNotice; }

TEST(RealLongText, WhatDoesNotFitIsCutAndTheUserIsTold) {
    RealWindow w;
    struct Case {
        const char* name;
        QString before;  // in the box, the caret at its end
        bool selected;   // all of it selected, to be replaced by what comes
        Entry entry;
        QString comes;
        QString holds;
    };
    // Typed and committed text raises a key press per code unit, each asking the counter again:
    // those come near the end of a full box rather than a million at a time.
    const QString almostFull(99995, u'a');
    const Case cases[] = {
        {"3 MB of ASCII pasted over the prompt", QStringLiteral("prompt"), true, Entry::Paste,
         QString(3 << 20, u'w'), QString(100000, u'w')},
        {"a million Chinese characters pasted", QStringLiteral("prompt"), true, Entry::Paste,
         QString(1 << 20, u'词'), QString(100000, u'词')},
        {"a million characters pasted with the middle button", QString(), false,
         Entry::MiddleButton, QString(1 << 20, u'm'), QString(100000, u'm')},
        {"one character too many pasted", QStringLiteral("abc"), true, Entry::Paste,
         QString(100001, u'x'), QString(100000, u'x')},
        {"an input method's commit at the end of an almost full box", almostFull, false,
         Entry::Commit, QStringLiteral("一二三四五六七八九十"),
         almostFull + QStringLiteral("一二三四五")},
        {"one key bringing ten characters at the end of an almost full box", almostFull, false,
         Entry::Key, QStringLiteral("abcdefghij"), almostFull + QStringLiteral("abcde")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QToolTip::hideText();
        ASSERT_TRUE(Eventually([] { return !QToolTip::isVisible(); }));
        w.form1.Text1.SetText(c.before.toStdU16String());
        if (c.selected) w.text1()->selectAll();
        Enter(w.text1(), c.entry, c.comes);
        EXPECT_EQ(w.text1()->text().size(), c.holds.size());
        EXPECT_TRUE(w.text1()->text() == c.holds);  // (too long to print)
        EXPECT_TRUE(Eventually(CutNoticeShown)) << QToolTip::text().toStdString();
    }

    // Exactly as much as fits: nothing to tell.
    QToolTip::hideText();
    ASSERT_TRUE(Eventually([] { return !QToolTip::isVisible(); }));
    w.form1.Text1.SetText(u"");
    Enter(w.text1(), Entry::Paste, QString(100000, u'f'));
    EXPECT_EQ(w.text1()->text().size(), 100000);
    EXPECT_FALSE(QToolTip::isVisible()) << QToolTip::text().toStdString();

    // A key into the full box is refused and told; Enter still opens what the box holds.
    QTest::keyClick(w.text1(), Qt::Key_X);
    EXPECT_EQ(w.text1()->text(), QString(100000, u'f'));
    EXPECT_TRUE(Eventually(CutNoticeShown));
    w.form1.Combo1.SetListIndex(2);  // web browsing: Enter opens the text as the address
    w.form1.Text1.SetText(QString(100000, u'f').toStdU16String());
    w.text1()->end(false);
    QTest::keyClick(w.text1(), Qt::Key_Return);
    EXPECT_TRUE(w.form1.WebBrowser1.LocationURL() == QString(100000, u'f').toStdU16String());
}

// No text the box holds makes an address beyond the component's limit (2,097,152 characters);
// one that still comes (a page's link, say) is explained in the pane.
TEST(RealLongText, AnAddressBeyondTheComponentsLimitIsExplainedInThePane) {
    RealWindow w;
    const QString start = QStringLiteral("http://127.0.0.1:9/?q=");
    w.form1.WebBrowser1.Navigate((start + QString(2097153 - start.size(), u'w')).toStdU16String());
    EXPECT_TRUE(Eventually([&] {
        return PageText(w.view("WebBrowser1")->page()).contains(QStringLiteral("这个网址太长"));
    }));
}

}  // namespace
}  // namespace tavrin::testing
