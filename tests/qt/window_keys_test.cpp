// Keys and input methods on the real input box: the codes KeyDown receives, KeyDown before
// KeyPress, swallowed characters, committed input-method text as typing; the pages function
// keys and Enter ask for, and the instructions coming back when the box is emptied.
#include <gtest/gtest.h>

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QWebEngineView>
#include <string>
#include <vector>

#include "query/MakerSite.h"
#include "support/LoggedWindow.h"
#include "support/RealWindow.h"
#include "support/RequestLog.h"

namespace tavrin::testing {
namespace {

struct KeyCase {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
    std::string keyDown;
};

// The codes as the key handlers were written for them; the modifiers never change the code.
const std::vector<KeyCase> kKeyCases = {
    {"F1", Qt::Key_F1, Qt::NoModifier, "KeyDown 112 0"},
    {"F5", Qt::Key_F5, Qt::NoModifier, "KeyDown 116 0"},
    {"F12", Qt::Key_F12, Qt::NoModifier, "KeyDown 123 0"},
    {"F13", Qt::Key_F13, Qt::NoModifier, "KeyDown 124 0"},
    {"Shift+F3", Qt::Key_F3, Qt::ShiftModifier, "KeyDown 114 1"},
    {"Ctrl+F3", Qt::Key_F3, Qt::ControlModifier, "KeyDown 114 2"},
    {"Alt+F3", Qt::Key_F3, Qt::AltModifier, "KeyDown 114 4"},
    {"Ctrl+Shift+F3", Qt::Key_F3, Qt::ControlModifier | Qt::ShiftModifier, "KeyDown 114 3"},
    {"a", Qt::Key_A, Qt::NoModifier, "KeyDown 65 0"},
    {"Shift+z", Qt::Key_Z, Qt::ShiftModifier, "KeyDown 90 1"},
    {"7", Qt::Key_7, Qt::NoModifier, "KeyDown 55 0"},
    {"Shift+1", Qt::Key_Exclam, Qt::ShiftModifier, "KeyDown 49 1"},
    {"Enter", Qt::Key_Return, Qt::NoModifier, "KeyDown 13 0"},
    {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, "KeyDown 13 0"},
    {"Backspace", Qt::Key_Backspace, Qt::NoModifier, "KeyDown 8 0"},
    {"Escape", Qt::Key_Escape, Qt::NoModifier, "KeyDown 27 0"},
    {"Space", Qt::Key_Space, Qt::NoModifier, "KeyDown 32 0"},
    {"PageUp", Qt::Key_PageUp, Qt::NoModifier, "KeyDown 33 0"},
    {"PageDown", Qt::Key_PageDown, Qt::NoModifier, "KeyDown 34 0"},
    {"End", Qt::Key_End, Qt::NoModifier, "KeyDown 35 0"},
    {"Home", Qt::Key_Home, Qt::NoModifier, "KeyDown 36 0"},
    {"Left", Qt::Key_Left, Qt::NoModifier, "KeyDown 37 0"},
    {"Up", Qt::Key_Up, Qt::NoModifier, "KeyDown 38 0"},
    {"Right", Qt::Key_Right, Qt::NoModifier, "KeyDown 39 0"},
    {"Down", Qt::Key_Down, Qt::NoModifier, "KeyDown 40 0"},
    {"Insert", Qt::Key_Insert, Qt::NoModifier, "KeyDown 45 0"},
    {"Delete", Qt::Key_Delete, Qt::NoModifier, "KeyDown 46 0"},
    {"keypad 5", Qt::Key_5, Qt::KeypadModifier, "KeyDown 101 0"},
    {"keypad *", Qt::Key_Asterisk, Qt::KeypadModifier, "KeyDown 106 0"},
    {"keypad /", Qt::Key_Slash, Qt::KeypadModifier, "KeyDown 111 0"},
    {"Shift+8", Qt::Key_Asterisk, Qt::ShiftModifier, "KeyDown 56 1"},
    {"comma", Qt::Key_Comma, Qt::NoModifier, "KeyDown 188 0"},
    {"minus", Qt::Key_Minus, Qt::NoModifier, "KeyDown 189 0"},
    {"semicolon", Qt::Key_Semicolon, Qt::NoModifier, "KeyDown 186 0"},
    {"apostrophe", Qt::Key_Apostrophe, Qt::NoModifier, "KeyDown 222 0"},
};

TEST(RealInputBoxKeys, GiveTheirVirtualKeyCodesAndShiftMasks) {
    RealWindow w;
    EventRecord record(w.form1, /*replace=*/true);
    for (const KeyCase& c : kKeyCases) {
        record.Clear();
        QTest::keyClick(w.text1(), static_cast<Qt::Key>(c.key), c.modifiers);
        // A modifier is a key of its own and goes down first (Shift is 16, Ctrl 17, Alt 18).
        EXPECT_EQ(record.Count(c.keyDown), 1) << c.name;
    }
    // A character without a key of its own (a Chinese layout).
    record.Clear();
    QKeyEvent chinese(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("中"));
    QApplication::sendEvent(w.text1(), &chinese);
    EXPECT_EQ(record.Events(),
              (std::vector<std::string>{"KeyDown 231 0", "KeyPress 20013", "Change"}));
}

TEST(RealInputBoxKeys, TypeKeyDownThenKeyPressAndEnterIsSwallowed) {
    RealWindow w;
    EventRecord record(w.form1);

    QTest::keyClick(w.text1(), Qt::Key_A);
    EXPECT_EQ(record.Events(), (std::vector<std::string>{"KeyDown 65 0", "KeyPress 97", "Change"}));
    EXPECT_EQ(w.text1()->text(), QStringLiteral("a"));  // the selected prompt was replaced
    // The text before the key, the mode's prompt, encoded.
    EXPECT_EQ(w.form1.EncodedQuery,
              "%E8%AF%B7%E8%BE%93%E5%85%A5%E6%82%A8%E8%A6%81%E6%9F%A5%E8%AF%A2%E7%9A%84%E5%86%85%"
              "E5%AE%B9%EF%BC%8C"
              "%E9%BB%98%E8%AE%A4%E4%BD%BF%E7%94%A8 %E2%80%98%E8%AF%91%E5%85%B8%E9%80%9A%E2%80%99");

    QTest::keyClick(w.text1(), 'B');
    EXPECT_EQ(w.text1()->text(), QStringLiteral("aB"));

    // Enter opens the mode's default site; the carriage return never reaches the box.
    record.Clear();
    QTest::keyClick(w.text1(), Qt::Key_Return);
    EXPECT_EQ(record.Events(), (std::vector<std::string>{"KeyDown 13 0", "KeyPress 13"}));
    EXPECT_EQ(w.text1()->text(), QStringLiteral("aB"));
    EXPECT_EQ(w.form1.WebBrowser1.LocationURL(), u"http://www.dreye.com.cn/ews/aB--01--.html");
    EXPECT_EQ(w.text1()->selectedText(), QStringLiteral("aB"));
    EXPECT_EQ(w.FocusedControl(), QStringLiteral("Text1"));

    // The keypad's Enter too.
    QTest::keyClick(w.text1(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(w.text1()->text(), QStringLiteral("aB"));

    // Backspace types character 8 and deletes the selection; the emptied box brings back the
    // instruction page.
    record.Clear();
    QTest::keyClick(w.text1(), Qt::Key_Backspace);
    EXPECT_EQ(record.Events(), (std::vector<std::string>{"KeyDown 8 0", "KeyPress 8", "Change"}));
    EXPECT_TRUE(w.text1()->text().isEmpty());
    EXPECT_EQ(w.form1.WebBrowser1.LocationURL(), query::InstructionPage());
}

TEST(RealInputBoxKeys, SwallowedCharactersAreNeitherTypedNorCommitted) {
    RealWindow w;
    w.form1.Text1.SetText(u"");
    std::vector<char16_t> pressed;
    w.form1.Text1.events.KeyPress = [&](char16_t& keyAscii) {
        pressed.push_back(keyAscii);
        if (keyAscii == u'x') keyAscii = 0;
    };
    QTest::keyClicks(w.text1(), QStringLiteral("axb"));
    EXPECT_EQ(w.text1()->text(), QStringLiteral("ab"));

    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("cxd"));
    QApplication::sendEvent(w.text1(), &commit);
    EXPECT_EQ(w.text1()->text(), QStringLiteral("abcd"));
    EXPECT_EQ(pressed, (std::vector<char16_t>{u'a', u'x', u'b', u'c', u'x', u'd'}));
}

TEST(RealInputBoxInputMethod, CommittedTextRunsTheKeyBookkeepingComposingDoesNot) {
    LoggedWindow w;
    const QString counter = Q(query::CounterPage());
    // The start-up load of the counter page has been made and has ended.
    ASSERT_TRUE(w.log.WaitForRequest(counter));
    ASSERT_TRUE(w.WaitUntilPanesAreQuiet());
    w.form1.Text1.SetText(u"ab");
    w.form1.RefocusPending = 0;
    EventRecord record(w.form1);

    QInputMethodEvent composing(QStringLiteral("zhong"), {});
    QApplication::sendEvent(w.text1(), &composing);
    EXPECT_TRUE(record.Events().empty());
    EXPECT_EQ(w.text1()->text(), QStringLiteral("ab"));
    EXPECT_EQ(w.form1.RefocusPending, 0);

    const int counterRequests = w.log.Count(counter);
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("中文"));
    QApplication::sendEvent(w.text1(), &commit);
    EXPECT_EQ(record.Events(),
              (std::vector<std::string>{"KeyPress 20013", "Change", "KeyPress 25991", "Change"}));
    EXPECT_EQ(w.text1()->text(), QStringLiteral("ab中文"));
    // As for a typed character: the text before the character, encoded.
    EXPECT_EQ(w.form1.EncodedQuery, "ab%E4%B8%AD");
    EXPECT_EQ(w.form1.RefocusPending, 1);
    // The counter page is asked again (the component merges reloads that follow each other at
    // once).
    EXPECT_TRUE(w.log.WaitForRequest(counter, counterRequests + 1))
        << w.log.Urls().join(u'\n').toStdString();
}

}  // namespace
}  // namespace tavrin::testing

