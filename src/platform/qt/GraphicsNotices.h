#pragma once
// The lines Qt and Qt WebEngine print at every start about the OpenGL they are not given.
#include <QtGlobal>

namespace tavrin::platform::qt {

// The logging category the known graphics notices are moved to: off by default, so a normal
// start prints none of them; a user's QT_LOGGING_RULES (say "tavrin.graphics.warning=true")
// comes first and shows them again.
inline constexpr char kGraphicsNoticeCategory[] = "tavrin.graphics";

// Whether a message is one of those notices: the exact texts, nothing that only looks alike.
bool IsKnownGraphicsNotice(const QString& message);

// Installs the program's logging rules and a message handler that sends the known notices
// through kGraphicsNoticeCategory and every other message on to the handler before it. Call
// before constructing the QApplication: the first notice comes from its construction.
void QuietKnownGraphicsNotices();

}  // namespace tavrin::platform::qt
