#pragma once
// What one start of the program, a D-Bus call or a message on the instance's socket asks of the
// running window.
#include <QByteArray>
#include <QString>
#include <optional>

namespace tavrin::cli {

// The longest text a request carries, in UTF-8 bytes. The input box itself has no limit beyond
// memory; 256 KiB is far more than any word or paragraph looked up, and keeps one message small
// enough for the window to take in a single read.
inline constexpr int kMaxTextBytes = 256 * 1024;

// Enter rather than a function key: the mode's default site.
inline constexpr int kEnterKey = 0;

// The longest startup ID a request carries. Launchers make theirs from their name, a process
// id, the host name and a time stamp: far shorter.
inline constexpr int kMaxStartupIdBytes = 255;

struct Request {
    enum class Command { Show, Toggle, Quit, Lookup };
    // Where the text of a lookup comes from: the arguments, or the desktop's selection or
    // clipboard, read by the process that starts.
    enum class Source { Arguments, Selection, Clipboard };

    Command command = Command::Show;
    Source source = Source::Arguments;
    std::optional<int> mode;  // none: the mode the window is in
    int key = kEnterKey;      // 1 to 12: F1 to F12
    QString text;
    // The DESKTOP_STARTUP_ID a launcher started this start with (freedesktop Startup
    // Notification), empty when none: the window that carries the request out ends the
    // launcher's busy feedback, and asks to be activated at the launcher's time.
    QByteArray startupId;

    bool operator==(const Request&) const = default;
};

// The text cut to at most kMaxTextBytes of UTF-8, never inside a character.
QString CapText(const QString& text);

// Whether `id` can go into a request and on into an X message: 1 to kMaxStartupIdBytes bytes of
// UTF-8 without control characters.
bool IsCarriableStartupId(const QByteArray& id);

// A lookup whose text is known as it goes into the box, as if typed on the box's one line: each
// run of spaces, tabs and line breaks one space, none at either end, capped. Where nothing is
// left the request only shows the window. Any other request comes back as it is.
Request AsTyped(Request request);

}  // namespace tavrin::cli
