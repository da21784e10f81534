// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "net/boundedtunnel.h"

#include <QHostAddress>
#include <QTcpSocket>

#include <utility>

namespace tessarin {

namespace {

// The CONNECT request Qt sends is a few hundred bytes.
constexpr qsizetype maxRequestBytes = 16 * 1024;
// Bytes read from the server and not yet taken by the client, at most: the
// kernel holds back the rest, so the server is slowed, not buffered.
constexpr qint64 maxPendingBytes = 256 * 1024;

// One client connection and the server connection it asked for.
class TunnelConnection : public QObject
{
public:
    TunnelConnection(QTcpSocket *client, qint64 maxIncomingBytes, QObject *parent)
        : QObject(parent), m_client(client), m_maxIncomingBytes(maxIncomingBytes)
    {
        m_client->setParent(this);
        m_server.setReadBufferSize(maxPendingBytes);
        connect(m_client, &QTcpSocket::readyRead, this, &TunnelConnection::fromClient);
        // Resumes a copy that toClient() stopped at a full queue; without it the transfer would
        // stall.
        connect(m_client, &QTcpSocket::bytesWritten, this, &TunnelConnection::toClient);
        connect(m_client, &QTcpSocket::disconnected, this, &TunnelConnection::end);
        connect(m_client, &QTcpSocket::errorOccurred, this, &TunnelConnection::end);
        connect(&m_server, &QTcpSocket::connected, this, &TunnelConnection::established);
        connect(&m_server, &QTcpSocket::readyRead, this, &TunnelConnection::toClient);
        connect(&m_server, &QTcpSocket::disconnected, this, &TunnelConnection::serverEnded);
        connect(&m_server, &QTcpSocket::errorOccurred, this, &TunnelConnection::serverFailed);
        // Bytes may have come in before readyRead was connected, and no signal repeats for them.
        fromClient();
    }

private:
    void fromClient()
    {
        if (m_ended)
            return;
        if (m_open) {
            m_server.write(m_client->readAll());
            return;
        }
        m_request += m_client->readAll();
        const qsizetype end = m_request.indexOf("\r\n\r\n");
        if (end < 0) {
            if (m_request.size() > maxRequestBytes)
                refuse("431 Request Header Fields Too Large");
            return;
        }
        if (m_asked)
            return;
        m_asked = true;
        // "CONNECT host:port HTTP/1.1"; an IPv6 host comes in brackets.
        const QList<QByteArray> words = m_request.left(m_request.indexOf("\r\n")).split(' ');
        const QByteArray target = words.size() == 3 ? words[1] : QByteArray();
        // The last colon, since an IPv6 host has its own: [::1]:443 gives port 443 and host [::1],
        // which loses its brackets below. Without three words the target is empty, no colon is
        // found and the answer is 400.
        const qsizetype colon = target.lastIndexOf(':');
        bool portOk = false;
        const uint port = colon > 0 ? target.mid(colon + 1).toUInt(&portOk) : 0;
        QByteArray host = target.left(colon);
        if (host.startsWith('[') && host.endsWith(']'))
            host = host.mid(1, host.size() - 2);
        if (words.value(0) != "CONNECT" || !portOk || port == 0 || port > 65535 || host.isEmpty()) {
            refuse("400 Bad Request");
            return;
        }
        m_early = m_request.mid(end + 4);
        m_request.clear();
        // The port is within 1 to 65535 here, so the cast loses nothing. The call returns at once;
        // established() or serverFailed() follows.
        m_server.connectToHost(QString::fromLatin1(host), quint16(port));
    }

    void established()
    {
        if (m_ended)
            return;
        // Set before the two calls below, which would otherwise treat the tunnel as not yet open.
        m_open = true;
        m_client->write("HTTP/1.1 200 Connection established\r\n\r\n");
        if (!m_early.isEmpty())
            m_server.write(std::exchange(m_early, {}));
        fromClient();
        toClient();
    }

