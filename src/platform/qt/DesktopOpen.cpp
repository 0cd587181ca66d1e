#include "platform/qt/DesktopOpen.h"

#include <QProcess>
#include <QStandardPaths>
#include <cstdio>

#include "platform/OwnEnvironment.h"

namespace tavrin::platform::qt {

QProcessEnvironment UserEnvironment() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const UserVariable& v : UserVariables()) {
        const QString name = QString::fromStdString(v.name);
        if (v.value)
            env.insert(name, QString::fromLocal8Bit(v.value->c_str()));
        else
            env.remove(name);
    }
    return env;
}

bool OpenOnTheDesktop(const QUrl& url) {
    // Looked up at each use, as Qt's own desktop services do on the first: the user may install
    // xdg-utils while the window runs.
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) {
        std::fputs("tavrin: 找不到 xdg-open，无法打开外部程序 / xdg-open not found\n", stderr);
        return false;
    }
    QProcess process;
    process.setProgram(opener);
    process.setArguments({QString::fromLatin1(url.toEncoded())});
    process.setProcessEnvironment(UserEnvironment());
    return process.startDetached();
}

}  // namespace tavrin::platform::qt
