// The mouse on the real window: clicks into the input box, clicks into the main pane and the
// focus they leave, picks from the mode list, and a site button that makes the main pane ask
// for the typed word's page.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QUrl>
#include <string>
#include <vector>

#include "query/MakerSite.h"
#include "query/SiteCatalogue.h"
#include "query/UTF8EncodeURI.h"
#include "support/LoggedWindow.h"
#include "support/RealWindow.h"
#include "support/RequestLog.h"

namespace tavrin::testing {
namespace {

using Events = std::vector<std::string>;

// Clicks far enough apart that Qt does not take them for a double click.
void PauseBetweenClicks() { WaitOutDoubleClickInterval(); }

// Counts the mouse releases a widget receives: the release is the last event of a click, so once
// it has been handled, whatever the click does has been done.
class ReleaseCount : public QObject {
public:
    explicit ReleaseCount(QWidget* widget) : widget_(widget) { widget_->installEventFilter(this); }
    ~ReleaseCount() override {
        if (widget_) widget_->removeEventFilter(this);
    }
    int releases = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease) ++releases;
        return false;
    }

private:
    QPointer<QWidget> widget_;
};

QPoint InsideFirstWord(QLineEdit* line) {
    return QPoint(line->fontMetrics().horizontalAdvance(QStringLiteral("he")), line->height() / 2);
}

TEST(RealInputBoxMouse, SingleClickSelectsAllDoubleClickLeavesTheCaretAtTheEnd) {
    RealWindow w;
    w.form1.Text1.SetText(u"hello world");
    QLineEdit* line = w.text1();
    EventRecord record(w.form1);

    QTest::mouseClick(line, Qt::LeftButton, {}, InsideFirstWord(line));
    EXPECT_EQ(record.Events(), Events{"Click"});
    EXPECT_EQ(line->selectedText(), QStringLiteral("hello world"));
    EXPECT_EQ(w.FocusedControl(), QStringLiteral("Text1"));

    // A click into the selection ends selected as well (the line edit drops it on release).
    PauseBetweenClicks();
    QTest::mouseClick(line, Qt::LeftButton, {}, InsideFirstWord(line));
    EXPECT_EQ(line->selectedText(), QStringLiteral("hello world"));

    // The line edit selects the word under the mouse; the handler's caret at the end wins, and
    // the release that ends the double click is no click of its own.
    PauseBetweenClicks();
    record.Clear();
    QTest::mouseDClick(line, Qt::LeftButton, {}, InsideFirstWord(line));
    EXPECT_EQ(record.Count("DblClick"), 1);
    EXPECT_LE(record.Count("Click"), 1);
    EXPECT_EQ(record.Events().back(), "DblClick");
    EXPECT_FALSE(line->hasSelectedText());
    EXPECT_EQ(line->cursorPosition(), 11);

    // The same with the display's own mouse: a real double click through the X server.
    PauseBetweenClicks();
    w.form1.Text1.SetSelStart(0);
    record.Clear();
    ReleaseCount released(line);
    const QPoint at = line->mapTo(w.window(), InsideFirstWord(line));
    RunX(QStringLiteral("xdotool"),
         {QStringLiteral("mousemove"), QStringLiteral("--window"), w.WindowId(),
          QString::number(at.x()), QString::number(at.y()), QStringLiteral("click"),
          QStringLiteral("--repeat"), QStringLiteral("2"), QStringLiteral("--delay"),
          QStringLiteral("60"), QStringLiteral("1")});
    ASSERT_TRUE(Eventually([&] { return record.Count("DblClick") == 1; }, 3000))
        << ::testing::PrintToString(record.Events());
    // The second release, which ends the double click, raises nothing more.
    ASSERT_TRUE(Eventually([&] { return released.releases == 2; }, 3000)) << released.releases;
    EXPECT_EQ(record.Events(), (Events{"Click", "DblClick"}));
    EXPECT_FALSE(line->hasSelectedText());
    EXPECT_EQ(line->cursorPosition(), 11);
}

TEST(RealInputBoxFocus, ThePromptStaysSelectedWhenTheMainPaneHandsTheFocusBack) {
    RealWindow w;
    const QString prompt = w.text1()->text();
    ASSERT_EQ(w.text1()->selectedText(), prompt);
    // The user clicks into the page before typing anything: the focus comes back at once.
    QWidget* pane = w.widget(QStringLiteral("WebBrowser1"));
    ASSERT_TRUE(Eventually([&] { return pane->focusProxy() != nullptr; }));
    const QPoint at = pane->mapTo(w.window(), pane->rect().center());
    RunX(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("--window"),
                                     w.WindowId(), QString::number(at.x()), QString::number(at.y()),
                                     QStringLiteral("click"), QStringLiteral("1")});
    ASSERT_TRUE(Eventually([&] { return w.form1.RefocusPending == 0; }));
    EXPECT_EQ(w.FocusedControl(), QStringLiteral("Text1"));
    // Still selected, so the first key replaces the whole prompt.
    EXPECT_EQ(w.text1()->selectedText(), prompt);
    QTest::keyClick(w.text1(), 'x');
    EXPECT_EQ(w.text1()->text(), QStringLiteral("x"));
}

