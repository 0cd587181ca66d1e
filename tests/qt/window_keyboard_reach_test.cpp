// The real window from the keyboard alone: Tab reaches every control on the screen, in tab
// index order, and passes by what no one can see (the counter and chat panes, the rows of other
// modes); the control with the focus wears a frame that stands out from its face.
#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <cmath>

#include "support/RealWindow.h"

namespace tavrin::testing {
namespace {

// The focus moves on a Tab press; inside the main pane the page may take a few presses (its own
// stops, if it has any) before the focus leaves it.
QString TabOnward(RealWindow& w) {
    const QString from = w.FocusedControl();
    for (int press = 0; press < 10; ++press) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (Eventually([&] { return w.FocusedControl() != from; }, 1000)) break;
    }
    return w.FocusedControl();
}

TEST(RealWindowKeyboard, TabGoesFromTheBoxThroughEveryShownControlAndBack) {
    RealWindow w;
    for (const char* pane : {"WebBrowser1", "WebBrowser2"})
        ASSERT_TRUE(Eventually(
            [&] { return w.widget(QString::fromLatin1(pane))->focusProxy() != nullptr; }));
    ASSERT_EQ(w.FocusedControl(), QStringLiteral("Text1"));
    // Since start-up (as after typing) the main pane hands the focus back to the box the first
    // time it gets it; that hand-back done, Tab walks on.
    w.form1.RefocusPending = 0;

    // Word lookup: its row, the main pane, the contact button, the mode list; not the chat pane
    // (tab index 15), the arrow and the other rows (hidden), nor the counter pane (51).
    const QString expected = QStringLiteral(
        "Text1 Command1(1) Command1(2) Command1(3) Command1(4) Command1(5) Command1(6) Command1(7) "
        "Command1(8) "
        "Command1(9) Command1(10) Command1(11) Command1(12) WebBrowser1 Command1(0) Combo1 Text1");
    QStringList visited{w.FocusedControl()};
    while (visited.size() < 20 &&
           (visited.size() == 1 || visited.last() != QStringLiteral("Text1")))
        visited << TabOnward(w);
    EXPECT_EQ(visited.join(u' ').toStdString(), expected.toStdString());
}

// WCAG's relative luminance and contrast ratio.
double Luminance(const QColor& c) {
    const auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}
double Contrast(const QColor& a, const QColor& b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

struct Focusable {
    const char* label;
    std::int16_t mode;  // the mode that shows it
    const char* face;   // what the middle of its left edge shows without the focus
};
// Every button face, the input box and the mode list.
const Focusable kFocusables[] = {
    {"Command1(1)", 0, "#80FF80"},  {"Command1(2)", 0, "#FFFF80"}, {"Command1(0)", 0, "#00FF00"},
    {"Command2(1)", 1, "#FFC0C0"},  {"Command2(2)", 1, "#C0FFFF"}, {"Command3(1)", 3, "#FFC0FF"},
    {"Command4(11)", 4, "#FFFFC0"}, {"Text1", 0, nullptr},         {"Combo1", 0, nullptr},
};

TEST(RealWindowKeyboard, TheFocusedControlWearsABlackFrameAtLeast3To1AgainstItsFace) {
    RealWindow w;
    for (const Focusable& f : kFocusables) {
        SCOPED_TRACE(f.label);
        w.form1.Combo1.SetListIndex(f.mode);
        QWidget* control = w.widget(QString::fromLatin1(f.label));
        ASSERT_TRUE(control->isVisible());
        // Two pixels in from the left edge, half-way down: the frame's place.
        const auto edge = [&] {
            const QImage image = control->grab().toImage();
            return image.pixelColor(1, image.height() / 2);
        };
        const QColor inside = control->grab().toImage().pixelColor(control->width() / 2, 2);
        w.text1()->setFocus(Qt::OtherFocusReason);
        if (control != w.text1()) {
            ASSERT_TRUE(Eventually([&] { return !control->hasFocus(); }));
            EXPECT_NE(edge(), QColor(Qt::black));
        }
        control->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(Eventually([&] { return control->hasFocus(); }));
        EXPECT_TRUE(Eventually([&] { return edge() == QColor(Qt::black); }))
            << edge().name().toStdString();
        if (f.face) {
            EXPECT_EQ(inside.name(QColor::HexRgb).toUpper().toStdString(), f.face);
            EXPECT_GE(Contrast(edge(), QColor(QString::fromLatin1(f.face))), 3.0);
        }
        // Also against the grey of the window around it.
        EXPECT_GE(Contrast(edge(), QColor(0x80, 0x80, 0x80)), 3.0);
    }
    SaveScreenshot(w.window(), QStringLiteral("window-focus-frame"));
}

}  // namespace
}  // namespace tavrin::testing
