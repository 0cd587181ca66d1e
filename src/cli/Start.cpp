/*
 * Covers the steps of a start around the hand-over: printing what needs no window, completing a
 * request with desktop text, and turning the instance's answer into an exit status.
 */
#include "cli/Start.h"

#include <QClipboard>
#include <QGuiApplication>
#include <cstdio>

namespace tavrin::cli {

std::optional<int> FinishEarly(const CommandLine& commandLine) {
    const QByteArray text = commandLine.output.toLocal8Bit();
    switch (commandLine.outcome) {
        case CommandLine::Outcome::Run: return std::nullopt;
        case CommandLine::Outcome::Help:
        case CommandLine::Outcome::Version: std::fputs(text.constData(), stdout); return 0;
        case CommandLine::Outcome::BadUse: std::fputs(text.constData(), stderr); return kBadUseExit;
    }
    return std::nullopt;
}

bool NeedsDesktopText(const Request& request) {
    return request.command == Request::Command::Lookup &&
           request.source != Request::Source::Arguments;
}

Request WithDesktopText(Request request) {
    if (!NeedsDesktopText(request)) return request;
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Where the platform has no separate selection, a selection request reads the clipboard
    // instead.
    const QClipboard::Mode mode =
        request.source == Request::Source::Selection && clipboard->supportsSelection()
            ? QClipboard::Selection
            : QClipboard::Clipboard;
    // Words of a selection run over lines; the box holds one.
    request.text = clipboard->text(mode);
    // Must come before AsTyped, which returns a request from any other source unchanged, its text
    // neither simplified nor capped. It also makes NeedsDesktopText false, so a second pass would
    // not read the clipboard again.
    request.source = Request::Source::Arguments;
    return AsTyped(request);
}

int Report(const Answer& answer) {
    if (!answer.message.isEmpty()) std::fputs(answer.message.toLocal8Bit().constData(), stderr);
    return answer.status;
}

}  // namespace tavrin::cli
