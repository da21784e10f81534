// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

// A PulseAudio server of the test's own, in a temporary runtime folder,
// reachable only through its unix socket. With a sink it has one null sink,
// whose monitor source records whatever is played. Stopped on destruction.
class PulseServer
{
public:
    PulseServer() = default;
    ~PulseServer();
    PulseServer(const PulseServer &) = delete;
    PulseServer &operator=(const PulseServer &) = delete;

    // Starts the server and waits until it answers (a few seconds at most).
    // Returns false with error() set when it does not come up.
    bool start(bool withSink = true);
    void stop();
    QString error() const { return m_error; }

    // The variables that point a client (libpulse) at this server alone.
    QProcessEnvironment clientEnvironment() const;
    // Sets those variables in this process, before any audio is touched.
    void exportToThisProcess() const;

    static QString sinkName() { return QStringLiteral("tessarin_test"); }
    static QString monitorName() { return sinkName() + QStringLiteral(".monitor"); }
    QString folder() const { return m_dir.path(); }

private:
    QString runtimePath() const { return m_dir.path() + QStringLiteral("/pulse"); }
    QString serverString() const
    {
        return QStringLiteral("unix:") + runtimePath() + QStringLiteral("/native");
    }

    QTemporaryDir m_dir;
    QProcess m_server;
    QString m_error;
};

// Records the null sink's monitor with parec until stop(); then peak() and
// audible() describe what was heard.
class MonitorRecorder
{
public:
    explicit MonitorRecorder(const PulseServer &server);
    bool start();
    // Stops parec with SIGINT, so it finishes the file.
    bool stop();
    QString error() const { return m_error; }

    // Largest absolute sample of the recording, 0..1.
    double peak() const;
    // Seconds from the first to the last sample above 1% of full scale.
    double audible() const;
    QString file() const { return m_file; }

private:
    QString soxStat(const QStringList &effects) const;

    const PulseServer &m_server;
    QProcess m_parec;
    QString m_file;
    QString m_error;
};
