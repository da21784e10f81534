// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// SoundPlayer against a PulseAudio server of the test's own (null sink): what
// gets loaded, what plays in place of a broken file, and that cues never
// overlap or block. Without any sound output the player is driven in a child
// process, since Qt picks its audio server once per process.
#include "app/sound/soundplayer.h"

#include "cuenames.h"
#include "datafolder.h"
#include "pulseserver.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QSignalSpy>
#include <QSoundEffect>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using tessarin::Cue;
using tessarin::SoundPlayer;
using Damage = DataFolder::Damage;

namespace {

// File names of the player's effects that are playing right now.
QStringList playingFiles(const SoundPlayer &player)
{
    QStringList files;
    // The effects are found through Qt's parent-child tree, so one that isn't a descendant of the
    // player would go unseen. As every playing effect adds an entry, comparing with a one-name
    // list also proves that nothing else sounds.
    for (const QSoundEffect *effect : player.findChildren<QSoundEffect *>()) {
        if (effect->isPlaying())
            files << QFileInfo(effect->source().path()).fileName();
    }
    return files;
}

// Cut down to the bare file name, as playingFiles() does, so that the two can be compared whatever
// folder the sounds came from.
QString fileOf(Cue cue)
{
    return QFileInfo(QString::fromLatin1(tessarin::cue_file(cue))).fileName();
}

bool waitLoaded(SoundPlayer &, QSignalSpy &spy)
{
    // The count comes first because wait() answers only to a signal that arrives during the wait.
    // One already recorded would otherwise cost the full 8 seconds and fail.
    return spy.count() == 1 || spy.wait(8000);
}

} // namespace

// Qt Test runs the private slots in order: initTestCase() once, then each test once per data row,
// with cleanup() after every row. The rows share the sound server and the process's working
// folder.
class SoundPlayerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void loadsTheCueFilesOfTheWorkingFolder_data();
    void loadsTheCueFilesOfTheWorkingFolder();
    void brokenFilePlaysTheDefaultSound_data();
    void brokenFilePlaysTheDefaultSound();
    void playReturnsWhileTheSoundGoesOn();
    void newCueStopsThePreviousOne_data();
    void newCueStopsThePreviousOne();
    void withoutSoundOutputStaysSilentAndQuiet_data();
    void withoutSoundOutputStaysSilentAndQuiet();

private:
    PulseServer m_server;
    QString m_startDir;
};

// The export must follow a successful start and precede the first SoundPlayer, because the process
// keeps the audio server it first picks. A failure here makes Qt Test skip all the tests.
void SoundPlayerTest::initTestCase()
{
    m_startDir = QDir::currentPath();
    QVERIFY2(m_server.start(), qPrintable(m_server.error()));
    m_server.exportToThisProcess();
}

// The tests move the process into temporary folders. Going back here rather than at their ends
// also covers a row that fails, since a failed check returns from the test function at once.
void SoundPlayerTest::cleanup()
{
    QDir::setCurrent(m_startDir);
}

void SoundPlayerTest::loadsTheCueFilesOfTheWorkingFolder_data()
{
    QTest::addColumn<bool>("withData");
    QTest::addColumn<QByteArray>("folderName"); // a folder the data moves into
    QTest::newRow("mms beside the working folder") << true << QByteArray();
    QTest::newRow("started elsewhere") << false << QByteArray();
    // Bytes that are not UTF-8: the folder has no name Qt can write.
    QTest::newRow("a folder name that is not UTF-8") << true << QByteArray("game\xff\xfe");
}

