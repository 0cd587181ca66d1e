// The query session of shared_scenarios/QueryScenario.h on the real window: keys and typing
// through QTest to the focused widget, the mode picked from the open list, and the main pane's
// requests as the browser profile sees them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QUrl>
#include <map>

#include "shared_scenarios/QueryScenario.h"
#include "support/LoggedWindow.h"
#include "support/RealWindow.h"
#include "support/RequestLog.h"

namespace tavrin::testing {
namespace {

struct KeyStroke {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

const std::map<UserKey, KeyStroke> kKeys = {
    {UserKey::F3, {Qt::Key_F3, Qt::NoModifier}},
    {UserKey::Enter, {Qt::Key_Return, Qt::NoModifier}},
    {UserKey::SelectAll, {Qt::Key_A, Qt::ControlModifier}},
    {UserKey::Delete, {Qt::Key_Delete, Qt::NoModifier}},
};

class RealWindowDriver final : public ScenarioDriver {
public:
    RealWindowDriver(RealWindow& w, RequestLog& log) : w_(w), log_(log) {}

    void Type(std::u16string_view text) override {
        log_.Clear();
        testing::Type(QApplication::focusWidget(), Q(text));
    }
    void Press(UserKey key) override {
        log_.Clear();
        const KeyStroke& k = kKeys.at(key);
        QTest::keyClick(QApplication::focusWidget(), k.key, k.modifiers);
    }
    void ClickInputBox() override {
        log_.Clear();
        QTest::mouseClick(w_.text1(), Qt::LeftButton);
    }
    void PickMode(std::int16_t index) override {
        log_.Clear();
        EXPECT_TRUE(PickFromList(w_.combo1(), index));
    }

    std::u16string InputText() override { return w_.text1()->text().toStdU16String(); }
    std::u16string SelectedText() override { return w_.text1()->selectedText().toStdU16String(); }
    std::string FocusedControl() override { return w_.FocusedControl().toStdString(); }
    // The component completes and escapes the address (a space goes out as %20) before it asks.
    bool MainPaneAskedFor(std::u16string_view address) override {
        const QString sent = QUrl::fromUserInput(Q(address)).toString(QUrl::FullyEncoded);
        return w_.form1.WebBrowser1.LocationURL() == address && log_.WaitForRequest(sent);
    }

private:
    RealWindow& w_;
    RequestLog& log_;
};

TEST(QueryScenario, LookUpEmptyAndSearchOnTheRealWindow) {
    LoggedWindow w;
    RealWindowDriver driver(w, w.log);
    RunQueryScenario(driver);
}

}  // namespace
}  // namespace tavrin::testing