    // Moves what the server sent on, as fast as the client takes it.
    void toClient()
    {
        if (m_ended || !m_open)
            return;
        // Leaves the rest in the server socket while 256 KiB wait for the client. A 64 KiB chunk
        // added just below that mark brings the queue to just under 320 KiB at most.
        while (m_server.bytesAvailable() > 0 && m_client->bytesToWrite() < maxPendingBytes) {
            const QByteArray chunk = m_server.read(64 * 1024);
            // Counted before it is passed on, so the chunk that crosses the bound never reaches
            // the client. With 1,310,720 bytes allowed, twenty full chunks pass and one more byte
            // cuts the connection.
            m_incoming += chunk.size();
            if (m_incoming > m_maxIncomingBytes) {
                cut();
                return;
            }
            m_client->write(chunk);
        }
        if (m_serverGone && m_server.bytesAvailable() == 0)
            m_client->disconnectFromHost(); // after what is still to be written
    }

    void serverEnded()
    {
        // Bytes may still sit in the server socket's buffer; the flag lets toClient() close the
        // client only once they are drained.
        m_serverGone = true;
        if (!m_open)
            refuse("502 Bad Gateway");
        else
            toClient();
    }

    void serverFailed(QAbstractSocket::SocketError error)
    {
        // A server that closes is the normal end of a stream, so what it sent is still delivered;
        // other errors drop an open tunnel at once.
        if (error == QAbstractSocket::RemoteHostClosedError)
            return serverEnded();
        if (!m_open)
            refuse("502 Bad Gateway");
        else
            cut();
    }

    void refuse(const char *status)
    {
        if (m_ended)
            return;
        // Set before abort(), whose disconnected signal could otherwise lead back here through
        // serverEnded() and write a second answer.
        m_ended = true;
        m_server.abort();
        m_client->write(QByteArray("HTTP/1.1 ") + status +
                        "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        // Closes after the answer is written; the client's disconnected signal then runs end(),
        // which deletes this object.
        m_client->disconnectFromHost();
    }

    // Past the bound, or broken: both sides go at once.
    void cut()
    {
        m_ended = true;
        m_server.abort();
        m_client->abort();
        // Deferred, because this runs inside a signal of one of the sockets that are destroyed
        // with it.
        deleteLater();
    }

    void end()
    {
        m_ended = true;
        m_server.abort();
        deleteLater();
    }

    QTcpSocket *m_client;
    QTcpSocket m_server;
    QByteArray m_request;
    QByteArray m_early;
    qint64 m_maxIncomingBytes;
    qint64 m_incoming = 0;
    bool m_asked = false;
    bool m_open = false;
    bool m_serverGone = false;
    bool m_ended = false;
};

} // namespace

BoundedTunnel::BoundedTunnel(qint64 maxIncomingBytes, QObject *parent)
    : QObject(parent), m_maxIncomingBytes(maxIncomingBytes)
{
    connect(&m_server, &QTcpServer::newConnection, this, &BoundedTunnel::accept);
}

bool BoundedTunnel::listen()
{
    return m_server.listen(QHostAddress::LocalHost);
}

// Call after listen() has succeeded: until then the server has no address or port to give.
QNetworkProxy BoundedTunnel::proxy() const
{
    QNetworkProxy proxy(QNetworkProxy::HttpProxy, m_server.serverAddress().toString(),
                        m_server.serverPort());
    // Only tunnels: Qt must not send a plain request to the proxy.
    proxy.setCapabilities(QNetworkProxy::TunnelingCapability);
    return proxy;
}

void BoundedTunnel::accept()
{
    // One signal may stand for several waiting clients. Each connection deletes itself when done,
    // or goes with this tunnel as its child.
    while (QTcpSocket *client = m_server.nextPendingConnection())
        new TunnelConnection(client, m_maxIncomingBytes, this);
}

} // namespace tessarin
