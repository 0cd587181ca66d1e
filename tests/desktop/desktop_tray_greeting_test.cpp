// The greeting balloon beside the tray icon, as the desktop shows it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QStringList>
#include <QSystemTrayIcon>
#include <QWidget>

#include "support/RealWindow.h"

namespace tavrin::testing {
namespace {

// The texts of the balloon on the screen, or none while there is no balloon.
QStringList BalloonTexts() {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible() ||
            QLatin1String(top->metaObject()->className()) != QLatin1String("QBalloonTip"))
            continue;
        QStringList texts;
        for (const QLabel* label : top->findChildren<QLabel*>())
            if (!label->text().isEmpty()) texts << label->text();
        return texts;
    }
    return {};
}

TEST(DesktopTrayGreeting, TheBalloonShowsTheWholeTitleAndText) {
    ASSERT_TRUE(QSystemTrayIcon::isSystemTrayAvailable());
    RealWindow w;
    ASSERT_TRUE(Eventually([] { return !BalloonTexts().isEmpty(); }));
    const QStringList texts = BalloonTexts();
    EXPECT_TRUE(texts.contains(QStringLiteral("欢迎使用Tavrin"))) << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("单击本图标将显示/隐藏主程序")))
        << texts.join(u'|').toStdString();
}

}  // namespace
}  // namespace tavrin::testing