namespace tavrin::testing {
namespace {

// The pages asked for since the log was last cleared, but for the counter pane's page (every key
// reloads it) and the built-in html a pane shows in place of a page it cannot reach (a data:
// address): what the main pane asked a site for.
QStringList SiteRequests(const RequestLog& log) {
    QStringList out;
    for (const QString& url : log.Urls())
        if (url != Q(query::CounterPage()) && !url.startsWith(QStringLiteral("data:"))) out << url;
    return out;
}

// A key that opens nothing still reloads the counter page: once that reload has gone out and the
// panes have settled, a request of the main pane's would have gone out too.
void ExpectNoSiteRequest(RealWindow& w, RequestLog& log) {
    EXPECT_TRUE(log.WaitForRequest(Q(query::CounterPage())))
        << log.Urls().join(u'\n').toStdString();
    EXPECT_TRUE(w.WaitUntilPanesAreQuiet());
    EXPECT_EQ(SiteRequests(log), QStringList());
}

struct SiteKeyCase {
    const char* name;
    std::int16_t mode;
    Qt::Key key;
    const char16_t* text;
    const char16_t* address;  // handed to the main pane; nullptr: nothing
    const char* request;      // what the main pane asks for, as the component sends it
};

// The component sends the address handed to it with its spaces as %20; the escapes already in
// it stay as they are.
const SiteKeyCase kSiteKeyCases[] = {
    {"F5 in word lookup", 0, Qt::Key_F5, u"hello 世界",
     u"http://www.dreye.com.cn/ews/hello %E4%B8%96%E7%95%8C--01--.html",
     "http://www.dreye.com.cn/ews/hello%20%E4%B8%96%E7%95%8C--01--.html"},
    {"F9 in online translation", 1, Qt::Key_F9, u"hello", u"http://fanyi.bigear.cn/",
     "http://fanyi.bigear.cn/"},
    {"F10 in online translation", 1, Qt::Key_F10, u"hello", nullptr, nullptr},
    {"F12 in search engines", 3, Qt::Key_F12, u"a b",
     u"http://www.qihoo.com/wenda.php?kw=a b&ff=1&do=search&noq=q&src=nindex",
     "http://www.qihoo.com/wenda.php?kw=a%20b&ff=1&do=search&noq=q&src=nindex"},
    {"F11 in literature search", 4, Qt::Key_F11, u"hello",
     u"http://lib.qqhru.edu.cn/opac/Login.aspx", "http://lib.qqhru.edu.cn/opac/Login.aspx"},
    {"F1 in web browsing", 2, Qt::Key_F1, u"hello", nullptr, nullptr},
};

TEST(RealInputBoxSiteKeys, FunctionKeysAskTheMainPaneForTheModesSite) {
    LoggedWindow w;
    ASSERT_TRUE(w.WaitUntilPanesAreQuiet());
    for (const SiteKeyCase& c : kSiteKeyCases) {
        SCOPED_TRACE(c.name);
        w.form1.Combo1.SetListIndex(c.mode);
        w.form1.Text1.SetText(c.text);
        w.form1.Text1.SetSelStart(1);
        w.form1.Text1.SetFocus();
        const std::u16string before = w.form1.WebBrowser1.LocationURL();
        w.log.Clear();

        QTest::keyClick(w.text1(), c.key);
        if (c.address == nullptr) {
            EXPECT_EQ(w.form1.WebBrowser1.LocationURL(), before);
            EXPECT_FALSE(w.text1()->hasSelectedText());
            ExpectNoSiteRequest(w, w.log);
            continue;
        }
        EXPECT_EQ(w.form1.WebBrowser1.LocationURL(), std::u16string(c.address));
        EXPECT_TRUE(w.log.WaitFor([&] { return !SiteRequests(w.log).isEmpty(); }));
        EXPECT_EQ(SiteRequests(w.log).value(0), QString::fromUtf8(c.request));
        EXPECT_EQ(w.text1()->selectedText(), Q(c.text));
        EXPECT_EQ(w.FocusedControl(), QStringLiteral("Text1"));
        ASSERT_TRUE(w.WaitUntilPanesAreQuiet());
    }
}

struct EnterCase {
    const char* name;
    std::int16_t mode;
    const char16_t* text;
    const char16_t* address;  // handed to the main pane: the text as typed
    const char* request;      // as the component sends it; nullptr: nothing
};

// Modes 2 to 4 hand the raw text over. What the component makes of it: a host without a scheme
// gets http://, a space becomes %20, "&" stays, Chinese is escaped as UTF-8, and what follows
// "#" is the page's fragment (reported with the request, though HTTP never sends it to the
// server). Text that is no address at all gives it nothing to ask for.
const EnterCase kEnterCases[] = {
    {"web browsing, an address without a scheme", 2, u"example.org/a b&c#中",
     u"example.org/a b&c#中", "http://example.org/a%20b&c#%E4%B8%AD"},
    {"web browsing, no address at all", 2, u"a b&c#中", u"a b&c#中", nullptr},
    {"search engines", 3, u"a b&c#中", u"http://www.baidu.com/s?wd=a b&c#中",
     "http://www.baidu.com/s?wd=a%20b&c#%E4%B8%AD"},
    {"search engines, Chinese", 3, u"中文 检索", u"http://www.baidu.com/s?wd=中文 检索",
     "http://www.baidu.com/s?wd=%E4%B8%AD%E6%96%87%20%E6%A3%80%E7%B4%A2"},
    {"literature search", 4, u"a b&c#中", u"http://wenku.baidu.com/search?word=a b&c#中",
     "http://wenku.baidu.com/search?word=a%20b&c#%E4%B8%AD"},
};

TEST(RealInputBoxSiteKeys, EnterHandsTheRawTextToTheMainPane) {
    LoggedWindow w;
    ASSERT_TRUE(w.WaitUntilPanesAreQuiet());
    for (const EnterCase& c : kEnterCases) {
        SCOPED_TRACE(c.name);
        w.form1.Combo1.SetListIndex(c.mode);
        w.form1.Text1.SetText(c.text);
        w.form1.Text1.SetFocus();
        w.log.Clear();

        QTest::keyClick(w.text1(), Qt::Key_Return);
        EXPECT_EQ(w.form1.WebBrowser1.LocationURL(), std::u16string(c.address));
        EXPECT_EQ(w.text1()->text(), Q(c.text));
        EXPECT_EQ(w.text1()->selectedText(), Q(c.text));
        EXPECT_EQ(w.FocusedControl(), QStringLiteral("Text1"));
        if (c.request == nullptr) {
            ExpectNoSiteRequest(w, w.log);
        } else {
            EXPECT_TRUE(w.log.WaitFor([&] { return !SiteRequests(w.log).isEmpty(); }));
            EXPECT_EQ(SiteRequests(w.log).value(0), QString::fromUtf8(c.request));
        }
        ASSERT_TRUE(w.WaitUntilPanesAreQuiet());
    }
}

TEST(RealInputBoxEmptying, SelectAllAndDeleteShowTheInstructionsAndKeepTheEmptyBoxFocused) {
    LoggedWindow w;
    QWebEngineView* main = w.view("WebBrowser1");
    const QString instructions = QStringLiteral("Tavrin 使用说明");
    ASSERT_TRUE(Eventually([&] { return main->title() == instructions; }, 15000))
        << main->title().toStdString();

    // Somewhere else first: the word's dictionary page, which cannot be reached here.
    Type(w.text1(), QStringLiteral("word"));
    QTest::keyClick(w.text1(), Qt::Key_F3);
    ASSERT_TRUE(Eventually([&] { return main->title() != instructions; }, 15000));
    w.log.Clear();

    QTest::keyClick(w.text1(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(w.text1()->selectedText(), QStringLiteral("word"));
    QTest::keyClick(w.text1(), Qt::Key_Delete);
    EXPECT_TRUE(w.text1()->text().isEmpty());
    EXPECT_EQ(w.form1.WebBrowser1.LocationURL(), query::InstructionPage());
    EXPECT_TRUE(w.log.WaitForRequest(Q(query::InstructionPage())));
    // The maker's page cannot be reached: the built-in instructions appear in its place.
    EXPECT_TRUE(Eventually([&] { return main->title() == instructions; }, 15000))
        << main->title().toStdString();
    // Nor does the page that loads there take the focus from the box.
    EXPECT_TRUE(w.WaitUntilPanesAreQuiet());
    EXPECT_TRUE(w.text1()->text().isEmpty());
    EXPECT_EQ(w.FocusedControl(), QStringLiteral("Text1"));
    SaveScreenshot(w.window(), QStringLiteral("window-emptied"));
}

}  // namespace
}  // namespace tavrin::testing
