// Text no one should type, through the real input box: the longest pastes it holds, NUL and control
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

#include "support/BoxEntry.h"
#include "support/LoggedWindow.h"
#include "support/RealWindow.h"
#include "support/RequestLog.h"
#include "support/WindowWatch.h"

namespace tavrin::testing {
namespace {

enum class Request {
    Sent,  // the request carries the address as the component escapes it
};

constexpr std::int16_t kEnter = -1;
const char* const kRows[] = {"Command1", "Command2", "", "Command3", "Command4"};

QString Repeat(const QString& unit, qsizetype totalUnits) {
    QString out;
    out.reserve(totalUnits);
    while (out.size() < totalUnits) out += unit;
    out.truncate(totalUnits);
    return out;
}

// The requests seen, each cut to its first 200 characters: a 900,000-character address would
// hide every request after it.
QString Shortened(const QStringList& urls) {
    QStringList shown;
    for (const QString& url : urls)
        shown << (url.size() > 200 ? url.left(200) + QStringLiteral("...") : url);
    return shown.join(u'\n');
}

TEST(InputBoxOddText, OddTextOpensTheAddressBuiltFromWhatTheBoxHolds) {
    LoggedWindow w;
    ASSERT_TRUE(w.WaitUntilPanesAreQuiet());
    NewWindowWatch windows;

    const QString controls = QString::fromUtf16(
        u"a\0b\x01\x07\x1b\x7f"
        u"c\td\r\ne",
        13);
    const QString controlsSent = QStringLiteral("a%00b%01%07%1B%7Fc%09d%0D%0Ae");
    const QString loneSurrogates = QString::fromUtf16(u"x\xD800y\xDC00z\xDBFF", 6);
    const QString loneSurrogatesEncoded = QStringLiteral("x%EF%BF%BDy%EF%BF%BDz%EF%BF%BD");
    // As much as the box holds.
    const QString asciiFull = Repeat(QStringLiteral("word "), 100000);
    const qsizetype chineseUnits = 100000;
    const QString chineseFull = Repeat(QStringLiteral("查询词典"), chineseUnits);
    const QString longPrompt = Repeat(QStringLiteral("词abc"), 10000);
    const QString dreye = QStringLiteral("http://www.dreye.com.cn/ews/");
    const QString google =
        QStringLiteral("http://www.google.com/search?hl=zh-CN&newwindow=1&safe=strict&q=");
    struct Case {
        const char* name;
        QString text;
        Entry entry;
        std::int16_t mode;
        std::int16_t index;  // the site button clicked, or kEnter
        QString encoded;     // EncodedQuery afterwards
        QString address;     // handed to the main pane
        QString sent;        // the request that goes out
        Request request = Request::Sent;
    };
    const Case cases[] = {
        {"as much ASCII as the box holds, pasted", asciiFull, Entry::Paste, 0, kEnter, asciiFull,
         dreye + asciiFull + QStringLiteral("--01--.html"),
         dreye + QString(asciiFull).replace(u' ', QStringLiteral("%20")) +
             QStringLiteral("--01--.html")},
        // Nine bytes a character once escaped: 900,000, within the 2 MB the component loads. The
        // lookup after it must make its own request: the renderer slow with so long an address is
        // no stuck renderer.
        {"as much Chinese as the box holds, pasted", chineseFull, Entry::Paste, 3, 2,
         Repeat(QStringLiteral("%E6%9F%A5%E8%AF%A2%E8%AF%8D%E5%85%B8"), chineseUnits * 9),
         google + Repeat(QStringLiteral("%E6%9F%A5%E8%AF%A2%E8%AF%8D%E5%85%B8"), chineseUnits * 9),
         google + Repeat(QStringLiteral("%E6%9F%A5%E8%AF%A2%E8%AF%8D%E5%85%B8"), chineseUnits * 9)},
        {"prompt replaced by 10,000 characters", longPrompt, Entry::Paste, 3, 6,
         Repeat(QStringLiteral("%E8%AF%8Dabc"), 2500 * 12),
         QStringLiteral("http://www.sogou.com/web?query=") +
             Repeat(QStringLiteral("%E8%AF%8Dabc"), 2500 * 12),
         QStringLiteral("http://www.sogou.com/web?query=") +
             Repeat(QStringLiteral("%E8%AF%8Dabc"), 2500 * 12)},
        {"NUL and control characters, escaped", controls, Entry::Paste, 3, 2, controls,
         google + controls, google + controlsSent},
        {"NUL and control characters, as typed", controls, Entry::Paste, 0, 1, controls,
         QStringLiteral("http://dict.baidu.com/s?wd=") + controls,
         QStringLiteral("http://dict.baidu.com/s?wd=") + controlsSent},
        {"lone surrogates, escaped", loneSurrogates, Entry::Paste, 0, 3, loneSurrogatesEncoded,
         QStringLiteral("http://dict.youdao.com/search?q=") + loneSurrogatesEncoded,
         QStringLiteral("http://dict.youdao.com/search?q=") + loneSurrogatesEncoded},
        {"lone surrogates, as typed", loneSurrogates, Entry::Paste, 3, kEnter,
         loneSurrogatesEncoded, QStringLiteral("http://www.baidu.com/s?wd=") + loneSurrogates,
         QStringLiteral("http://www.baidu.com/s?wd=") + loneSurrogatesEncoded},
        {"emoji from a key", QStringLiteral("😀👍🏽🇨🇳"), Entry::Key, 0, 2,
         QStringLiteral("%F0%9F%98%80%F0%9F%91%8D%F0%9F%8F%BD%F0%9F%87%A8%F0%9F%87%B3"),
         QStringLiteral("http://www.google.com/dictionary?langpair=en%7Czh-CN&q="
                        "%F0%9F%98%80%F0%9F%91%8D%F0%9F%8F%BD%F0%9F%87%A8%F0%9F%87%B3"),
         QStringLiteral("http://www.google.com/dictionary?langpair=en%7Czh-CN&q="
                        "%F0%9F%98%80%F0%9F%91%8D%F0%9F%8F%BD%F0%9F%87%A8%F0%9F%87%B3")},
        {"emoji from an input method, as typed", QStringLiteral("词😀典"), Entry::Commit, 4, 1,
         QStringLiteral("%E8%AF%8D%F0%9F%98%80%E5%85%B8"),
         QStringLiteral("http://wenku.baidu.com/search?word=词😀典"),
         QStringLiteral("http://wenku.baidu.com/search?word=%E8%AF%8D%F0%9F%98%80%E5%85%B8")},
        {"Arabic from an input method", QStringLiteral("مرحبابالعالم"), Entry::Commit, 4, 2,
         QStringLiteral("%D9%85%D8%B1%D8%AD%D8%A8%D8%A7%D8%A8%D8%A7%D9%84%D8%B9%D8%A7%D9%84%D9%85"),
         QStringLiteral("http://www.docin.com/app/docsearch?fn=&searchType_banner=p&dky="
                        "%D9%85%D8%B1%D8%AD%D8%A8%D8%A7%D8%A8%D8%A7%D9%84%D8%B9%D8%A7%D9%84%D9%85"),
         QStringLiteral(
             "http://www.docin.com/app/docsearch?fn=&searchType_banner=p&dky="
             "%D9%85%D8%B1%D8%AD%D8%A8%D8%A7%D8%A8%D8%A7%D9%84%D8%B9%D8%A7%D9%84%D9%85")},
        {"Arabic, as typed", QStringLiteral("مرحبا"), Entry::Key, 4, kEnter,
         QStringLiteral("%D9%85%D8%B1%D8%AD%D8%A8%D8%A7"),
         QStringLiteral("http://wenku.baidu.com/search?word=مرحبا"),
         QStringLiteral("http://wenku.baidu.com/search?word=%D9%85%D8%B1%D8%AD%D8%A8%D8%A7")},
        {"Hebrew and English", QStringLiteral("שלוםworld"), Entry::Key, 3, 3,
         QStringLiteral("%D7%A9%D7%9C%D7%95%D7%9Dworld"),
         QStringLiteral("http://cn.bing.com/search?q=%D7%A9%D7%9C%D7%95%D7%9Dworld"),
         QStringLiteral("http://cn.bing.com/search?q=%D7%A9%D7%9C%D7%95%D7%9Dworld")},
        // The component rewrites a host name in another script to its ASCII form.
        {"right-to-left address", QStringLiteral("http://שלום.example/מילון"), Entry::Key, 2,
         kEnter,
         QStringLiteral("http://%D7%A9%D7%9C%D7%95%D7%9D.example/%D7%9E%D7%99%D7%9C%D7%95%D7%9F"),
         QStringLiteral("http://שלום.example/מילון"),
         QStringLiteral("http://xn--9dbne9b.example/%D7%9E%D7%99%D7%9C%D7%95%D7%9F")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);

        w.form1.Combo1.SetListIndex(c.mode);           // writes the mode's prompt
        QTest::mouseClick(w.text1(), Qt::LeftButton);  // and selects it
        ASSERT_EQ(w.text1()->selectedText(), w.text1()->text());
        Enter(w.text1(), c.entry, c.text);
        EXPECT_TRUE(w.text1()->text() == c.text) << "the box holds what came, the prompt is gone";
        SaveScreenshot(w.window(), QStringLiteral("odd-input-%1").arg(&c - cases));

        w.log.Clear();
        if (c.index == kEnter) {
            QTest::keyClick(w.text1(), Qt::Key_Return);
        } else {
            QTest::mouseClick(w.button(kRows[c.mode], c.index), Qt::LeftButton);
        }
        // (Too long to print.)
        EXPECT_TRUE(w.form1.EncodedQuery == c.encoded.toStdString());
        EXPECT_TRUE(w.form1.WebBrowser1.LocationURL() == c.address.toStdU16String());
        // A focused line edit holding a million characters takes most of a second to redraw its
        // blinking caret, and the panes share its thread (measured in bench/storm_bench): the
        // request is awaited with the focus elsewhere.
        w.combo1()->setFocus();

        switch (c.request) {
            case Request::Sent:
                EXPECT_TRUE(w.log.WaitForRequest(c.sent)) << Shortened(w.log.Urls()).toStdString();
                break;
        }
        EXPECT_TRUE(w.window()->isVisible());
    }
    EXPECT_EQ(windows.Appeared(), 0) << windows.Described().join(u',').toStdString();
}

}  // namespace
}  // namespace tavrin::testing
