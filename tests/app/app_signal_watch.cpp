// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// An end signal is never lost behind a busy event loop: a copy of this test
// runs as a child with the game's two signal answers (SessionEnd in the loop,
// SignalWatch beside it) and a save that writes a file; the child's loop runs,
// or is stuck in a loop of its own; the test signals it and reads how it
// ended and what it saved.
#include "app/sessionend.h"
#include "app/signalwatch.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstring>

#include <unistd.h>

using namespace std::chrono_literals;

namespace {

// The child: argv = self --child MODE SAVEFILE GRACE_MS
int child(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QString mode = QString::fromLatin1(argv[2]);
    const QString saveFile = QString::fromLocal8Bit(argv[3]);
    const auto grace = std::chrono::milliseconds(std::atoi(argv[4]));
    auto save = [&](QString *why) {
        if (mode == QLatin1String("stuck-failing")) {
            *why = QStringLiteral("the disk is full");
            return false;
        }
        QFile f(saveFile);
        if (!f.open(QIODevice::Append))
            return false;
        f.write("saved\n");
        return true;
    };
    tessarin::SessionEnd sessionEnd(save);
    tessarin::SignalWatch watch(save, grace);
    watch.start();
    if (mode.startsWith(QLatin1String("stuck"))) {
        // A handler that never returns: the loop takes no more events.
        QTimer::singleShot(0, [] {
            std::printf("ready\n");
            std::fflush(stdout);
            std::atomic<unsigned long> spin = 0;
            for (;;)
                spin.fetch_add(1, std::memory_order_relaxed);
        });
    } else {
        QTimer::singleShot(0, [] {
            std::printf("ready\n");
            std::fflush(stdout);
        });
    }
    return app.exec();
}

struct Ended
{
    int exitCode = -1;
    bool crashed = false;
    qint64 ms = 0;
    QByteArray saved;
    QByteArray err;
};

Ended runChild(const QString &mode, int graceMs, int count)
{
    QTemporaryDir dir;
    const QString saveFile = dir.filePath(QStringLiteral("saved.txt"));
    QProcess p;
    p.start(QCoreApplication::applicationFilePath(),
            {QStringLiteral("--child"), mode, saveFile, QString::number(graceMs)});
    Ended e;
    if (!p.waitForStarted(10000))
        return e;
    while (!p.readAllStandardOutput().contains("ready") && p.state() == QProcess::Running)
        p.waitForReadyRead(10000);
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < count; ++i) {
        ::kill(pid_t(p.processId()), SIGTERM);
        QTest::qWait(50);
    }
    if (p.state() != QProcess::NotRunning && !p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished();
        e.crashed = true;
    }
    e.ms = clock.elapsed();
    e.exitCode = p.exitCode();
    e.crashed = e.crashed || p.exitStatus() != QProcess::NormalExit;
    e.err = p.readAllStandardError();
    QFile f(saveFile);
    if (f.open(QIODevice::ReadOnly))
        e.saved = f.readAll();
    return e;
}

} // namespace

class SignalWatchTest : public QObject
{
    Q_OBJECT
private slots:
    void runningLoopSavesOnce();
    void stuckLoopSavesAfterTheGrace();
    void stuckLoopSecondSignalEndsAtOnce();
    void stuckLoopFailedSaveSaysSo();
};

// The loop answers: SessionEnd saves and the loop ends; the watch adds
// nothing.
void SignalWatchTest::runningLoopSavesOnce()
{
    const Ended e = runChild(QStringLiteral("running"), 2000, 1);
    QVERIFY(!e.crashed);
    QCOMPARE(e.exitCode, 0);
    QCOMPARE(e.saved, QByteArray("saved\n"));
}

void SignalWatchTest::stuckLoopSavesAfterTheGrace()
{
    const Ended e = runChild(QStringLiteral("stuck"), 1000, 1);
    QVERIFY2(!e.crashed, e.err.constData());
    QCOMPARE(e.exitCode, 0);
    QCOMPARE(e.saved, QByteArray("saved\n"));
    QVERIFY2(e.ms >= 900, QByteArray::number(e.ms).constData());
    QVERIFY2(e.err.contains("SIGTERM while the game did not answer: the game is saved"),
             e.err.constData());
}

void SignalWatchTest::stuckLoopSecondSignalEndsAtOnce()
{
    // A grace longer than the wait below: only the second signal ends it.
    const Ended e = runChild(QStringLiteral("stuck"), 60000, 2);
    QVERIFY2(!e.crashed, e.err.constData());
    QCOMPARE(e.exitCode, 0);
    QCOMPARE(e.saved, QByteArray("saved\n"));
    QVERIFY2(e.ms < 20000, QByteArray::number(e.ms).constData());
}

void SignalWatchTest::stuckLoopFailedSaveSaysSo()
{
    const Ended e = runChild(QStringLiteral("stuck-failing"), 500, 1);
    QVERIFY(!e.crashed);
    QCOMPARE(e.exitCode, 1);
    QVERIFY2(e.err.contains("could not be saved: the disk is full"), e.err.constData());
}

int main(int argc, char **argv)
{
    if (argc >= 5 && std::strcmp(argv[1], "--child") == 0)
        return child(argc, argv);
    QCoreApplication app(argc, argv);
    SignalWatchTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "app_signal_watch.moc"