TEST(RealInputBoxFocus, AfterTypingTheFirstClickIntoThePageComesBackTheSecondStays) {
    RealWindow w;
    ASSERT_TRUE(Eventually(
        [&] { return w.widget(QStringLiteral("WebBrowser1"))->focusProxy() != nullptr; }));
    ASSERT_TRUE(w.WaitUntilPanesAreQuiet());
    // A first gain while nothing was typed yet, so the word below is what arms the hand-back.
    ClickIntoMainPane(w);
    ASSERT_TRUE(Eventually([&] { return w.form1.RefocusPending == 0; }));
    ASSERT_EQ(w.FocusedControl(), QStringLiteral("Text1"));

    Type(w.text1(), QStringLiteral("word"));
    ASSERT_EQ(w.form1.RefocusPending, 1);
    QWidget* page = w.widget(QStringLiteral("WebBrowser1"))->focusProxy();
    ReleaseCount released(page);
    PauseBetweenClicks();
    ClickIntoMainPane(w);
    EXPECT_TRUE(Eventually([&] { return w.form1.RefocusPending == 0; }));
    // The focus came back at the press; it stays there once the release has reached the page.
    EXPECT_TRUE(Eventually([&] { return released.releases == 1; }, 3000));
    EXPECT_EQ(w.FocusedControl(), QStringLiteral("Text1"));
    EXPECT_EQ(w.text1()->text(), QStringLiteral("word"));

    PauseBetweenClicks();
    ClickIntoMainPane(w);
    EXPECT_TRUE(
        Eventually([&] { return w.FocusedControl() == QStringLiteral("WebBrowser1"); }, 3000))
        << w.FocusedControl().toStdString();
    EXPECT_TRUE(Eventually([&] { return released.releases == 2; }, 3000));
    EXPECT_EQ(w.FocusedControl(), QStringLiteral("WebBrowser1"));
    EXPECT_EQ(w.form1.RefocusPending, 0);
}

TEST(RealModeList, EveryPickRaisesClickAlsoOfTheSelectedEntry) {
    RealWindow w;
    EventRecord record(w.form1);

    ASSERT_TRUE(PickFromList(w.combo1(), 3));
    EXPECT_EQ(record.Count("Combo1.Click"), 1);
    EXPECT_EQ(w.form1.Combo1.ListIndex(), 3);
    EXPECT_TRUE(w.button("Command3", 13)->isVisible());
    EXPECT_FALSE(w.button("Command1", 1)->isVisible());
    EXPECT_EQ(w.text1()->text(), QStringLiteral("请输入您要搜索的内容，默认使用 ‘百度’"));

    // Picking the selected entry again applies the mode again: the prompt replaces the typing.
    w.form1.Text1.SetText(u"typed");
    ASSERT_TRUE(PickFromList(w.combo1(), 3));
    EXPECT_EQ(record.Count("Combo1.Click"), 2);
    EXPECT_EQ(w.text1()->text(), QStringLiteral("请输入您要搜索的内容，默认使用 ‘百度’"));

    // Typing into the list's own field selects no entry.
    QTest::keyClicks(w.combo1()->lineEdit(), QStringLiteral("x"));
    EXPECT_EQ(w.form1.Combo1.ListIndex(), -1);

    // Setting the index always raises Click; -1 selects nothing and the switch does nothing.
    w.form1.Combo1.SetListIndex(2);
    EXPECT_EQ(record.Count("Combo1.Click"), 3);
    EXPECT_TRUE(w.widget(QStringLiteral("Command0"))->isVisible());
    w.form1.Combo1.SetListIndex(-1);
    EXPECT_EQ(record.Count("Combo1.Click"), 4);
    EXPECT_EQ(w.combo1()->currentIndex(), -1);
    EXPECT_TRUE(w.widget(QStringLiteral("Command0"))->isVisible());
}

TEST(RealSiteButton, OpensTheTypedWordsPageAndAsksForTheCounterPageAgain) {
    LoggedWindow w;
    const QString counter = Q(query::CounterPage());
    ASSERT_TRUE(w.log.WaitForRequest(counter));

    Type(w.text1(), QStringLiteral("hello 世界"));
    ASSERT_EQ(w.text1()->text(), QStringLiteral("hello 世界"));
    // Let the counter reloads of the typing end before counting.
    ASSERT_TRUE(w.WaitUntilPanesAreQuiet());
    const int counterRequests = w.log.Count(counter);

    QPushButton* youdao = w.button("Command1", 3);
    ASSERT_EQ(youdao->text(), QStringLiteral("有道 F3"));
    QTest::mouseClick(youdao, Qt::LeftButton);

    const std::u16string expected =
        query::SiteAddress(0, 3, u"hello 世界", query::UTF8EncodeURI(u"hello 世界")).address;
    const QString sent = QUrl(Q(expected)).toString(QUrl::FullyEncoded);
    EXPECT_EQ(sent, QStringLiteral("http://dict.youdao.com/search?q=hello%20%E4%B8%96%E7%95%8C"));
    EXPECT_EQ(w.form1.WebBrowser1.LocationURL(), expected);
    EXPECT_TRUE(w.log.WaitForRequest(sent)) << w.log.Urls().join(u'\n').toStdString();
    EXPECT_TRUE(w.log.WaitForRequest(counter, counterRequests + 1));
    // Once the panes have settled, a second request of either would have gone out.
    EXPECT_TRUE(w.WaitUntilPanesAreQuiet());
    EXPECT_EQ(w.log.Count(sent), 1);
    EXPECT_EQ(w.log.Count(counter), counterRequests + 1);
}

}  // namespace
}  // namespace tavrin::testing
