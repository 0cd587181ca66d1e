#include "cli/SingleInstance.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QLocalSocket>
#include <QLockFile>
#include <QPointer>
#include <QTimer>
#include <QtGlobal>

#include "cli/DisplayCheck.h"

namespace tavrin::cli {
namespace {

// A peer gets this long to deliver its request, however it splits it.
constexpr int kRequestTimeoutMs = 3000;
constexpr int kLockTimeoutMs = 10000;

// A folder only this user can enter and write.
bool OwnPrivateDir(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISDIR(st.st_mode) &&
           st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

// ":0" and ":0.0" are the same X display.
QString XDisplayName() {
    QString display = qEnvironmentVariable("DISPLAY");
    const qsizetype dot = display.lastIndexOf(u'.');
    if (dot > display.lastIndexOf(u':') && display.lastIndexOf(u':') >= 0) display.truncate(dot);
    return display;
}

// The display the window opens on, as the platform choice and Qt find it: a start with both
// DISPLAY and WAYLAND_DISPLAY set and one with DISPLAY alone both open on X, and must meet.
QString DisplayTag() {
    QString display;
    switch (ChosenWindowSystem()) {
        case WindowSystem::X: display = XDisplayName(); break;
        case WindowSystem::Wayland: display = qEnvironmentVariable("WAYLAND_DISPLAY"); break;
        case WindowSystem::None:
        case WindowSystem::Other:
            // No display of its own (offscreen): whichever is set.
            display = qEnvironmentVariable("WAYLAND_DISPLAY");
            if (display.isEmpty()) display = XDisplayName();
            break;
    }
    if (display.isEmpty()) display = QStringLiteral("none");
    for (QChar& c : display)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'-' && c != u'.') c = u'_';
    return display.left(64);
}

bool PeerIsOurUser(QLocalSocket& socket) {
#ifdef SO_PEERCRED
    struct ucred cred {};
    socklen_t size = sizeof cred;
    if (::getsockopt(static_cast<int>(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &cred,
                     &size) != 0)
        return false;
    return cred.uid == ::geteuid();
#else
    Q_UNUSED(socket);
    return true;  // the socket's own permissions keep other users out
#endif
}

// Reads one framed message from a blocking socket.
std::optional<QByteArray> ReadFrame(QLocalSocket& socket, int maxPayload, int timeoutMs) {
    FrameReader reader(maxPayload);
    while (true) {
        const QByteArray bytes = socket.readAll();
        switch (reader.Append(bytes)) {
            case FrameReader::State::Complete: return reader.Payload();
            case FrameReader::State::Oversized: return std::nullopt;
            case FrameReader::State::Incomplete: break;
        }
        if (!socket.waitForReadyRead(timeoutMs)) return std::nullopt;
    }
}

}  // namespace

QString InstanceSocketPath() {
    QString dir = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (dir.isEmpty() || !OwnPrivateDir(dir)) {
        dir = QDir::tempPath() + QStringLiteral("/tavrin-") + QString::number(::geteuid());
        QDir().mkdir(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (!OwnPrivateDir(dir)) return {};
    }
    return dir + QStringLiteral("/tavrin-") + DisplayTag() + QStringLiteral(".socket");
}

std::optional<Answer> SendToInstance(const QString& path, const Request& request, int timeoutMs) {
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(1000)) return std::nullopt;
    const Answer noAnswer{1, QStringLiteral("tavrin：正在运行的 Tavrin 没有回应\n")};
    socket.write(EncodeRequest(request));
    if (!socket.waitForBytesWritten(timeoutMs)) return noAnswer;
    const std::optional<QByteArray> payload = ReadFrame(socket, kMaxAnswerBytes, timeoutMs);
    if (!payload) return noAnswer;
    const std::optional<Answer> answer = DecodeAnswer(*payload);
    return answer ? *answer : noAnswer;
}

InstanceServer::InstanceServer(Check check, Run run)
    : check_(std::move(check)), run_(std::move(run)) {
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, &InstanceServer::Accept);
}

InstanceServer::~InstanceServer() { server_.close(); }

InstanceServer::Claim InstanceServer::ClaimPath(const QString& path) {
    if (path.isEmpty()) return Claim::Unavailable;
    // A lock left by a process that died is taken over (QLockFile checks its process).
    QLockFile lock(path + QStringLiteral(".lock"));
    if (!lock.tryLock(kLockTimeoutMs)) return Claim::Unavailable;
    {
        QLocalSocket probe;
        probe.connectToServer(path);
        if (probe.waitForConnected(1000)) return Claim::Running;
    }
    // Nobody answers: whatever is at the path is a dead instance's socket.
    QLocalServer::removeServer(path);
    return server_.listen(path) ? Claim::Ours : Claim::Unavailable;
}

void InstanceServer::Accept() {
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!PeerIsOurUser(*socket)) {
            socket->abort();
            continue;
        }
        auto reader = std::make_shared<FrameReader>(kMaxRequestBytes);
        auto* timeout = new QTimer(socket);
        timeout->setSingleShot(true);
        connect(timeout, &QTimer::timeout, socket, &QLocalSocket::abort);
        timeout->start(kRequestTimeoutMs);
        QPointer<QLocalSocket> guarded(socket);
        auto read = [this, guarded, reader, timeout] {
            if (!guarded || !timeout->isActive()) return;
            QLocalSocket* s = guarded.data();
            const FrameReader::State state = reader->Append(s->readAll());
            if (state == FrameReader::State::Incomplete) return;
            timeout->stop();
            const std::optional<Request> request = state == FrameReader::State::Complete
                                                       ? DecodeRequest(reader->Payload())
                                                       : std::nullopt;
            if (!request) {
                s->abort();  // nothing to answer to: ignored
                return;
            }
            const Answer answer = check_(*request);
            s->write(EncodeAnswer(answer));
            s->flush();
            s->disconnectFromServer();
            // After the answer, outside the socket's signal: quitting must not cut the answer off.
            if (answer.status == 0) QTimer::singleShot(0, this, [this, r = *request] { run_(r); });
        };
        connect(socket, &QLocalSocket::readyRead, this, read);
        read();
    }
}

}  // namespace tavrin::cli
