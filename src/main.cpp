// Tavrin: the real toolkit, the main window on it, and the event loop until the window unloads.
#include <QApplication>
#include <QFile>
#include <QString>

#include "Form1/Form1.h"
#include "platform/qt/ChromiumSetup.h"
#include "platform/qt/QtToolkit.h"
#include "platform/qt/QtWebBrowser.h"
#include "query/MakerSite.h"
#include "tray/Module1.h"

namespace {

using tavrin::platform::qt::QtWebBrowser;

QString Resource(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QtWebBrowser& Pane(tavrin::platform::WebBrowser& pane) { return static_cast<QtWebBrowser&>(pane); }

// Every pane opens new windows in the main pane. Without network the maker's pages cannot be
// reached: the main pane then shows the built-in instructions, the counter pane nothing.
void ConnectPanes(tavrin::Form1& form1) {
    QtWebBrowser& main = Pane(form1.WebBrowser1);
    for (tavrin::platform::WebBrowser* pane : {&form1.WebBrowser1, &form1.WebBrowser2, &form1.WebBrowser4})
        Pane(*pane).SetNewWindowTarget(&main);
    main.SetFallback(QString::fromStdU16String(tavrin::query::InstructionPage()),
                     Resource(QStringLiteral(":/tavrin/instructions.html")));
    Pane(form1.WebBrowser2).SetFallback(QString::fromStdU16String(tavrin::query::CounterPage()), QString());
}

}  // namespace

int main(int argc, char** argv) {
    tavrin::platform::qt::PrepareChromiumEnvironment();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    // A window hidden to the tray is not closed; only unloading the window ends the program.
    app.setQuitOnLastWindowClosed(false);

    tavrin::platform::qt::QtToolkit toolkit;
    tavrin::Module1 module1;
    tavrin::Form1 form1(toolkit, module1);
    ConnectPanes(form1);
    form1.Show();
    return app.exec();
}
