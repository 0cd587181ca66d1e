// Keys and input methods on the real input box: the codes KeyDown receives, KeyDown before
// KeyPress, swallowed characters, and committed input-method text as typing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <string>
#include <vector>

#include "query/MakerSite.h"
#include "query/SiteCatalogue.h"
#include "query/UTF8EncodeURI.h"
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
    EXPECT_EQ(record.Events(), (std::vector<std::string>{"KeyDown 231 0", "KeyPress 20013", "Change"}));
}

TEST(RealInputBoxKeys, TypeKeyDownThenKeyPressAndEnterIsSwallowed) {
    RealWindow w;
    const std::u16string prompt = w.form1.Text1.Text();
    EventRecord record(w.form1);

    QTest::keyClick(w.text1(), Qt::Key_A);
    EXPECT_EQ(record.Events(), (std::vector<std::string>{"KeyDown 65 0", "KeyPress 97", "Change"}));
    EXPECT_EQ(w.text1()->text(), QStringLiteral("a"));  // the selected prompt was replaced
    EXPECT_EQ(w.form1.EncodedQuery, query::UTF8EncodeURI(prompt));  // the text before the key

    QTest::keyClick(w.text1(), 'B');
    EXPECT_EQ(w.text1()->text(), QStringLiteral("aB"));

    // Enter opens the mode's default site; the carriage return never reaches the box.
    record.Clear();
    QTest::keyClick(w.text1(), Qt::Key_Return);
    EXPECT_EQ(record.Events(), (std::vector<std::string>{"KeyDown 13 0", "KeyPress 13"}));
    EXPECT_EQ(w.text1()->text(), QStringLiteral("aB"));
    EXPECT_EQ(w.form1.WebBrowser1.LocationURL(),
              query::SiteAddress(0, 5, u"aB", query::UTF8EncodeURI(u"aB")).address);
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
    RealWindow w(false);
    RequestLog log(w.toolkit.profile());
    const QString counter = Q(query::CounterPage());
    w.Start();
    // The start-up load of the counter page has been made and has ended.
    ASSERT_TRUE(log.WaitForRequest(counter));
    ASSERT_TRUE(w.WaitUntilPanesAreQuiet());
    w.form1.Text1.SetText(u"ab");
    w.form1.RefocusPending = 0;
    EventRecord record(w.form1);

    QInputMethodEvent composing(QStringLiteral("zhong"), {});
    QApplication::sendEvent(w.text1(), &composing);
    EXPECT_TRUE(record.Events().empty());
    EXPECT_EQ(w.text1()->text(), QStringLiteral("ab"));
    EXPECT_EQ(w.form1.RefocusPending, 0);

    const int counterRequests = log.Count(counter);
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("中文"));
    QApplication::sendEvent(w.text1(), &commit);
    EXPECT_EQ(record.Events(), (std::vector<std::string>{"KeyPress 20013", "Change", "KeyPress 25991", "Change"}));
    EXPECT_EQ(w.text1()->text(), QStringLiteral("ab中文"));
    // As for a typed character: the text before the character, encoded.
    EXPECT_EQ(w.form1.EncodedQuery, query::UTF8EncodeURI(u"ab中"));
    EXPECT_EQ(w.form1.RefocusPending, 1);
    // The counter page is asked again (the component merges reloads that follow each other at once).
    EXPECT_TRUE(log.WaitForRequest(counter, counterRequests + 1)) << log.Urls().join(u'\n').toStdString();
}

}  // namespace
}  // namespace tavrin::testing
