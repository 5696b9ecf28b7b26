#pragma once

// A tile server and geocoder on 127.0.0.1 for the map page suites, so that
// nothing reaches the internet:
//
//     StubMapServer server;                 // listens on a free port
//     server.url("/tiles/{z}/{x}/{y}.png")  // "http://127.0.0.1:PORT/tiles/..."
//     server.requests                       // path and User-Agent of each request
//
// "/tiles/Z/X/Y.png" answers a 256 px picture; "/search?...q=Somewhere..."
// answers one place (30.5, 120.5), any other search an empty list. Nothing
// may be cached, so each run sees every request. While holdSearches is set,
// searches get no answer until releaseSearches() (a slow geocoder).

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QPointer>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>
#include <QUrlQuery>

class StubMapServer : public QTcpServer
{
public:
    struct Request
    {
        QString path;  // with its query
        QByteArray userAgent;
    };

    StubMapServer() { listen(QHostAddress::LocalHost); }

    QString url(const QString &path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(path);
    }

    QList<Request> requests;
    bool holdSearches = false;

    // Answers the searches held so far, as long as their page still waits.
    void releaseSearches()
    {
        holdSearches = false;
        const auto held = m_held;
        m_held.clear();
        for (const auto &entry : held) {
            if (entry.first && entry.first->state() == QAbstractSocket::ConnectedState)
                answer(entry.first, entry.second);
        }
    }

protected:
    void incomingConnection(qintptr descriptor) override
    {
        auto *socket = new QTcpSocket(this);
        socket->setSocketDescriptor(descriptor);
        QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }

private:
    void serve(QTcpSocket *socket)
    {
        QByteArray &buffer = m_buffers[socket];
        buffer += socket->readAll();
        const int end = buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QList<QByteArray> lines = buffer.left(end).split('\n');
        m_buffers.remove(socket);
        Request request;
        request.path = QString::fromUtf8(lines.value(0).split(' ').value(1));
        for (const QByteArray &line : lines) {
            if (line.toLower().startsWith("user-agent:"))
                request.userAgent = line.mid(11).trimmed();
        }
        requests << request;
        if (holdSearches && QUrl(request.path).path() == QLatin1String("/search")) {
            m_held.append({QPointer<QTcpSocket>(socket), request});
            return;
        }
        answer(socket, request);
    }

    void answer(QTcpSocket *socket, const Request &request)
    {
        QByteArray type = "text/plain";
        QByteArray body;
        QByteArray status = "200 OK";
        const QUrl url(request.path);
        if (url.path().startsWith(QLatin1String("/tiles/"))) {
            type = "image/png";
            body = tile();
        } else if (url.path() == QLatin1String("/search")) {
            type = "application/json";
            const QString query = QUrlQuery(url).queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded);
            body = query == QLatin1String("Somewhere")
                       ? QByteArray("[{\"lat\":\"30.5\",\"lon\":\"120.5\",\"display_name\":\"Somewhere\"}]")
                       : QByteArray("[]");
        } else {
            status = "404 Not Found";
        }
        socket->write("HTTP/1.1 " + status + "\r\nContent-Type: " + type
                      + "\r\nContent-Length: " + QByteArray::number(body.size())
                      + "\r\nCache-Control: no-store\r\nAccess-Control-Allow-Origin: *"
                        "\r\nConnection: close\r\n\r\n"
                      + body);
        socket->disconnectFromHost();
    }

    static QByteArray tile()
    {
        QImage image(256, 256, QImage::Format_RGB32);
        image.fill(QColor(200, 225, 190));
        QPainter painter(&image);
        painter.setPen(QColor(120, 150, 110));
        painter.drawRect(0, 0, 255, 255);
        painter.drawLine(0, 128, 255, 128);
        painter.end();
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return png;
    }

    QHash<QTcpSocket *, QByteArray> m_buffers;
    QList<QPair<QPointer<QTcpSocket>, Request>> m_held;
};
