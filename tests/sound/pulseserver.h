// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

#include <optional>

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
    // Starts the server with one sink that plays in real time into a pipe,
    // as a sound card's sink takes the mixed sound; everything it plays is
    // kept in a file. Read it with OutputTap.
    bool startTapped();
    void stop();
    QString error() const { return m_error; }

    // pactl's output for args, against this server; none when it fails.
    std::optional<QString> pactl(const QStringList &args) const;
    // The number of streams playing into the server now; -1 when it does not
    // answer.
    int sinkInputs() const;
    // Waits until the server has exactly count sink inputs, at most ms.
    bool waitForSinkInputs(int count, int ms = 10000) const;

    // The variables that point a client (libpulse) at this server alone.
    QProcessEnvironment clientEnvironment() const;
    // Sets those variables in this process, before any audio is touched.
    void exportToThisProcess() const;

    static QString sinkName() { return QStringLiteral("tessarin_test"); }
    static QString monitorName() { return sinkName() + QStringLiteral(".monitor"); }
    QString folder() const { return m_dir.path(); }

    // The file the tapped sink's output goes to: 16-bit stereo at 44100 Hz.
    QString tapFile() const { return m_dir.filePath(QStringLiteral("output.raw")); }
    // Bytes between the tapped sink's mix and the tap: a full pipe (64 KiB).
    static constexpr qint64 tapLag = 64 * 1024;

private:
    bool launch(const QStringList &sinkArgs);
    QString runtimePath() const { return m_dir.path() + QStringLiteral("/pulse"); }
    QString serverString() const
    {
        return QStringLiteral("unix:") + runtimePath() + QStringLiteral("/native");
    }

    QTemporaryDir m_dir;
    QProcess m_server;
    QProcess m_tapReader;
    QString m_error;
};

// What a server started with startTapped() played between two marks: its
// sink's own output, not a recording of its monitor (a monitor can miss a
// stream that starts while the sink is idle).
class OutputTap
{
public:
    explicit OutputTap(const PulseServer &server) : m_server(server) {}
    // Marks the start of what is looked at.
    void begin();
    // Marks its end, once the sink has passed on what it played up to now
    // (the pipe's own buffer holds a few tenths of a second of it). The output
    // stays unreadable when the sink stops playing.
    void end();

    // Largest absolute sample played, 0..1; -1 when the output is unreadable.
    double peak() const { return m_peak; }
    // Seconds from the first to the last sample above 1% of full scale.
    double audible() const { return m_audible; }

private:
    qint64 size() const;

    const PulseServer &m_server;
    qint64 m_begin = 0;
    double m_peak = -1.0;
    double m_audible = 0.0;
};

// Records the null sink's monitor with parec until stop(); then peak() and
// audible() describe what was heard.
class MonitorRecorder
{
public:
    explicit MonitorRecorder(const PulseServer &server);
    // Starts parec and waits until the monitor's samples reach the file.
    bool start();
    // Waits until the recording has grown by `seconds` of sound from now: all
    // that the sink played before the call is in it.
    bool recordOn(double seconds);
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
    qint64 size() const;
    bool waitForSamples(qint64 from, qint64 bytes);

    const PulseServer &m_server;
    QProcess m_parec;
    QString m_file;
    QString m_error;
};
