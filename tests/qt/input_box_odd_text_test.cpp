// Text no one should type, through the real input box: very long pastes, NUL and control
// characters, lone surrogates, emoji, right-to-left scripts, a prompt replaced by a long text.
// Whatever the box ends up holding, the pane is asked for the address built from that text, the
// request that goes out carries it, the window carries on, and nothing opens a dialog.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cstdio>

#include "query/SiteCatalogue.h"
#include "query/UTF8EncodeURI.h"
#include "support/WindowWatch.h"
#include "support/RealWindow.h"
#include "support/RequestLog.h"

namespace tavrin::testing {
namespace {

enum class Entry {
    Paste,   // the clipboard, Ctrl+V
    Key,     // one key event with the whole text, as a layout or compose sequence sends it
    Commit,  // an input method's committed string
};

enum class Request {
    Built,    // the address with the text escaped as a browser escapes it
    Given,    // a literal, where the component rewrites more (a host name in another script)
    Refused,  // none: the component refuses addresses beyond its length limit
};

constexpr std::int16_t kEnter = -1;
const char* const kRows[] = {"Command1", "Command2", "", "Command3", "Command4"};

void Enter(QLineEdit* box, Entry entry, const QString& text) {
    switch (entry) {
        case Entry::Paste:
            QApplication::clipboard()->setText(text);
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            return;
        case Entry::Key: {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
            QApplication::sendEvent(box, &press);
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, text);
            QApplication::sendEvent(box, &release);
            return;
        }
        case Entry::Commit: {
            QInputMethodEvent commit;
            commit.setCommitString(text);
            QApplication::sendEvent(box, &commit);
            return;
        }
    }
}

// The address of (mode, index) for the text; Enter's default site of the mode.
std::u16string Address(std::int16_t mode, std::int16_t index, const std::u16string& text) {
    if (index == kEnter) {
        if (mode == 2) return text;  // the typed address, as typed
        index = mode == 0 ? 5 : 1;
    }
    return query::SiteAddress(mode, index, text, query::UTF8EncodeURI(text)).address;
}

// What a browser sends for text in a query: UTF-8 escaped (a lone surrogate as U+FFFD, as
// UTF8EncodeURI has it), and the space and the control characters escaped too.
std::u16string EscapedAsSent(const std::u16string& text) {
    std::u16string out;
    for (char c : query::UTF8EncodeURI(text)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7F) {
            char escape[4];
            std::snprintf(escape, sizeof escape, "%%%02X", byte);
            out.append(escape, escape + 3);
        } else {
            out += static_cast<char16_t>(byte);
        }
    }
    return out;
}

QString Repeat(const QString& unit, qsizetype totalUnits) {
    QString out;
    out.reserve(totalUnits);
    while (out.size() < totalUnits) out += unit;
    out.truncate(totalUnits);
    return out;
}

TEST(InputBoxOddText, OddTextOpensTheAddressBuiltFromWhatTheBoxHolds) {
    RealWindow w(false);
    RequestLog log(w.toolkit.profile());
    w.Start();
    ASSERT_TRUE(w.WaitUntilPanesAreQuiet());
    NewWindowWatch windows;

    const QString controls = QString::fromUtf16(u"a\0b\x01\x07\x1b\x7f" u"c\td\r\ne", 13);
    const QString loneSurrogates = QString::fromUtf16(u"x\xD800y\xDC00z\xDBFF", 6);
    struct Case {
        const char* name;
        QString text;
        Entry entry;
        std::int16_t mode;
        std::int16_t index;  // the site button clicked, or kEnter
        Request request = Request::Built;
        QString given = {};
    };
    const Case cases[] = {
        {"1 MB of ASCII pasted", Repeat(QStringLiteral("word "), 1 << 20), Entry::Paste, 0, kEnter},
        // Nine bytes a character once escaped: beyond the 2 MB the component loads.
        {"1 MB of Chinese pasted", Repeat(QStringLiteral("查询词典"), (1 << 20) / 3), Entry::Paste, 3, 2,
         Request::Refused},
        {"prompt replaced by 10,000 characters", Repeat(QStringLiteral("词abc"), 10000), Entry::Paste, 3, 6},
        {"NUL and control characters, escaped", controls, Entry::Paste, 3, 2},
        {"NUL and control characters, as typed", controls, Entry::Paste, 0, 1},
        {"lone surrogates, escaped", loneSurrogates, Entry::Paste, 0, 3},
        {"lone surrogates, as typed", loneSurrogates, Entry::Paste, 3, kEnter},
        {"emoji from a key", QStringLiteral("😀👍🏽🇨🇳"), Entry::Key, 0, 2},
        {"emoji from an input method, as typed", QStringLiteral("词😀典"), Entry::Commit, 4, 1},
        {"Arabic from an input method", QStringLiteral("مرحبابالعالم"), Entry::Commit, 4, 2},
        {"Arabic, as typed", QStringLiteral("مرحبا"), Entry::Key, 4, kEnter},
        {"Hebrew and English", QStringLiteral("שלוםworld"), Entry::Key, 3, 3},
        {"right-to-left address", QStringLiteral("http://שלום.example/מילון"), Entry::Key, 2, kEnter,
         Request::Given, QStringLiteral("http://xn--9dbne9b.example/%D7%9E%D7%99%D7%9C%D7%95%D7%9F")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);

        w.form1.Combo1.SetListIndex(c.mode);           // writes the mode's prompt
        QTest::mouseClick(w.text1(), Qt::LeftButton);  // and selects it
        ASSERT_EQ(w.text1()->selectedText(), w.text1()->text());
        Enter(w.text1(), c.entry, c.text);
        const std::u16string text = w.text1()->text().toStdU16String();
        EXPECT_EQ(text, c.text.toStdU16String()) << "the box holds what came, the prompt is gone";
        SaveScreenshot(w.window(), QStringLiteral("odd-input-%1").arg(&c - cases));

        log.Clear();
        if (c.index == kEnter) {
            QTest::keyClick(w.text1(), Qt::Key_Return);
        } else {
            QTest::mouseClick(w.button(kRows[c.mode], c.index), Qt::LeftButton);
        }
        const std::u16string address = Address(c.mode, c.index, text);
        EXPECT_EQ(w.form1.EncodedQuery, query::UTF8EncodeURI(text));
        EXPECT_TRUE(w.form1.WebBrowser1.LocationURL() == address);  // (too long to print)
        // A focused line edit holding a million characters takes most of a second to redraw its
        // blinking caret, and the panes share its thread (measured in bench/storm_bench): the
        // request is awaited with the focus elsewhere.
        w.combo1()->setFocus();

        switch (c.request) {
            case Request::Built: {
                const QString sent = Q(Address(c.mode, c.index, EscapedAsSent(text)));
                EXPECT_TRUE(log.WaitForRequest(sent)) << log.Urls().join(u'\n').left(2000).toStdString();
                break;
            }
            case Request::Given:
                EXPECT_TRUE(log.WaitForRequest(c.given)) << log.Urls().join(u'\n').left(2000).toStdString();
                break;
            case Request::Refused:
                QTest::qWait(1000);
                EXPECT_FALSE(log.Urls().join(u'\n').contains(QStringLiteral("www.google.com")));
                break;
        }
        EXPECT_TRUE(w.window()->isVisible());
    }
    EXPECT_EQ(windows.Appeared(), 0) << windows.Described().join(u',').toStdString();
}

}  // namespace
}  // namespace tavrin::testing
