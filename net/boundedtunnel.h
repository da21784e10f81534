// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QNetworkProxy>
#include <QObject>
#include <QTcpServer>

namespace tessarin {

// A proxy of the probe's own on 127.0.0.1 that tunnels each connection (HTTP
// CONNECT) to where the client asks, and lets at most `maxIncomingBytes` come
// back through any one of them; past that it cuts both sides, and the request
// fails as on a broken connection.
//
// Why: Qt 6.4 keeps every byte of a reply's header lines until they end, with
// no bound, and shows the reply to no one before they do: a server that sends
// header lines for ever grows the client by tens of megabytes a second. The
// tunnel sees only TLS records, so it bounds everything a connection brings
// (handshake, headers and body together); the body's own bound after
// decompression is the caller's.
//
// Runs in the thread that makes it, as its event loop turns; Qt's HTTP thread
// connects to it like to any proxy. Listens only while it exists.
class BoundedTunnel : public QObject
{
public:
    explicit BoundedTunnel(qint64 maxIncomingBytes, QObject *parent = nullptr);

    // Starts listening on a free loopback port; false when none can be had.
    bool listen();
    // The proxy that sends a QNetworkAccessManager's connections through it.
    QNetworkProxy proxy() const;

private:
    void accept();

    QTcpServer m_server;
    qint64 m_maxIncomingBytes;
};

} // namespace tessarin
