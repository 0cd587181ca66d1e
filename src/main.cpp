// Tavrin: the real toolkit, the main window on it, and the event loop until the window unloads.
#include <QApplication>
#include <QString>

#include "Form1/Form1.h"
#include "platform/qt/ChromiumSetup.h"
#include "platform/qt/ProgramPanes.h"
#include "platform/qt/QtToolkit.h"
#include "platform/qt/QtWebBrowser.h"
#include "query/MakerSite.h"
#include "tray/Module1.h"

namespace {

using tavrin::platform::qt::QtWebBrowser;

QtWebBrowser& Pane(tavrin::platform::WebBrowser& pane) { return static_cast<QtWebBrowser&>(pane); }

}  // namespace

int main(int argc, char** argv) {
    tavrin::platform::qt::PrepareChromiumEnvironment();
    QApplication app(argc, argv);
    // A window hidden to the tray is not closed; only unloading the window ends the program.
    app.setQuitOnLastWindowClosed(false);

    tavrin::platform::qt::QtToolkit toolkit;
    tavrin::Module1 module1;
    tavrin::Form1 form1(toolkit, module1);
    tavrin::platform::qt::WireProgramPanes(
        {Pane(form1.WebBrowser1), Pane(form1.WebBrowser2), Pane(form1.WebBrowser4)},
        QString::fromStdU16String(tavrin::query::InstructionPage()),
        QString::fromStdU16String(tavrin::query::CounterPage()));
    form1.Show();
    return app.exec();
}
