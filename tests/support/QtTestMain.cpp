// main() of the test programs that drive the real window: Chromium prepared as the program
// prepares it, one QApplication for all tests of the process.
#include <gtest/gtest.h>

#include <QApplication>

#include "platform/qt/ChromiumSetup.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();  // listing needs no display
    tavrin::platform::qt::PrepareChromiumEnvironment();
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
