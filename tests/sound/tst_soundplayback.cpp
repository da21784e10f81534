// Cues really reach the speaker: the cue driver (the window when it is built,
// else the bare player) plays into the null sink of a PulseAudio server of the
// test's own, whose monitor parec records; sox measures what was heard.
#include "datafolder.h"
#include "pulseserver.h"

#include <QTest>
#include <QThread>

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
    // Heard lengths above 1% of full scale, measured: TympaniBing 0.32-0.46 s, the
    // default sound 0.28 s, PenClicking 0.01-0.09 s.
    QTest::newRow("loss cue") << QStringList{"Loss"} << Damage::None << 0.25 << 1.2;
    QTest::newRow("sound effects off")
        << QStringList{"--gate-off", "Loss"} << Damage::None << 0.0 << 0.0;
    QTest::newRow("missing file gives the default sound")
        << QStringList{"LevelUp"} << Damage::Missing << 0.15 << 0.45;
    QTest::newRow("second cue of an event cuts the first")
        << QStringList{"Loss", "Placement"} << Damage::None << 0.005 << 0.2;
}

void SoundPlaybackTest::cueIsHeard()
{
    QFETCH(QStringList, args);
    QFETCH(Damage, levelUpDamage);
    QFETCH(double, minAudible);
    QFETCH(double, maxAudible);
    DataFolder data(Cue::LevelUp, levelUpDamage);

    MonitorRecorder recorder(m_server);
    QVERIFY2(recorder.start(), qPrintable(recorder.error()));
    QElapsedTimer recording;
    recording.start();

    QProcess driver;
    QProcessEnvironment env = m_server.clientEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    driver.setProcessEnvironment(env);
    driver.setWorkingDirectory(data.path());
    driver.start(QStringLiteral(CUE_DRIVER_PATH), args);
    QVERIFY(driver.waitForFinished(15000));
    QCOMPARE(driver.exitCode(), 0);

    // About four seconds in all, so a late or looping sound is caught too.
    QThread::msleep(static_cast<unsigned long>(std::max<qint64>(0, 4000 - recording.elapsed())));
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
