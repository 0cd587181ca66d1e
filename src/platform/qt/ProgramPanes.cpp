#include "platform/qt/ProgramPanes.h"

#include <QFile>

#include "platform/qt/QtWebBrowser.h"

namespace tavrin::platform::qt {
namespace {

QString Resource(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

}  // namespace

void WireProgramPanes(const ProgramPanes& panes, const QString& instructionPage, const QString& counterPage) {
    for (QtWebBrowser* pane : {&panes.main, &panes.counter, &panes.tiny}) pane->SetNewWindowTarget(&panes.main);

    panes.main.SetFallback(instructionPage, Resource(QStringLiteral(":/tavrin/instructions.html")));
    panes.counter.SetFallback(counterPage, QString());

    panes.counter.SetFollowPageFocus(false);
    panes.tiny.SetFollowPageFocus(false);

    panes.tiny.SetSilent(true);
    // Until the contact action the tiny pane needs no page at all: no renderer, no surface.
    panes.tiny.DeferPageToFirstNavigate();
}

}  // namespace tavrin::platform::qt
