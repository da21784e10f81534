// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <QUrl>

// tests/net/probe_server.py run as a child process: an HTTPS server on
// 127.0.0.1 with a free port, reporting every request it reads. Stopped (stdin
// closed, then killed if need be) when this object goes.
class TestHttpsServer
{
public:
    // Writes ca.pem and the key pairs server.{pem,key} (for IP 127.0.0.1) and
    // otherhost.{pem,key} (for DNS other.invalid) into folder.
    static bool makeCertificates(const QString &folder);

    TestHttpsServer() = default;
    ~TestHttpsServer();
    TestHttpsServer(const TestHttpsServer &) = delete;
    TestHttpsServer &operator=(const TestHttpsServer &) = delete;

    // Starts the server with the given certificate; false when it reports no port in 10 s.
    bool start(const QString &certFile, const QString &keyFile);
    QUrl url(const QString &path) const;

    // The requests reported since the last call: conn (1-based connection
    // number), method, path, contentType, body (bytes as Latin-1). Waits up to
    // timeoutMs for at least atLeast of them.
    QList<QJsonObject> takeRequests(int atLeast = 0, int timeoutMs = 3000);

private:
    void readLines();

    QProcess m_process;
    QByteArray m_pending;
    QList<QJsonObject> m_requests;
    int m_port = 0;
};
