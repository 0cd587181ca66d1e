// The real window after start-up on a display without a window manager: title, size, colours,
// every control as designed, focus and tab order.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWebEngineView>
#include <algorithm>
#include <cmath>

#include "platform/qt/Twips.h"
#include "support/RealWindow.h"

namespace tavrin::testing {
namespace {

using platform::qt::ToPixels;

// Twips to pixels at 96 dots per inch, rounded, as the designed values below are written.
int Px(int twips) { return static_cast<int>(std::lround(twips / 15.0)); }

QColor ColorAt(QWidget* w, QPoint p) { return w->grab().toImage().pixelColor(p); }

// The site buttons as designed: caption, face colour, Left and Width in twips. Every one is 300
// high in 宋体 9 pt; start-up puts all four rows on the dictionary row's line (Top 430).
struct SiteButton {
    const char* label;
    const char16_t* caption;
    const char* background;
    int left, width;
};
const SiteButton kSiteButtons[] = {
    {"Command1(1)", u"百度 F1", "#80FF80", 0, 800},
    {"Command1(2)", u"谷歌 F2", "#FFFF80", 960, 800},
    {"Command1(3)", u"有道 F3", "#80FF80", 1920, 800},
    {"Command1(4)", u"金山 F4", "#FFFF80", 2880, 800},
    {"Command1(5)", u"译典通F5", "#80FF80", 3840, 915},
    {"Command1(6)", u"海词 F6", "#FFFF80", 4920, 800},
    {"Command1(7)", u"沪江 F7", "#80FF80", 5880, 800},
    {"Command1(8)", u"金桥 F8", "#FFFF80", 6840, 800},
    {"Command1(9)", u"词博 F9", "#80FF80", 7800, 800},
    {"Command1(10)", u"剑桥F10", "#FFFF80", 8760, 800},
    {"Command1(11)", u"句库F11", "#80FF80", 9720, 800},
    {"Command1(12)", u"CNKI*F12", "#FFFF80", 10680, 915},
    {"Command2(1)", u"爱词霸 F1", "#FFC0C0", 0, 1035},
    {"Command2(2)", u"有道 F2", "#C0FFFF", 1200, 795},
    {"Command2(3)", u"海词 F3", "#FFC0C0", 2160, 800},
    {"Command2(4)", u"雅虎 F4", "#C0FFFF", 3120, 795},
    {"Command2(5)", u"谷歌 F5", "#FFC0C0", 4080, 795},
    {"Command2(6)", u"必应 F6", "#C0FFFF", 5040, 800},
    {"Command2(7)", u"金桥 F7", "#FFC0C0", 6000, 800},
    {"Command2(8)", u"联通华建 F8", "#C0FFFF", 6960, 1155},
    {"Command2(9)", u"大耳朵 F9", "#FFC0C0", 8280, 1035},
    {"Command3(1)", u"百度 F1", "#FFC0FF", 0, 900},
    {"Command3(2)", u"谷歌 F2", "#80FF80", 840, 900},
    {"Command3(3)", u"必应 F3", "#FFC0FF", 1680, 900},
    {"Command3(4)", u"雅虎 F4", "#80FF80", 2520, 900},
    {"Command3(5)", u"搜搜 F5", "#FFC0FF", 3360, 900},
    {"Command3(6)", u"搜狗 F6", "#80FF80", 4200, 900},
    {"Command3(7)", u"Ask F7", "#FFC0C0", 5040, 900},
    {"Command3(8)", u"有道 F8", "#80FF80", 5880, 900},
    {"Command3(9)", u"新浪 F9", "#FFC0FF", 6720, 900},
    {"Command3(10)", u"中搜F10", "#80FF80", 7560, 900},
    {"Command3(11)", u"易搜F11", "#FFC0FF", 8400, 900},
    {"Command3(12)", u"奇虎F12", "#80FF80", 9240, 900},
    {"Command3(13)", u"狗狗", "#FFC0FF", 10080, 900},
    {"Command4(1)", u"文库 F1", "#FFC0FF", 0, 900},
    {"Command4(2)", u"豆丁 F2", "#80FF80", 840, 900},
    {"Command4(3)", u"CSDN F3", "#FFC0FF", 1680, 900},
    {"Command4(4)", u"知网 F4", "#80FF80", 2520, 900},
    {"Command4(5)", u"谷歌 F5", "#FFC0FF", 3360, 900},
    {"Command4(6)", u"万方 F6", "#80FF80", 4200, 900},
    {"Command4(7)", u"维普 F7", "#FFC0FF", 5040, 900},
    {"Command4(8)", u"超星 F8", "#80FF80", 5880, 900},
    {"Command4(9)", u"爱迪科森 F9", "#FFC0FF", 6720, 1140},
    {"Command4(10)", u"国家科技图书文献中心 F10", "#80FF80", 7800, 2340},
    {"Command4(11)", u"齐大图书馆 F11", "#FFFFC0", 10080, 1500},
};

// The controls that keep their designed place at start-up (twips), with their fonts.
struct FixedControl {
    const char* label;
    int left, top, width, height;
    const char16_t* font;  // nullptr: a browser pane
    bool bold;
    bool shown;
};
const FixedControl kFixedControls[] = {
    {"Text1", 0, 0, 7485, 360, u"宋体", false, true},
    {"Combo1", 8040, 0, 3735, 360, u"宋体", false, true},
    {"Command0", 7560, 0, 375, 375, u"华文楷体", true, false},
    {"WebBrowser4", 5880, 5160, 30, 30, nullptr, false, true},
};

TEST(RealWindowStartUp, OpensCentredWithTheDesignedTitleSizeAndGreyBackground) {
    RealWindow w(false);
    // The client area as designed, before the first layout pass.
    EXPECT_EQ(w.window()->size(), QSize(794, 539));
    w.Start();
    QWidget* window = w.window();

    EXPECT_TRUE(window->windowTitle().contains(QStringLiteral("Tavrin  V1.2.52")))
        << window->windowTitle().toStdString();
    EXPECT_EQ(w.form1.Me.Caption(), window->windowTitle().toStdU16String());
    // Width is the outer width: without a frame the minimum of 12030 twips widens the client.
    const int frame = window->frameGeometry().width() - window->width();
    EXPECT_EQ(window->width(), std::max(794, ToPixels(12030) - frame));
    EXPECT_EQ(window->height(), 539);
    // The icon comes a moment after the window; without it in the theme, the built-in
    // renderings of the drawing, every size.
    EXPECT_TRUE(Eventually([&] { return !window->windowIcon().isNull(); }));
    QList<QSize> sizes = window->windowIcon().availableSizes();
    std::sort(sizes.begin(), sizes.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
    EXPECT_EQ(
        sizes,
        (QList<QSize>{{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}, {128, 128}, {256, 256}}));
    for (const QSize size : sizes) EXPECT_EQ(window->windowIcon().pixmap(size).size(), size);

    const QPoint centre = window->screen()->availableGeometry().center();
    EXPECT_LE((window->frameGeometry().center() - centre).manhattanLength(), 2);

    // Grey in the gaps: between the input box and the mode list, and below the main pane.
    EXPECT_EQ(ColorAt(window, QPoint(518, 12)), QColor(0x80, 0x80, 0x80));
    EXPECT_EQ(ColorAt(window, QPoint(400, window->height() - 3)), QColor(0x80, 0x80, 0x80));
    SaveScreenshot(window, QStringLiteral("window-startup"));
}

TEST(RealWindowStartUp, ShowsEveryControlWithItsCaptionColourFontPlaceAndVisibility) {
    RealWindow w;
    for (const SiteButton& c : kSiteButtons) {
        SCOPED_TRACE(c.label);
        auto* button = qobject_cast<QPushButton*>(w.widget(QString::fromLatin1(c.label)));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), Q(c.caption));
        EXPECT_EQ(button->geometry(), QRect(Px(c.left), Px(430), Px(c.width), Px(300)));
        EXPECT_EQ(button->font().families().value(0), QStringLiteral("宋体"));
        EXPECT_FALSE(button->font().bold());
        EXPECT_EQ(ColorAt(button, QPoint(button->width() / 2, 2)).name(QColor::HexRgb).toUpper(),
                  QString::fromLatin1(c.background));
        EXPECT_EQ(button->isVisible(),
                  QString::fromLatin1(c.label).startsWith(QStringLiteral("Command1")));
    }
    for (const FixedControl& c : kFixedControls) {
        SCOPED_TRACE(c.label);
        QWidget* widget = w.widget(QString::fromLatin1(c.label));
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->geometry(), QRect(Px(c.left), Px(c.top), Px(c.width), Px(c.height)));
        EXPECT_EQ(widget->isVisible(), c.shown);
        if (c.font) {
            EXPECT_EQ(widget->font().families().value(0), Q(c.font));
            EXPECT_EQ(widget->font().bold(), c.bold);
        }
    }
    auto* arrow = qobject_cast<QPushButton*>(w.widget(QStringLiteral("Command0")));
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->text(), QStringLiteral("→"));
    QPushButton* contact = w.button("Command1", 0);
    EXPECT_EQ(contact->text(), QStringLiteral("与我联系"));
    EXPECT_EQ(contact->size(), QSize(Px(1215), Px(375)));
    EXPECT_EQ(contact->font().families().value(0), QStringLiteral("宋体"));
    EXPECT_TRUE(contact->isVisible());
    // Panes and the controls bound to the window's size: each widget where the window's state has
    // it.
    for (const char* pane : {"WebBrowser1", "WebBrowser2"})
        EXPECT_EQ(w.widget(QString::fromLatin1(pane))->geometry(),
                  ToPixels(w.form1.Me.browser(pane).Rect()))
            << pane;
    EXPECT_EQ(w.widget(QStringLiteral("WebBrowser1"))->pos(), QPoint(0, Px(795)));

    // The counter pane lies on the contact button, both at the main pane's lower right corner.
    QWidget* counter = w.widget(QStringLiteral("WebBrowser2"));
    QWidget* main = w.widget(QStringLiteral("WebBrowser1"));
    EXPECT_EQ(counter->geometry(), contact->geometry());
    EXPECT_TRUE(main->geometry().contains(contact->geometry()));
    EXPECT_EQ(contact->geometry().bottomRight(), main->geometry().bottomRight());
    // The contact button is drawn over the counter pane, both over the main pane.
    const QObjectList stack = w.window()->children();
    EXPECT_LT(stack.indexOf(main), stack.indexOf(counter));
    EXPECT_LT(stack.indexOf(counter), stack.indexOf(contact));
    EXPECT_EQ(ColorAt(w.window(), contact->geometry().topLeft() + QPoint(4, 4)),
              QColor(0x00, 0xFF, 0x00));

    EXPECT_EQ(w.combo1()->currentText(), QStringLiteral("单词查询"));
    EXPECT_EQ(w.combo1()->count(), 5);
    EXPECT_EQ(w.text1()->text(), QStringLiteral("请输入您要查询的内容，默认使用 ‘译典通’"));
    EXPECT_EQ(w.text1()->selectedText(), w.text1()->text());
    EXPECT_EQ(w.FocusedControl(), QStringLiteral("Text1"));
    EXPECT_TRUE(w.window()->isActiveWindow());

    // The input box: an arrow pointer, and no length limit.
    EXPECT_EQ(w.text1()->cursor().shape(), Qt::ArrowCursor);
    const std::u16string longText(40000, u'a');
    w.form1.Text1.SetText(longText);
    EXPECT_EQ(w.form1.Text1.Text().size(), longText.size());
}

