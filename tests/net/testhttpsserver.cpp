// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "testhttpsserver.h"

#include <QDeadlineTimer>
#include <QJsonDocument>

// Runs a Python script as a child process, once to write certificates and once as a server that
// reports back on its standard output, one JSON object per line. start() has to succeed before
// url() gives a usable address, because the port comes from the first line. After that readLines()
// queues whole lines and takeRequests() empties the queue.
bool TestHttpsServer::makeCertificates(const QString &folder)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QStringLiteral(TESSARIN_PYTHON),
                  {QStringLiteral(TESSARIN_PROBE_SERVER), QStringLiteral("certs"), folder,
                   QStringLiteral(TESSARIN_OPENSSL)});
    return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

TestHttpsServer::~TestHttpsServer()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(3000)) {
        m_process.kill();
        m_process.waitForFinished(3000);
    }
}

bool TestHttpsServer::start(const QString &certFile, const QString &keyFile)
{
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QStringLiteral(TESSARIN_PYTHON), {QStringLiteral(TESSARIN_PROBE_SERVER),
                                                      QStringLiteral("serve"), certFile, keyFile});
    const QDeadlineTimer deadline(10000);
    while (m_port == 0 && !deadline.hasExpired()) {
        if (!m_process.waitForReadyRead(int(deadline.remainingTime())))
            break;
        readLines();
        // The port line leaves the queue here, so takeRequests() does not hand it out as a
        // request.
        if (!m_requests.isEmpty() && m_requests.first().contains(QStringLiteral("port")))
            m_port = m_requests.takeFirst().value(QStringLiteral("port")).toInt();
    }
    return m_port != 0;
}

QUrl TestHttpsServer::url(const QString &path) const
{
    // The path goes in last, so percent signs inside it are not taken for place markers.
    return QUrl(QStringLiteral("https://127.0.0.1:%1%2").arg(m_port).arg(path));
}

QList<QJsonObject> TestHttpsServer::takeRequests(int atLeast, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    // Collects output that is already there, so a call with atLeast 0 returns without waiting.
    readLines();
    while (m_requests.size() < atLeast && !deadline.hasExpired()) {
        m_process.waitForReadyRead(int(deadline.remainingTime()));
        readLines();
    }
    return std::exchange(m_requests, {});
}

void TestHttpsServer::readLines()
{
    m_pending += m_process.readAllStandardOutput();
    qsizetype end;
    // Output may stop in mid-line: after one full line and half of another, one object is queued
    // and the half stays in m_pending for the next call.
    while ((end = m_pending.indexOf('\n')) >= 0) {
        m_requests.append(QJsonDocument::fromJson(m_pending.left(end)).object());
        m_pending.remove(0, end + 1);
    }
}
