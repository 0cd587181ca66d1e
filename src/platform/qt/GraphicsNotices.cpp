#include "platform/qt/GraphicsNotices.h"

#include <QLoggingCategory>
#include <QString>

#include <algorithm>
#include <iterator>

namespace tavrin::platform::qt {
namespace {

// Both come with the software rendering the program chooses (no OpenGL is ever loaded) and
// are printed as plain warnings, outside any category a logging rule could name. Qt WebEngine
// asks for an OpenGL context to share with Chromium while the QApplication is built, and
// Chromium's side of it finds none; the panes draw in software either way.
constexpr const char* kNotices[] = {
    "QXcbIntegration: Cannot create platform OpenGL context, neither GLX nor EGL are enabled",
    "No suitable graphics backend found\n",
};

Q_LOGGING_CATEGORY(lcGraphicsNotice, kGraphicsNoticeCategory)

QtMessageHandler previousHandler = nullptr;

void Handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (IsKnownGraphicsNotice(message)) {
        if (!lcGraphicsNotice().isEnabled(type)) return;
        // Shown on request, under the category that let it through.
        QMessageLogContext moved(context.file, context.line, context.function,
                                 kGraphicsNoticeCategory);
        previousHandler(type, moved, message);
        return;
    }
    previousHandler(type, context, message);
}

}  // namespace

bool IsKnownGraphicsNotice(const QString& message) {
    return std::any_of(std::begin(kNotices), std::end(kNotices),
                       [&message](const char* notice) { return message == QLatin1String(notice); });
}

void QuietKnownGraphicsNotices() {
    // Rules set here rank below QT_LOGGING_RULES and the user's rule files: a user's rules win.
    // Qt WebEngine's own report of its graphics set-up is quieted along with the notices.
    QLoggingCategory::setFilterRules(
        QStringLiteral("qt.webenginecontext.info=false\n"
                       "tavrin.graphics.warning=false"));
    if (previousHandler == nullptr) previousHandler = qInstallMessageHandler(Handle);
}

}  // namespace tavrin::platform::qt