void SoundPlayerTest::loadsTheCueFilesOfTheWorkingFolder()
{
    QFETCH(bool, withData);
    QFETCH(QByteArray, folderName);
    DataFolder data;
    QTemporaryDir elsewhere;
    // Must come before the player is made, as it looks for its files from the working folder. The
    // other folder is empty, so there every cue has to fall back to the default sound.
    QVERIFY(QDir::setCurrent(withData ? data.path() : elsewhere.path()));
    // Plain POSIX calls, because a QString path can't carry these bytes. The move names "mms"
    // relative to the data folder, so it has to happen before chdir() steps into the new folder.
    if (!folderName.isEmpty()) {
        QCOMPARE(::mkdir(folderName.constData(), 0700), 0);
        QCOMPARE(::rename("mms", (folderName + "/mms").constData()), 0);
        QCOMPARE(::chdir(folderName.constData()), 0);
    }

    SoundPlayer player;
    QSignalSpy loaded(&player, &SoundPlayer::loaded);
    QVERIFY(waitLoaded(player, loaded));
    QVERIFY(player.defaultReady());
    for (Cue cue : allCues) {
        QCOMPARE(player.source(cue),
                 withData ? SoundPlayer::Source::File : SoundPlayer::Source::Default);
    }
    // The files are read once: taking them away later changes nothing.
    if (withData) {
        // The oddly named folder stays, since the renaming at the end still needs it.
        if (folderName.isEmpty())
            QVERIFY(QDir(data.path()).removeRecursively());
        player.play(Cue::Loss);
        QTRY_COMPARE(playingFiles(player), QStringList{fileOf(Cue::Loss)});
    } else {
        player.play(Cue::Loss);
        QTRY_COMPARE(playingFiles(player), QStringList{QStringLiteral("default.wav")});
    }
    // Playing a cue must not set off a second load.
    QCOMPARE(loaded.count(), 1);
    if (!folderName.isEmpty()) {
        // Back under a name QTemporaryDir can remove.
        QCOMPARE(::chdir(".."), 0);
        // The sounds move out first, since rmdir() takes only an empty folder.
        QCOMPARE(::rename((folderName + "/mms").constData(), "mms"), 0);
        QCOMPARE(::rmdir(folderName.constData()), 0);
    }
}

void SoundPlayerTest::brokenFilePlaysTheDefaultSound_data()
{
    QTest::addColumn<Damage>("damage");
    QTest::addColumn<bool>("raisedWhileLoading");
    const std::pair<const char *, Damage> damages[] = {
        {"missing", Damage::Missing},    {"empty", Damage::Empty},
        {"garbage", Damage::Garbage},    {"header only", Damage::HeaderOnly},
        {"cut short", Damage::CutShort}, {"a part of a frame at the end", Damage::PartFrame}};
    for (const auto &[name, damage] : damages) {
        QTest::addRow("%s", name) << damage << false;
        QTest::addRow("%s, raised while loading", name) << damage << true;
    }
}

void SoundPlayerTest::brokenFilePlaysTheDefaultSound()
{
    QFETCH(Damage, damage);
    QFETCH(bool, raisedWhileLoading);
    const Cue broken = Cue::LevelUp;
    DataFolder data(broken, damage);
    QVERIFY(QDir::setCurrent(data.path()));

    SoundPlayer player;
    QSignalSpy loaded(&player, &SoundPlayer::loaded);
    if (raisedWhileLoading)
        player.play(broken);
    // Never handed to Qt, which would never finish some of these loads and
    // then could delete no effect of the process without waiting forever.
    for (const QSoundEffect *effect : player.findChildren<QSoundEffect *>())
        QVERIFY2(QFileInfo(effect->source().path()).fileName() != fileOf(broken),
                 qPrintable(effect->source().toString()));
    QVERIFY(waitLoaded(player, loaded));
    for (Cue cue : allCues) {
        QCOMPARE(player.source(cue),
                 cue == broken ? SoundPlayer::Source::Default : SoundPlayer::Source::File);
    }
    if (!raisedWhileLoading)
        player.play(broken);
    QTRY_COMPARE(playingFiles(player), QStringList{QStringLiteral("default.wav")});
    QVERIFY(player.isPlaying());
}

void SoundPlayerTest::playReturnsWhileTheSoundGoesOn()
{
    DataFolder data;
    QVERIFY(QDir::setCurrent(data.path()));
    SoundPlayer player;
    QSignalSpy loaded(&player, &SoundPlayer::loaded);
    QVERIFY(waitLoaded(player, loaded));

    for (Cue cue : allCues) {
        QElapsedTimer timer;
        timer.start();
        player.play(cue);
        // Read at once, so that the checks below don't count towards the time. A play() that
        // waited for its sound would need at least the 100 ms or so of the shortest cue, well over
        // the limit of 80.
        const qint64 took = timer.elapsed();
        // The shortest cue lasts about 100 ms before its silent tail.
        QVERIFY2(took < 80, qPrintable(QStringLiteral("play() took %1 ms").arg(took)));
        // Checked without retrying: the player must report the cue as playing by the time play()
        // returns.
        QVERIFY(player.isPlaying());
    }
    // The last cue plays once and ends by itself.
    QTRY_VERIFY_WITH_TIMEOUT(!player.isPlaying(), 5000);
}

