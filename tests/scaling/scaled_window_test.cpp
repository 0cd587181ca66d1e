// The real program at Qt's scale factors under a window manager (icewm) that draws its frame at
// the screen's own pixels: the window keeps its proportions, and the grey strip below the main
// pane grows with the factor like everything else in the window.
#include <gtest/gtest.h>

#include <QImage>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <cstdlib>

#include "support/ProgramRun.h"
#include "support/RealWindow.h"

namespace tavrin::testing {
namespace {

constexpr QRgb kWindowGrey = 0x808080;

// The program's main window, by its title (its tray icon is a window of its own).
QString MainWindow(const ProgramRun& tavrin) {
    QString main;
    Eventually(
        [&] {
            for (const QString& id : tavrin.VisibleWindows())
                if (RunX(QStringLiteral("xprop"),
                         {QStringLiteral("-id"), id, QStringLiteral("WM_NAME")})
                        .contains(QStringLiteral("Tavrin  V")))
                    main = id;
            return !main.isEmpty();
        },
        20000);
    return main;
}

// The client area as the screen shows it, in the screen's pixels.
QImage ClientArea(const QString& windowId, const QString& file) {
    RunX(QStringLiteral("import"), {QStringLiteral("-window"), windowId, file});
    return QImage(file);
}

// The rows of window grey at the bottom of the client area, down a column that crosses the pane.
int StripBelowThePane(const QImage& client) {
    const int x = client.width() / 4;
    int rows = 0;
    for (int y = client.height() - 1; y >= 0 && (client.pixel(x, y) & 0xffffff) == kWindowGrey; --y)
        ++rows;
    return rows;
}

struct Scaled {
    const char* factor;
    QSize client;  // the designed 794 x 539 at the factor, in the screen's pixels
    int strip;     // 4 pixels at 1: the 500-twip margin less icewm's 29-pixel frame
};

// A logical pixel at 1.25 or 1.5 is no whole number of the screen's: each length may round by one.
const Scaled kFactors[] = {
    {"1", QSize(794, 539), 4},
    {"1.25", QSize(993, 674), 5},
    {"1.5", QSize(1191, 809), 6},
    {"2", QSize(1588, 1078), 8},
};

TEST(ScaledWindow, KeepsItsProportionsAndTheStripBelowThePaneAtEveryScaleFactor) {
    if (TavrinProgram().isEmpty()) GTEST_SKIP() << "the program is not built";
    for (const Scaled& scaled : kFactors) {
        SCOPED_TRACE(scaled.factor);
        QTemporaryDir home;
        QProcessEnvironment env;
        env.insert(QStringLiteral("QT_SCALE_FACTOR"), QLatin1String(scaled.factor));
        ProgramRun tavrin(home.path(), env);
        const QString id = MainWindow(tavrin);
        ASSERT_FALSE(id.isEmpty()) << tavrin.Output().toStdString();

        // Framed, laid out and drawn: the pane's page above a grey strip.
        QImage client;
        int strip = -1;
        Eventually([&] {
            client = ClientArea(id, home.filePath(QStringLiteral("window.png")));
            strip = StripBelowThePane(client);
            return std::abs(strip - scaled.strip) <= 1 &&
                   std::abs(client.height() - scaled.client.height()) <= 1;
        });
        EXPECT_LE(std::abs(client.width() - scaled.client.width()), 1) << client.width();
        EXPECT_LE(std::abs(client.height() - scaled.client.height()), 1) << client.height();
        EXPECT_LE(std::abs(strip - scaled.strip), 1) << strip;
        const QString dir = qEnvironmentVariable("TAVRIN_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            client.save(dir + QStringLiteral("/scaled-%1.png").arg(QLatin1String(scaled.factor)));
    }
}

}  // namespace
}  // namespace tavrin::testing