TEST(RealWindowStartUp, ChainsTheFocusInTabIndexOrder) {
    RealWindow w;
    // Laid again once the panes have the widgets that draw their pages.
    for (const char* pane : {"WebBrowser1", "WebBrowser2"})
        ASSERT_TRUE(Eventually(
            [&] { return w.widget(QString::fromLatin1(pane))->focusProxy() != nullptr; }));
    // By tab index, 0 to 51 (where two rows' buttons are out of their element order).
    const QStringList expected = QStringLiteral(
                                     "Text1 Command1(1) Command1(2) Command1(3) Command1(4) "
                                     "Command1(5) Command1(6) Command1(7) "
                                     "Command1(8) Command1(9) Command1(10) Command1(11) "
                                     "Command1(12) WebBrowser1 Command1(0) WebBrowser4 "
                                     "Combo1 Command0 Command2(1) Command2(2) Command2(3) "
                                     "Command2(4) Command2(5) Command2(6) Command2(7) "
                                     "Command2(8) Command2(9) Command3(13) Command3(1) Command3(2) "
                                     "Command3(4) Command3(5) Command3(3) "
                                     "Command3(8) Command3(6) Command3(7) Command3(10) Command3(9) "
                                     "Command3(12) Command3(11) Command4(1) "
                                     "Command4(2) Command4(4) Command4(5) Command4(6) Command4(7) "
                                     "Command4(8) Command4(3) Command4(10) "
                                     "Command4(11) Command4(9) WebBrowser2")
                                     .split(u' ');
    ASSERT_EQ(expected.size(), 52);

    // The focus chain from the input box, each control at its first appearance (a compound
    // widget such as a browser pane brings children of its own into the chain).
    const auto chain = [&] {
        QStringList out;
        QWidget* start = w.text1();
        QWidget* at = start;
        do {
            for (QWidget* p = at; p != nullptr && p != w.window(); p = p->parentWidget()) {
                if (p->parentWidget() == w.window() && expected.contains(p->objectName()) &&
                    !out.contains(p->objectName()))
                    out << p->objectName();
            }
            at = at->nextInFocusChain();
        } while (at != start && out.size() < expected.size());
        return out;
    };
    // The chain is laid again once the panes have their page widgets: waited for.
    Eventually([&] { return chain() == expected; }, 3000);
    EXPECT_EQ(chain().join(u' ').toStdString(), expected.join(u' ').toStdString());
}

}  // namespace
}  // namespace tavrin::testing