void SoundPlayerTest::newCueStopsThePreviousOne_data()
{
    QTest::addColumn<Cue>("first");
    QTest::addColumn<Cue>("second");
    QTest::addColumn<QString>("heard");
    // LevelUp's file is garbage in every row: it stands for the default sound.
    QTest::newRow("level-up after a line") << Cue::SingleLine << Cue::Loss << fileOf(Cue::Loss);
    // A second effect started for the same file would show as two equal names, so this row also
    // catches a cue overlapping itself.
    QTest::newRow("same cue again") << Cue::MultiLine << Cue::MultiLine << fileOf(Cue::MultiLine);
    QTest::newRow("file after default") << Cue::LevelUp << Cue::Refresh << fileOf(Cue::Refresh);
    QTest::newRow("default after file") << Cue::LevelDown << Cue::LevelUp << "default.wav";
}

void SoundPlayerTest::newCueStopsThePreviousOne()
{
    QFETCH(Cue, first);
    QFETCH(Cue, second);
    QFETCH(QString, heard);
    DataFolder data(Cue::LevelUp, Damage::Garbage);
    QVERIFY(QDir::setCurrent(data.path()));
    SoundPlayer player;
    QSignalSpy loaded(&player, &SoundPlayer::loaded);
    QVERIFY(waitLoaded(player, loaded));

    player.play(first);
    QTRY_VERIFY(player.isPlaying());
    // The first cue is under way once its stream plays into the server.
    QVERIFY2(m_server.waitForSinkInputs(1), "the first cue opens no stream");

    // Every change of any effect from here on, as the effects playing then.
    QList<QStringList> changes;
    for (const QSoundEffect *effect : player.findChildren<QSoundEffect *>()) {
        connect(effect, &QSoundEffect::playingChanged, this,
                [&] { changes << playingFiles(player); });
    }
    player.play(second);
    QCOMPARE(playingFiles(player), QStringList{heard});
    // Till the second cue has played out and its stream is gone, nothing but
    // it is heard: the first does not come back behind it.
    QTRY_VERIFY_WITH_TIMEOUT(!player.isPlaying(), 5000);
    QVERIFY2(m_server.waitForSinkInputs(0), "a stream plays on after the cues");
    for (const QStringList &playing : std::as_const(changes)) {
        if (!playing.isEmpty())
            QCOMPARE(playing, QStringList{heard});
    }
    QVERIFY(playingFiles(player).isEmpty());
}

void SoundPlayerTest::withoutSoundOutputStaysSilentAndQuiet_data()
{
    QTest::addColumn<bool>("serverWithoutSink");
    QTest::newRow("no sound server") << false;
    QTest::newRow("server without a sound card") << true;
}

void SoundPlayerTest::withoutSoundOutputStaysSilentAndQuiet()
{
    QFETCH(bool, serverWithoutSink);
    // Declared outside the branch so that the server lives until the child process has ended.
    PulseServer sinkless;
    QProcessEnvironment env;
    if (serverWithoutSink) {
        QVERIFY2(sinkless.start(false), qPrintable(sinkless.error()));
        env = sinkless.clientEnvironment();
    } else {
        // The folder is removed at the end of this block, before the child starts, so nothing can
        // be listening at the socket path inside it.
        QTemporaryDir nowhere;
        env = m_server.clientEnvironment();
        env.insert(QStringLiteral("PULSE_SERVER"),
                   QStringLiteral("unix:") + nowhere.path() + QStringLiteral("/no-such-socket"));
    }
    DataFolder data;
    QProcess playcue;
    playcue.setProcessEnvironment(env);
    // The cue files are all there, so the silence comes from the missing output and not from
    // missing sounds.
    playcue.setWorkingDirectory(data.path());
    QElapsedTimer timer;
    timer.start();
    playcue.start(QStringLiteral(PLAYCUE_PATH),
                  {QStringLiteral("--wait"), QStringLiteral("200"), QStringLiteral("Placement"),
                   QStringLiteral("LevelUp"), QStringLiteral("Refresh"), QStringLiteral("Loss")});
    // Longer than the 5 seconds allowed below, so a child that is merely slow gets the clearer
    // message there. The exit status is checked before the code, which means nothing after a
    // crash.
    QVERIFY(playcue.waitForFinished(15000));
    QCOMPARE(playcue.exitStatus(), QProcess::NormalExit);
    QCOMPARE(playcue.exitCode(), 0);
    QVERIFY2(timer.elapsed() < 5000, "no sound output made the player hang");
    QVERIFY(playcue.readAllStandardOutput().startsWith("play took"));
    // Trimming drops the final line break, so one message counts 0 breaks and two count 1, which
    // fails.
    const QByteArray errors = playcue.readAllStandardError().trimmed();
    QVERIFY2(errors.count('\n') == 0, errors.constData()); // one line at most
}

QTEST_GUILESS_MAIN(SoundPlayerTest)

#include "tst_soundplayer.moc"
