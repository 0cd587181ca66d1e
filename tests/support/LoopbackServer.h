#pragma once
// A small HTTP server on 127.0.0.1 inside the test process: it serves the pages a test gives
// it and remembers every request that reached it, so a test can tell what the browser panes
// really asked a server for. It also answers requests sent to it as a proxy (absolute
// addresses), and can speak TLS with a self-signed certificate that no browser trusts.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>

class QTcpServer;
class QTcpSocket;

namespace tavrin::testing {

class LoopbackServer final : public QObject {
public:
    enum class Transport { Plain, SelfSignedTls };

    struct Response {
        int status = 200;
        QByteArray contentType = "text/html; charset=utf-8";
        QByteArray body;
        QList<QPair<QByteArray, QByteArray>> headers;
        // The body is sent and the connection then stays open, silent, until the server goes: a
        // page that shows but never ends loading.
        bool endless = false;
    };

    explicit LoopbackServer(Transport transport = Transport::Plain);
    ~LoopbackServer() override;

    // Serves `response` for `path` (the part before any '?'); anything else gets a 404.
    void Serve(const QString& path, Response response);
    void Serve(const QString& path, const QByteArray& html) { Serve(path, Response{.body = html}); }

    // Requests for `path` get no answer at all: the connection stays open, silent, until the
    // server goes (a site that never answers).
    void Hold(const QString& path) { held_.insert(path); }

    quint16 Port() const;
    // "http://127.0.0.1:<port>" (https for TLS) followed by `pathAndQuery`.
    QString Url(const QString& pathAndQuery = QStringLiteral("/")) const;

    // Request targets as they arrived ("/a?q=%E4%BD%A0", or the absolute address of a proxy
    // request), oldest first.
    QStringList Requests() const { return requests_; }
    int Count(const QString& target) const { return static_cast<int>(requests_.count(target)); }
    // TLS handshakes that clients started, whether or not they went on.
    int Handshakes() const { return handshakes_; }

private:
    void Accept();
    void Read(QTcpSocket* socket);

    Transport transport_;
    std::unique_ptr<QTcpServer> server_;
    QHash<QString, Response> routes_;
    QSet<QString> held_;
    QHash<QTcpSocket*, QByteArray> pending_;
    QStringList requests_;
    int handshakes_ = 0;
};

}  // namespace tavrin::testing
