// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// No cue is ever lost: the refresh cue raised through the window's cue path,
// each time by a fresh start of the program (so each cue is also the sound
// engine's first use), recorded through the null sink of a PulseAudio server
// of the test's own; a fresh server every ten cues.
#include "datafolder.h"
#include "pulseserver.h"

#include <QTest>
#include <QThread>

#include <memory>

class SoundLoopTest : public QObject
{
    Q_OBJECT

private slots:
    void everyCueIsHeard();
};

void SoundLoopTest::everyCueIsHeard()
{
    constexpr int servers = 5;
    constexpr int cuesPerServer = 10;
    DataFolder data;
    QStringList lost;
    QStringList heard;
    for (int s = 0; s < servers; ++s) {
        auto server = std::make_unique<PulseServer>();
        QVERIFY2(server->start(), qPrintable(server->error()));
        // Settled, as a desktop's long-running server is.
        QThread::msleep(1500);
        for (int c = 0; c < cuesPerServer; ++c) {
            MonitorRecorder recorder(*server);
            QVERIFY2(recorder.start(), qPrintable(recorder.error()));
            QThread::msleep(400);

            QProcess driver;
            QProcessEnvironment env = server->clientEnvironment();
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
            driver.setProcessEnvironment(env);
            driver.setWorkingDirectory(data.path());
            driver.start(
                QStringLiteral(CUE_DRIVER_PATH),
                {QStringLiteral("--wait"), QStringLiteral("1800"), QStringLiteral("Refresh")});
            QVERIFY(driver.waitForFinished(15000));
            QCOMPARE(driver.exitCode(), 0);
            QThread::msleep(200);
            QVERIFY2(recorder.stop(), qPrintable(recorder.error()));

            const double peak = recorder.peak();
            const double audible = recorder.audible();
            QVERIFY2(peak >= 0, "sox could not read the recording");
            const QString cue = QStringLiteral("server %1 cue %2: peak %3, audible %4 s")
                                    .arg(s + 1)
                                    .arg(c + 1)
                                    .arg(peak, 0, 'f', 3)
                                    .arg(audible, 0, 'f', 3);
            heard << cue;
            // Pop.wav: a peak of 0.71 and 0.077 s above 1% of full scale.
            if (peak < 0.5 || audible < 0.06)
                lost << cue;
        }
    }
    qInfo("%s", qPrintable(heard.join(QLatin1Char('\n'))));
    QVERIFY2(lost.isEmpty(), qPrintable(QStringLiteral("%1 of %2 cues not heard:\n")
                                            .arg(lost.size())
                                            .arg(servers * cuesPerServer) +
                                        lost.join(QLatin1Char('\n'))));
}

QTEST_GUILESS_MAIN(SoundLoopTest)

#include "tst_soundloop.moc"
