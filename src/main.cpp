// Tavrin: the real toolkit, the main window on it, and the event loop until the window unloads.
#include <QApplication>

#include "app/Program.h"
#include "platform/qt/ChromiumSetup.h"

int main(int argc, char** argv) {
    tavrin::platform::qt::PrepareChromiumEnvironment();
    QApplication app(argc, argv);
    tavrin::Program program;
    program.form1.Show();
    return app.exec();
}
