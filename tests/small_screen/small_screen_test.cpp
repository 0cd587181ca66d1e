// On a 640 x 480 screen, smaller than the window's minimum size (802 x 487 px, frame included),
// the window starts at the screen's top-left corner, framed by the window manager: its title
// bar and its input box are on the screen, where centring would have put them above and left
// of it.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>

#include "support/RealWindow.h"

namespace tavrin::testing {
namespace {

TEST(SmallScreen, TheWindowStartsWithItsTitleBarAndInputBoxOnTheScreen) {
    ASSERT_EQ(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 640, 480));
    RealWindow w;
    QWidget* window = w.window();
    ASSERT_TRUE(Eventually([&] { return window->frameGeometry().size() != window->size(); }))
        << "framed";
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(available.topLeft(), QPoint(0, 0));

    const QRect frame = window->frameGeometry();
    EXPECT_EQ(frame.topLeft(), QPoint(0, 0)) << frame.x() << "," << frame.y();
    EXPECT_GT(window->geometry().top(), frame.top()) << "a title bar above the client area";
    const QRect box(w.text1()->mapToGlobal(QPoint(0, 0)), w.text1()->size());
    EXPECT_TRUE(available.contains(box))
        << box.x() << "," << box.y() << " " << box.width() << "x" << box.height();
}

}  // namespace
}  // namespace tavrin::testing
