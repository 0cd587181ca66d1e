// The real window after start-up on a display without a window manager: title, size, colours,
// every control as designed, focus and tab order.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWebEngineView>
#include <algorithm>

#include "Form1/Form1Design.h"
#include "platform/qt/Twips.h"
#include "support/RealWindow.h"

namespace tavrin::testing {
namespace {

using platform::ControlDesign;
using platform::ControlKind;
using platform::qt::ToPixels;

QString LabelOf(const ControlDesign& c) {
    const QString name = QString::fromStdString(c.name);
    return c.index == platform::kNotAnArray ? name : QStringLiteral("%1(%2)").arg(name).arg(c.index);
}

platform::Control& ControlOf(Form1& form1, const ControlDesign& c) {
    platform::Form& me = form1.Me;
    switch (c.kind) {
        case ControlKind::TextBox: return me.textBox(c.name);
        case ControlKind::ComboBox: return me.comboBox(c.name);
        case ControlKind::WebBrowser: return me.browser(c.name);
        case ControlKind::CommandButton:
            return c.index == platform::kNotAnArray ? static_cast<platform::Control&>(me.button(c.name))
                                                    : me.buttons(c.name)(c.index);
    }
    return me.textBox(c.name);
}

QColor ColorAt(QWidget* w, QPoint p) { return w->grab().toImage().pixelColor(p); }

TEST(RealWindowStartUp, OpensCentredWithTheDesignedTitleSizeAndGreyBackground) {
    RealWindow w(false);
    // The client area as designed, before the first layout pass.
    EXPECT_EQ(w.window()->size(), QSize(794, 539));
    w.Start();
    QWidget* window = w.window();

    EXPECT_TRUE(window->windowTitle().contains(QStringLiteral("Tavrin  V1.2.52"))) << window->windowTitle().toStdString();
    EXPECT_EQ(w.form1.Me.Caption(), window->windowTitle().toStdU16String());
    // Width is the outer width: without a frame the minimum of 12030 twips widens the client.
    const int frame = window->frameGeometry().width() - window->width();
    EXPECT_EQ(window->width(), std::max(794, ToPixels(12030) - frame));
    EXPECT_EQ(window->height(), 539);
    EXPECT_FALSE(window->windowIcon().isNull());
    EXPECT_TRUE(QFile::exists(QStringLiteral(":/tavrin/tavrin.png")));

    const QPoint centre = window->screen()->availableGeometry().center();
    EXPECT_LE((window->frameGeometry().center() - centre).manhattanLength(), 2);

    // Grey in the gaps: between the input box and the mode list, and below the main pane.
    EXPECT_EQ(ColorAt(window, QPoint(518, 12)), QColor(0x80, 0x80, 0x80));
    EXPECT_EQ(ColorAt(window, QPoint(400, window->height() - 3)), QColor(0x80, 0x80, 0x80));
    SaveScreenshot(window, QStringLiteral("window-startup"));
}

TEST(RealWindowStartUp, ShowsEveryControlWithItsCaptionColourFontPlaceAndVisibility) {
    RealWindow w;
    for (const ControlDesign& c : form1::Form1Design().controls) {
        const QString label = LabelOf(c);
        SCOPED_TRACE(label.toStdString());
        QWidget* widget = w.widget(label);
        ASSERT_NE(widget, nullptr);
        const platform::Control& control = ControlOf(w.form1, c);
        EXPECT_EQ(widget->geometry(), ToPixels(control.Rect()));
        EXPECT_EQ(widget->isVisible(), control.Visible());
        if (c.font) {
            EXPECT_EQ(widget->font().families().value(0), Q(c.font->face));
            EXPECT_EQ(widget->font().bold(), c.font->bold);
        }
        if (auto* button = qobject_cast<QPushButton*>(widget)) {
            EXPECT_EQ(button->text(), Q(c.caption));
            if (c.backColor) {
                EXPECT_EQ(ColorAt(button, QPoint(button->width() / 2, 2)), QColor::fromRgb(*c.backColor));
            }
        }
    }

    // What start-up made of the design: only the dictionary row and the contact button show, all
    // rows share the dictionary row's line, the counter pane lies on the contact button.
    for (const char* row : {"Command2", "Command3", "Command4"}) {
        const platform::ButtonArray& buttons = w.form1.Me.buttons(row);
        for (std::int16_t i = buttons.LBound(); i <= buttons.UBound(); ++i)
            EXPECT_EQ(w.button(row, i)->y(), ToPixels(430)) << row << i;
    }
    EXPECT_FALSE(w.widget(QStringLiteral("Command0"))->isVisible());
    EXPECT_TRUE(w.button("Command1", 12)->isVisible());
    EXPECT_FALSE(w.button("Command3", 13)->isVisible());
    QWidget* contact = w.button("Command1", 0);
    QWidget* counter = w.widget(QStringLiteral("WebBrowser2"));
    QWidget* main = w.widget(QStringLiteral("WebBrowser1"));
    EXPECT_EQ(counter->geometry(), contact->geometry());
    EXPECT_TRUE(main->geometry().contains(contact->geometry()));
    EXPECT_EQ(contact->geometry().bottomRight(), main->geometry().bottomRight());
    // The contact button is drawn over the counter pane, both over the main pane.
    const QObjectList stack = w.window()->children();
    EXPECT_LT(stack.indexOf(main), stack.indexOf(counter));
    EXPECT_LT(stack.indexOf(counter), stack.indexOf(contact));
    EXPECT_EQ(ColorAt(w.window(), contact->geometry().topLeft() + QPoint(4, 4)), QColor(0x00, 0xFF, 0x00));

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
        ASSERT_TRUE(Eventually([&] { return w.widget(QString::fromLatin1(pane))->focusProxy() != nullptr; }));
    QTest::qWait(50);
    std::vector<const ControlDesign*> byTab;
    for (const ControlDesign& c : form1::Form1Design().controls) byTab.push_back(&c);
    std::stable_sort(byTab.begin(), byTab.end(), [](auto* a, auto* b) { return a->tabIndex < b->tabIndex; });
    QStringList expected;
    for (const ControlDesign* c : byTab) expected << LabelOf(*c);

    // The focus chain from the input box, each control at its first appearance (a compound
    // widget such as a browser pane brings children of its own into the chain).
    QStringList chain;
    QWidget* start = w.text1();
    QWidget* at = start;
    do {
        for (QWidget* p = at; p != nullptr && p != w.window(); p = p->parentWidget()) {
            if (p->parentWidget() == w.window() && expected.contains(p->objectName()) && !chain.contains(p->objectName()))
                chain << p->objectName();
        }
        at = at->nextInFocusChain();
    } while (at != start && chain.size() < expected.size());
    EXPECT_EQ(chain.join(u' ').toStdString(), expected.join(u' ').toStdString());
}

}  // namespace
}  // namespace tavrin::testing
