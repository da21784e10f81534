// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "pulseserver.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <functional>

namespace {

// 44100 frames a second times 2 channels times 2 bytes gives 176400, the factor that turns a
// recording time into a file size.
constexpr qint64 bytesPerSecond = 44100 * 2 * 2; // 16-bit stereo at 44100 Hz

// Checks `ready` every 20 ms until it holds or `ms` milliseconds have passed.
bool waitUntil(const std::function<bool()> &ready, int ms)
{
    // The condition is tested before the deadline, so it gets at least one try even with `ms` at
    // 0. The limit is checked only between tries: a slow condition, such as one that runs pactl,
    // can overrun it.
    const QDeadlineTimer deadline(ms);
    while (!ready()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(20);
    }
    return true;
}

// A fresh QFileInfo on each call reads the current size of a file that is still growing. A file
// that does not exist counts as 0 bytes.
qint64 fileSize(const QString &path)
{
    return QFileInfo(path).size();
}

} // namespace

PulseServer::~PulseServer()
{
    stop();
}

// Runs one pactl command against this server and blocks for up to 3 seconds. A start failure, a
// timeout, a crash and a nonzero exit code all give nullopt, while a successful command with no
// output gives an empty string.
std::optional<QString> PulseServer::pactl(const QStringList &args) const
{
    QProcess pactl;
    pactl.setProcessEnvironment(clientEnvironment());
    pactl.start(QStringLiteral("pactl"), args);
    if (!pactl.waitForFinished(3000) || pactl.exitStatus() != QProcess::NormalExit ||
        pactl.exitCode() != 0)
        return std::nullopt;
    return QString::fromLocal8Bit(pactl.readAllStandardOutput());
}

