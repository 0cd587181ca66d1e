#include "support/LoopbackServer.h"

#include <QHostAddress>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

namespace tavrin::testing {
namespace {

// Made for these tests only and signed by itself, so every browser rejects it; it guards
// nothing.
constexpr char kCertificate[] = R"(-----BEGIN CERTIFICATE-----
MIIBgzCCASmgAwIBAgIUHISKqV/4/F52P8jz83RXh6Ax1AEwCgYIKoZIzj0EAwIw
FjEUMBIGA1UEAwwLdGF2cmluLnRlc3QwIBcNMjYxMjE4MTUzOTUwWhgPMjEyNjEx
MjQxNTM5NTBaMBYxFDASBgNVBAMMC3RhdnJpbi50ZXN0MFkwEwYHKoZIzj0CAQYI
KoZIzj0DAQcDQgAEZiD6UVl2JHCLqOzuFOiFQCrurd78Kg3r77THuI0YWBVRDrke
ar5edoQtT8i2VXf/eN0pqzsYRRjZZiHB8iwJ9aNTMFEwHQYDVR0OBBYEFAb5+fmM
wC8RkXudPNxnwv1nc53vMB8GA1UdIwQYMBaAFAb5+fmMwC8RkXudPNxnwv1nc53v
MA8GA1UdEwEB/wQFMAMBAf8wCgYIKoZIzj0EAwIDSAAwRQIgYyvH8O1iCagIrneQ
M6i/UIiTCzNrB17EQ8XfQ8Ka/UACIQC4aRShp7TeZ+fS4o02xzWk16ZUtHgcWtYV
W8YvM7L+bw==
-----END CERTIFICATE-----
)";
constexpr char kPrivateKey[] = R"(-----BEGIN PRIVATE KEY-----
MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQghaadY5ebSzVCHKDG
B5BnHXfUlyEF6I5UVvei9RV9S6OhRANCAARmIPpRWXYkcIuo7O4U6IVAKu6t3vwq
DevvtMe4jRhYFVEOuR5qvl52hC1PyLZVd/943SmrOxhFGNlmIcHyLAn1
-----END PRIVATE KEY-----
)";

QByteArray ReasonPhrase(int status) {
    switch (status) {
        case 200: return "OK";
        case 401: return "Unauthorized";
        case 404: return "Not Found";
        default: return "Status";
    }
}

std::unique_ptr<QTcpServer> MakeServer(LoopbackServer::Transport transport) {
    if (transport == LoopbackServer::Transport::Plain) return std::make_unique<QTcpServer>();
    auto server = std::make_unique<QSslServer>();
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(QSslCertificate(QByteArray(kCertificate)));
    tls.setPrivateKey(QSslKey(QByteArray(kPrivateKey), QSsl::Ec));
    tls.setPeerVerifyMode(QSslSocket::VerifyNone);
    server->setSslConfiguration(tls);
    return server;
}

// The path of a request target, without query; for a proxy request, of its absolute address.
QString PathOf(const QString& target) {
    if (target.startsWith(QLatin1Char('/'))) return target.section(QLatin1Char('?'), 0, 0);
    return QUrl(target).path();
}

}  // namespace

LoopbackServer::LoopbackServer(Transport transport)
    : transport_(transport), server_(MakeServer(transport)) {
    if (auto* tls = qobject_cast<QSslServer*>(server_.get()))
        connect(tls, &QSslServer::startedEncryptionHandshake, this, [this] { ++handshakes_; });
    connect(server_.get(), &QTcpServer::pendingConnectionAvailable, this, &LoopbackServer::Accept);
    server_->listen(QHostAddress::LocalHost, 0);
}

LoopbackServer::~LoopbackServer() = default;

void LoopbackServer::Serve(const QString& path, Response response) {
    routes_.insert(path, std::move(response));
}

quint16 LoopbackServer::Port() const { return server_->serverPort(); }

QString LoopbackServer::Url(const QString& pathAndQuery) const {
    const QString scheme =
        transport_ == Transport::Plain ? QStringLiteral("http") : QStringLiteral("https");
    return QStringLiteral("%1://127.0.0.1:%2%3").arg(scheme).arg(Port()).arg(pathAndQuery);
}

void LoopbackServer::Accept() {
    while (QTcpSocket* socket = server_->nextPendingConnection()) {
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Read(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            pending_.remove(socket);
            socket->deleteLater();
        });
        Read(socket);
    }
}

// One request per connection, answered and closed; bodies of requests are not needed here.
void LoopbackServer::Read(QTcpSocket* socket) {
    QByteArray& buffer = pending_[socket];
    buffer += socket->readAll();
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    if (end < 0) return;
    const QList<QByteArray> requestLine = buffer.left(buffer.indexOf("\r\n")).split(' ');
    pending_.remove(socket);
    if (requestLine.size() < 2) {
        socket->disconnectFromHost();
        return;
    }
    const QString target = QString::fromLatin1(requestLine[1]);
    requests_.append(target);
    if (held_.contains(PathOf(target))) return;

    const auto route = routes_.constFind(PathOf(target));
    const Response response =
        route != routes_.constEnd() ? *route : Response{.status = 404, .body = "not here"};
    QByteArray reply = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' +
                       ReasonPhrase(response.status) + "\r\n";
    reply += "Content-Type: " + response.contentType + "\r\n";
    if (!response.endless)
        reply += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    reply += "Connection: close\r\n";
    for (const auto& [name, value] : response.headers) reply += name + ": " + value + "\r\n";
    reply += "\r\n" + response.body;
    socket->write(reply);
    if (!response.endless) socket->disconnectFromHost();
}

}  // namespace tavrin::testing
