// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Cues really reach the speaker: the cue driver (the window when it is built,
// else the bare player) plays into the null sink of a PulseAudio server of the
// test's own, whose monitor parec records; sox measures what was heard.
#include "datafolder.h"
#include "pulseserver.h"

#include <QTest>

using tessarin::Cue;
using Damage = DataFolder::Damage;

class SoundPlaybackTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cueIsHeard_data();
    void cueIsHeard();

private:
    PulseServer m_server;
};

void SoundPlaybackTest::initTestCase()
{
    QVERIFY2(m_server.start(), qPrintable(m_server.error()));
}

void SoundPlaybackTest::cueIsHeard_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<Damage>("levelUpDamage");
    QTest::addColumn<double>("minAudible"); // seconds of sound heard; 0: silence
    QTest::addColumn<double>("maxAudible");
    // Heard lengths above 1% of full scale: the files hold 0.88 s (TympaniBing),
    // 0.30 s (the default sound) and 0.09 s (PenClicking, two clicks) of it. A
    // cue is heard in full; the one it cuts off is not heard after it.
    QTest::newRow("loss cue") << QStringList{"Loss"} << Damage::None << 0.8 << 1.2;
    QTest::newRow("sound effects off")
        << QStringList{"--gate-off", "Loss"} << Damage::None << 0.0 << 0.0;
    QTest::newRow("missing file gives the default sound")
        << QStringList{"LevelUp"} << Damage::Missing << 0.27 << 0.45;
    QTest::newRow("second cue of an event cuts the first")
        << QStringList{"Loss", "Placement"} << Damage::None << 0.07 << 0.2;
}

void SoundPlaybackTest::cueIsHeard()
{
    QFETCH(QStringList, args);
    QFETCH(Damage, levelUpDamage);
    QFETCH(double, minAudible);
    QFETCH(double, maxAudible);
    DataFolder data(Cue::LevelUp, levelUpDamage);

    MonitorRecorder recorder(m_server);
    // Recording once the monitor's samples come in: a cue stream opened while
    // the sink is still changing over to the recorder's latency is cut short.
    QVERIFY2(recorder.start(), qPrintable(recorder.error()));

    QProcess driver;
    QProcessEnvironment env = m_server.clientEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    driver.setProcessEnvironment(env);
    driver.setWorkingDirectory(data.path());
    driver.start(QStringLiteral(CUE_DRIVER_PATH), args);
    QVERIFY(driver.waitForFinished(15000));
    QCOMPARE(driver.exitCode(), 0);

    // Nothing more plays once the driver's streams are gone; the recording
    // then takes in the rest of what the sink played, a late sound included.
    QVERIFY2(m_server.waitForSinkInputs(0), "the driver's stream outlives it");
    QVERIFY2(recorder.recordOn(0.5), qPrintable(recorder.error()));
    QVERIFY2(recorder.stop(), qPrintable(recorder.error()));

    const double peak = recorder.peak();
    const double audible = recorder.audible();
    qInfo("peak %.3f, audible %.3f s", peak, audible);
    QVERIFY2(peak >= 0, "sox could not read the recording");
    if (maxAudible == 0) {
        QVERIFY(peak < 0.01);
    } else {
        QVERIFY(peak > 0.1);
        QVERIFY(audible >= minAudible);
        QVERIFY(audible <= maxAudible);
    }
}

QTEST_GUILESS_MAIN(SoundPlaybackTest)

#include "tst_soundplayback.moc"
