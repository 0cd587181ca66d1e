#include "app/Program.h"

#include <QApplication>
#include <QString>

#include "platform/qt/ProgramPanes.h"
#include "platform/qt/QtWebBrowser.h"
#include "query/MakerSite.h"

namespace tavrin {
namespace {

platform::qt::QtWebBrowser& Pane(platform::WebBrowser& pane) {
    return static_cast<platform::qt::QtWebBrowser&>(pane);
}

}  // namespace

Program::Program() {
    // A window hidden to the tray is not closed; only unloading the window ends the program.
    QApplication::setQuitOnLastWindowClosed(false);
    platform::qt::WireProgramPanes({Pane(form1.WebBrowser1), Pane(form1.WebBrowser2), Pane(form1.WebBrowser4)},
                                   QString::fromStdU16String(query::InstructionPage()),
                                   QString::fromStdU16String(query::CounterPage()));
}

}  // namespace tavrin
