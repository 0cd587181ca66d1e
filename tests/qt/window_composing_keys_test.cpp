// Function keys and Enter while an input method is still composing (a pinyin syllable shown but
// not committed) belong to the input method: no lookup with the text committed so far, no
// bookkeeping that would disturb the composition. Once the text is committed they look it up.
#include <gtest/gtest.h>

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>

#include "support/RealWindow.h"
#include "support/RequestLog.h"

namespace tavrin::testing {
namespace {

void Compose(QLineEdit* box, const QString& preedit) {
    QInputMethodEvent composing(preedit, {});
    QApplication::sendEvent(box, &composing);
}

void Commit(QLineEdit* box, const QString& text) {
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(box, &commit);
}

TEST(ComposingInTheBox, FunctionKeysAndEnterWaitForTheCommittedText) {
    RealWindow w;
    RequestLog log(w.toolkit.profile());
    ASSERT_TRUE(w.WaitUntilPanesAreQuiet());
    // Word lookup; F5 and Enter both open 译典通 with the box's text.
    w.form1.Text1.SetText(u"");
    w.form1.Text1.SetFocus();
    const std::u16string before = w.form1.WebBrowser1.LocationURL();
    EventRecord record(w.form1);

    Compose(w.text1(), QStringLiteral("zhong"));
    for (Qt::Key key : {Qt::Key_F5, Qt::Key_F1, Qt::Key_F12, Qt::Key_Return, Qt::Key_Enter}) {
        QTest::keyClick(w.text1(), key);
        EXPECT_EQ(w.form1.WebBrowser1.LocationURL(), before) << key;
    }
    EXPECT_EQ(record.Events(), std::vector<std::string>());
    EXPECT_EQ(w.text1()->text(), QString());
    EXPECT_TRUE(w.WaitUntilPanesAreQuiet());
    EXPECT_FALSE(log.Urls().join(u'\n').contains(QStringLiteral("dreye")))
        << log.Urls().join(u'\n').toStdString();

    // Committed, the syllable is the query.
    Commit(w.text1(), QStringLiteral("中"));
    ASSERT_EQ(w.text1()->text(), QStringLiteral("中"));
    QTest::keyClick(w.text1(), Qt::Key_F5);
    EXPECT_EQ(w.form1.WebBrowser1.LocationURL(),
              u"http://www.dreye.com.cn/ews/%E4%B8%AD--01--.html");
    EXPECT_TRUE(
        log.WaitForRequest(QStringLiteral("http://www.dreye.com.cn/ews/%E4%B8%AD--01--.html")));

    // A composition given up (the input method clears its preedit) lets the keys work again.
    Compose(w.text1(), QStringLiteral("wen"));
    Compose(w.text1(), QString());
    w.form1.Combo1.SetListIndex(3);  // search engines: Enter opens 百度 with the raw text
    w.form1.Text1.SetText(u"字");
    QTest::keyClick(w.text1(), Qt::Key_Return);
    EXPECT_EQ(w.form1.WebBrowser1.LocationURL(), u"http://www.baidu.com/s?wd=字");
}

}  // namespace
}  // namespace tavrin::testing