int PulseServer::sinkInputs() const
{
    const auto list =
        pactl({QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sink-inputs")});
    // -1 keeps a failed query apart from an empty list, so waitForSinkInputs(0) is not satisfied
    // by a pactl that got no answer.
    if (!list)
        return -1;
    // The short listing has one line per stream, and the newline at the end must not count as
    // another.
    return static_cast<int>(list->split(QLatin1Char('\n'), Qt::SkipEmptyParts).size());
}

bool PulseServer::waitForSinkInputs(int count, int ms) const
{
    return waitUntil([&] { return sinkInputs() == count; }, ms);
}

bool PulseServer::start(bool withSink)
{
    QStringList sink;
    // The module name and its arguments form a single list entry, since --load takes them as one
    // argument. Without a sink the list stays empty and launch() skips its wait for one.
    if (withSink)
        sink << QStringLiteral("--load=module-null-sink sink_name=") + sinkName();
    return launch(sink);
}

bool PulseServer::startTapped()
{
    const QString fifo = m_dir.filePath(QStringLiteral("output.fifo"));
    // The sink makes the pipe and writes into it at the pace of the clock.
    if (!launch({QStringLiteral("--load=module-pipe-sink sink_name=") + sinkName() +
                 QStringLiteral(" file=") + fifo +
                 QStringLiteral(" format=s16le rate=44100 channels=2"
                                " use_system_clock_for_timing=yes")}))
        return false;
    // The redirection must be set before start(). cat then drains the pipe for as long as the
    // server runs, and the growing file is what OutputTap measures.
    m_tapReader.setStandardOutputFile(tapFile());
    m_tapReader.start(QStringLiteral("cat"), {fifo});
    if (!m_tapReader.waitForStarted(5000)) {
        m_error = QStringLiteral("cat does not start: ") + m_tapReader.errorString();
        return false;
    }
    // The sink plays silence while idle: ready once a full pipe of it has come
    // through.
    if (!waitUntil([&] { return fileSize(tapFile()) >= tapLag; }, 10000)) {
        m_error = QStringLiteral("the tapped sink plays nothing into its pipe");
        return false;
    }
    return true;
}

bool PulseServer::launch(const QStringList &sinkArgs)
{
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return false;
    }
    QDir(m_dir.path()).mkpath(QStringLiteral("pulse"));
    QStringList args = {QStringLiteral("-n"), QStringLiteral("--daemonize=no"),
                        QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--disable-shm=yes"),
                        QStringLiteral("--use-pid-file=no"), QStringLiteral("--log-target=stderr"),
                        // anonymous: this process and its children share no cookie
                        QStringLiteral("--load=module-native-protocol-unix auth-anonymous=1")};
    args << sinkArgs;
    QProcessEnvironment env = clientEnvironment();
    // clientEnvironment() points clients at this server's address; the server itself must not be
    // started as if it were a client of that address.
    env.remove(QStringLiteral("PULSE_SERVER"));
    m_server.setProcessEnvironment(env);
    m_server.setStandardOutputFile(m_dir.filePath(QStringLiteral("server.log")));
    m_server.setStandardErrorFile(m_dir.filePath(QStringLiteral("server.log")));
    m_server.start(QStringLiteral("pulseaudio"), args);
    if (!m_server.waitForStarted(5000)) {
        m_error = QStringLiteral("pulseaudio does not start: ") + m_server.errorString();
        return false;
    }

    // Ready once pactl gets an answer through the socket, and the sink is there.
    bool exited = false;
    const bool answers = waitUntil(
        [&] {
            // An exit also ends the wait, so waitUntil() returning true does not yet mean that the
            // server answered. That is why `exited` is looked at before `answers` below.
            exited = m_server.state() != QProcess::Running;
            return exited || pactl({QStringLiteral("info")}).has_value();
        },
        10000);
    if (exited) {
        m_error = QStringLiteral("pulseaudio exited; see ") +
                  m_dir.filePath(QStringLiteral("server.log"));
        return false;
    }
    if (!answers) {
        m_error = QStringLiteral("pulseaudio does not answer");
        return false;
    }
    const auto hasSink = [&] {
        const auto sinks =
            pactl({QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sinks")});
        return sinks && sinks->contains(sinkName());
    };
    // The socket can answer before the sink is listed, so the sink gets a wait of its own. It is
    // skipped when no sink was asked for.
    if (!sinkArgs.isEmpty() && !waitUntil(hasSink, 10000)) {
        m_error = QStringLiteral("pulseaudio has no sink ") + sinkName();
        return false;
    }
    return true;
}

// The destructor calls this too; once the server is down, a further call returns at once. The
// server gets 5 seconds to end by itself before it is killed.
void PulseServer::stop()
{
    if (m_server.state() == QProcess::NotRunning)
        return;
    if (m_tapReader.state() != QProcess::NotRunning) {
        m_tapReader.kill();
        m_tapReader.waitForFinished(2000);
    }
    m_server.terminate();
    if (!m_server.waitForFinished(5000)) {
        m_server.kill();
        m_server.waitForFinished(2000);
    }
}

QProcessEnvironment PulseServer::clientEnvironment() const
{
    // Starts from the caller's environment so that PATH and the like still work, then moves the
    // home and runtime folders into the temporary folder, away from the user's own PulseAudio
    // settings and socket.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), m_dir.path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir.path());
    env.insert(QStringLiteral("PULSE_RUNTIME_PATH"), runtimePath());
    env.insert(QStringLiteral("PULSE_SERVER"), serverString());
    return env;
}

// Sets the variables for code inside this process, and for children started later. It has to run
// before that code connects to PulseAudio. Unlike clientEnvironment(), it leaves HOME alone.
void PulseServer::exportToThisProcess() const
{
    qputenv("XDG_RUNTIME_DIR", m_dir.path().toLocal8Bit());
    qputenv("PULSE_RUNTIME_PATH", runtimePath().toLocal8Bit());
    qputenv("PULSE_SERVER", serverString().toLocal8Bit());
}

MonitorRecorder::MonitorRecorder(const PulseServer &server)
    : m_server(server), m_file(server.folder() + QStringLiteral("/monitor.wav"))
{
}

bool MonitorRecorder::start()
{
    // An old recording would already have a size above 0 and pass for the new header in the wait
    // below.
    QFile::remove(m_file);
    m_parec.setProcessEnvironment(m_server.clientEnvironment());
    m_parec.start(QStringLiteral("parec"),
                  {QStringLiteral("--latency-msec=20"), QStringLiteral("--format=s16le"),
                   QStringLiteral("--rate=44100"), QStringLiteral("--channels=2"),
                   QStringLiteral("-d"), PulseServer::monitorName(),
                   QStringLiteral("--file-format=wav"), m_file});
    if (!m_parec.waitForStarted(5000)) {
        m_error = QStringLiteral("parec does not start: ") + m_parec.errorString();
        return false;
    }
    // parec has opened its file once it has written the header, and its stream
    // once the monitor's samples come in behind it.
    qint64 header = 0;
    // The first wait stores the size it saw in `header`, and the second counts from there, so
    // their order matters. 176400 / 50 is 3528 bytes, or 20 ms of sound.
    if (!waitUntil([&] { return (header = fileSize(m_file)) > 0; }, 5000) ||
        !waitForSamples(header, bytesPerSecond / 50)) {
        m_error = QStringLiteral("parec records nothing: ") +
                  QString::fromLocal8Bit(m_parec.readAllStandardError());
        return false;
    }
    return true;
}

qint64 MonitorRecorder::size() const
{
    return fileSize(m_file);
}

bool MonitorRecorder::waitForSamples(qint64 from, qint64 bytes)
{
    return waitUntil([&] { return m_parec.state() == QProcess::Running && size() >= from + bytes; },
                     10000);
}

bool MonitorRecorder::recordOn(double seconds)
{
    // Counts from the size at the time of the call, so only newly recorded sound is waited for:
    // 0.5 seconds means 88200 more bytes.
    if (waitForSamples(size(), static_cast<qint64>(seconds * bytesPerSecond)))
        return true;
    m_error = QStringLiteral("the monitor yields no more samples: ") +
              QString::fromLocal8Bit(m_parec.readAllStandardError());
    return false;
}

// SIGINT lets parec close its WAV file itself. Killing it is the fallback after 5 seconds, and is
// reported as a failure.
bool MonitorRecorder::stop()
{
    ::kill(static_cast<pid_t>(m_parec.processId()), SIGINT);
    if (!m_parec.waitForFinished(5000)) {
        m_parec.kill();
        m_parec.waitForFinished(2000);
        m_error = QStringLiteral("parec ignored SIGINT");
        return false;
    }
    return true;
}

QString MonitorRecorder::soxStat(const QStringList &effects) const
{
    QProcess sox;
    // The -n output discards the sound, so sox only applies the effects and prints the statistics.
    // A timeout gives an empty string, which the callers read as missing fields.
    sox.start(QStringLiteral("sox"), QStringList{m_file, QStringLiteral("-n")} + effects +
                                         QStringList{QStringLiteral("stat")});
    if (!sox.waitForFinished(10000))
        return {};
    return QString::fromLocal8Bit(sox.readAllStandardError()); // sox writes stat to stderr
}

namespace {

double statField(const QString &stat, const QString &field)
{
    // The field name is escaped because "Length (seconds)" has parentheses, which would otherwise
    // form a group and shift the captured number.
    const QRegularExpression re(QRegularExpression::escape(field) +
                                QStringLiteral(":\\s*(-?[0-9.]+)"));
    const auto match = re.match(stat);
    return match.hasMatch() ? match.captured(1).toDouble() : -1.0;
}

} // namespace

double MonitorRecorder::peak() const
{
    const QString stat = soxStat({});
    if (!stat.contains(QStringLiteral("Maximum amplitude")))
        return -1.0;
    // The minimum is normally negative, so its sign is flipped: a maximum of 0.25 and a minimum of
    // -0.5 give a peak of 0.5.
    return std::max(statField(stat, QStringLiteral("Maximum amplitude")),
                    -statField(stat, QStringLiteral("Minimum amplitude")));
}

double MonitorRecorder::audible() const
{
    // Cut the silence at both ends: what is left is the sound itself.
    const QString stat = soxStat(
        {QStringLiteral("silence"), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("1%"),
         QStringLiteral("reverse"), QStringLiteral("silence"), QStringLiteral("1"),
         QStringLiteral("0"), QStringLiteral("1%"), QStringLiteral("reverse")});
    // A missing length comes back from statField() as -1 and is turned into 0, nothing audible.
    return std::max(0.0, statField(stat, QStringLiteral("Length (seconds)")));
}

qint64 OutputTap::size() const
{
    return fileSize(m_server.tapFile());
}

// Call before the sound is raised: end() measures only the bytes after this mark. The peak stays
// at -1 if end() gives up early, which differs from the 0 of measured silence.
void OutputTap::begin()
{
    m_begin = size();
    m_peak = -1.0;
    m_audible = 0.0;
}

void OutputTap::end()
{
    // What the sink played up to now is out once another pipe's worth and the
    // sink's own block have come through after it.
    const qint64 now = size();
    if (!waitUntil([&] { return size() >= now + 2 * PulseServer::tapLag; }, 10000))
        return;
    QFile file(m_server.tapFile());
    if (!file.open(QIODevice::ReadOnly) || !file.seek(m_begin))
        return;
    const QByteArray bytes = file.readAll();
    // The tap holds raw s16le samples without a header, left and right in turn, so they can be
    // read in place on a little-endian machine.
    const auto *samples = reinterpret_cast<const qint16 *>(bytes.constData());
    const qsizetype count = bytes.size() / 2;
    constexpr double fullScale = 32768.0;
    constexpr int channels = 2;
    constexpr double rate = 44100.0;
    int peak = 0;
    qsizetype first = -1;
    qsizetype last = -1;
    for (qsizetype i = 0; i < count; ++i) {
        // Widening to int first matters for -32768, whose absolute value does not fit in 16 bits.
        const int value = std::abs(static_cast<int>(samples[i]));
        peak = std::max(peak, value);
        // The threshold is 1% of full scale, as in MonitorRecorder::audible(): 327.68, so a sample
        // of 328 counts and 327 does not.
        if (value > fullScale / 100) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    m_peak = peak / fullScale;
    // Indexes count samples of both channels, so each is halved to a frame number first. With
    // first = 882 and last = 88201 that is 44100 - 441 = 43659 frames, or 0.99 seconds. Quiet
    // stretches between the two are included.
    m_audible = first < 0 ? 0.0 : static_cast<double>(last / channels - first / channels) / rate;
}
