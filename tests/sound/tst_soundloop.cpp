// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// No cue is ever lost: the refresh cue raised through the window's cue path,
// each time by a fresh start of the program (so each cue is also the sound
// engine's first use), heard at the output of a PulseAudio sink of the test's
// own; a fresh server every ten cues. The rows add the timings that put a cue
// at risk: the same cue raised twice at once (the second restarts the first),
// another cue stopped by it, and the program closed right after the cue.
#include "datafolder.h"
#include "pulseserver.h"

#include <QTest>

#include <memory>

class SoundLoopTest : public QObject
{
    Q_OBJECT

private slots:
    void everyCueIsHeard_data();
    void everyCueIsHeard();
};

void SoundLoopTest::everyCueIsHeard_data()
{
    QTest::addColumn<QStringList>("cues");
    QTest::addColumn<int>("waitMs"); // from the cues to the close
    QTest::addColumn<int>("starts");

    QTest::newRow("alone") << QStringList{QStringLiteral("Refresh")} << 1800 << 20;
    QTest::newRow("twice at once")
        << QStringList{QStringLiteral("Refresh"), QStringLiteral("Refresh")} << 1800 << 10;
    QTest::newRow("after another cue")
        << QStringList{QStringLiteral("Placement"), QStringLiteral("Refresh")} << 1800 << 10;
    QTest::newRow("closed at once") << QStringList{QStringLiteral("Refresh")} << 0 << 10;
}

void SoundLoopTest::everyCueIsHeard()
{
    QFETCH(QStringList, cues);
    QFETCH(int, waitMs);
    QFETCH(int, starts);
    constexpr int cuesPerServer = 10;
    DataFolder data;
    QStringList lost;
    QStringList heard;
    std::unique_ptr<PulseServer> server;
    for (int c = 0; c < starts; ++c) {
        if (c % cuesPerServer == 0) {
            server = std::make_unique<PulseServer>();
            QVERIFY2(server->startTapped(), qPrintable(server->error()));
        }
        OutputTap output(*server);
        output.begin();

        QProcess driver;
        QProcessEnvironment env = server->clientEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        driver.setProcessEnvironment(env);
        driver.setWorkingDirectory(data.path());
        driver.start(QStringLiteral(CUE_DRIVER_PATH),
                     QStringList{QStringLiteral("--wait"), QString::number(waitMs)} + cues);
        QVERIFY(driver.waitForFinished(15000));
        QCOMPARE(driver.exitStatus(), QProcess::NormalExit);
        QCOMPARE(driver.exitCode(), 0);
        output.end();

        const double peak = output.peak();
        const double audible = output.audible();
        QVERIFY2(peak >= 0, "the sink's output cannot be read");
        const QString cue = QStringLiteral("start %1: peak %2, audible %3 s")
                                .arg(c + 1)
                                .arg(peak, 0, 'f', 3)
                                .arg(audible, 0, 'f', 3);
        heard << cue;
        // Pop.wav: a peak of 0.71 and 0.077 s above 1% of full scale.
        if (peak < 0.5 || audible < 0.06)
            lost << cue;
    }
    qInfo("%s", qPrintable(heard.join(QLatin1Char('\n'))));
    QVERIFY2(lost.isEmpty(),
             qPrintable(QStringLiteral("%1 of %2 cues not heard:\n").arg(lost.size()).arg(starts) +
                        lost.join(QLatin1Char('\n'))));
}

QTEST_GUILESS_MAIN(SoundLoopTest)

#include "tst_soundloop.moc"
