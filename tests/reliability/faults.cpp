// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Faults around the real window, offscreen: a broken background bitmap, broken
// sound files, a data folder or settings file that cannot be written, a full
// file system at the save, and a score server that misbehaves. Each must end
// in the designed message or in silence: never a crash, a hang, or a lost or
// half-written save.
//
// The tests run as root in the build containers, where mode bits do not stop
// reads or writes: an unreadable bitmap is a directory named fon.bmp, a
// read-only folder is a read-only bind mount, and a full disk a small tmpfs.
// The mounts are skipped (with a message) where mounting is not permitted.
#include "formfixture.h"
#include "gridtext.h"

#include "app/clicklabel.h"
#include "app/imagecontrol.h"
#include "app/panelcontrol.h"
#include "app/sound/soundplayer.h"
#include "net/probeconfig.h"

#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QSslCertificate>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The saved game read back in full, or an empty string with the reason in
// `why`: every key present once, Base64 numbers, digit grids of full length.
QString savedState(const QString &path, QString *why)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *why = QStringLiteral("cannot read ") + path;
        return {};
    }
    const QList<QByteArray> lines = file.readAll().split('\n');
    QMap<QByteArray, QByteArray> keys;
    bool inSets = false;
    for (QByteArray line : lines) {
        line = line.trimmed();
        if (line.startsWith('['))
            inSets = line == "[sets]";
        else if (inSets && line.contains('=')) {
            const qsizetype eq = line.indexOf('=');
            const QByteArray key = line.left(eq).trimmed().toLower();
            if (keys.contains(key)) {
                *why = QStringLiteral("key %1 twice").arg(QString::fromLatin1(key));
                return {};
            }
            keys.insert(key, line.mid(eq + 1).trimmed());
        }
    }
    QString out;
    for (const char *key : {"dot1", "dot2"}) {
        bool ok = false;
        const auto decoded = QByteArray::fromBase64Encoding(
            keys.value(key), QByteArray::AbortOnBase64DecodingErrors);
        const int value = decoded ? decoded.decoded.toInt(&ok) : 0;
        if (!ok) {
            *why = QStringLiteral("%1 is not a Base64 number").arg(QLatin1String(key));
            return {};
        }
        out += QString::number(value) + QLatin1Char(' ');
    }
    for (auto [key, length] : {std::pair{"dot4", 100}, {"dot5", 9}, {"dot6", 9}}) {
        const QByteArray v = keys.value(key);
        if (v.size() != length || v.count('0') + v.count('1') != length) {
            *why = QStringLiteral("%1 is %2").arg(QLatin1String(key), QString::fromLatin1(v));
            return {};
        }
        out += QString::fromLatin1(v) + QLatin1Char(' ');
    }
    return out.trimmed();
}

QString stateText(const tessarin::GameState &s)
{
    return QStringLiteral("%1 %2 %3 %4 %5")
        .arg(s.maxscore)
        .arg(s.score)
        .arg(boardText(s.poligon), figureText(s.fig), figureText(s.fig2));
}

// Files beside set.ini that a save left behind (temporary copies).
QStringList leftovers(const QString &folder)
{
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    names = names.filter(QStringLiteral("set.ini"));
    names.removeAll(QStringLiteral("set.ini"));
    return names;
}

int run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    if (!p.waitForFinished(10000))
        return -1;
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// A mount made by the test and undone when it goes.
class Mount
{
public:
    // `options`: mount arguments before the target folder.
    bool mount(const QStringList &args, const QString &target)
    {
        if (run(QStringLiteral("mount"), args + QStringList{target}) != 0)
            return false;
        m_target = target;
        return true;
    }
    bool remount(const QStringList &args)
    {
        return run(QStringLiteral("mount"), args + QStringList{m_target}) == 0;
    }
    ~Mount()
    {
        if (!m_target.isEmpty() && run(QStringLiteral("umount"), {m_target}) != 0)
            run(QStringLiteral("umount"), {QStringLiteral("-l"), m_target});
    }

private:
    QString m_target;
};

// A window whose game has been played a little, so a save has something to lose.
struct PlayedFixture : FormFixture
{
    PlayedFixture()
    {
        form().ui().CheckBox2->setChecked(false);
        showAndActivate();
        s().maxscore = 321;
        s().score = 123;
        s().poligon[2][3] = 1;
        s().poligon[10][10] = 1;
    }
    QString mms() const { return path(QStringLiteral("mms")); }
    QString ini() const { return path(QStringLiteral("mms/set.ini")); }
    // A close that must fail with the write message and keep the window open.
    void closeRefused()
    {
        errors.clear();
        QVERIFY(!form().close());
        QCOMPARE(errors, QStringList{QStringLiteral("Unable to write to mms\\set.ini.")});
        QVERIFY(form().isVisible());
    }
};

} // namespace

class Faults : public QObject
{
    Q_OBJECT
private slots:
    void brokenBackgroundGivesItsMessageAndPlayGoesOn_data();
    void brokenBackgroundGivesItsMessageAndPlayGoesOn();
    void brokenSoundFilesFallBackToTheDefaultSound_data();
    void brokenSoundFilesFallBackToTheDefaultSound();
    void unwritableSaveIsRefusedAndTheOldFileKept_data();
    void unwritableSaveIsRefusedAndTheOldFileKept();
    void settingsFileThatIsNotAFile_data();
    void settingsFileThatIsNotAFile();
    void fullFileSystemAtTheSave();
    void misbehavingScoreServerNeverHangsOrShows_data();
    void misbehavingScoreServerNeverHangsOrShows();

private:
    QTemporaryDir m_certs;
};

void Faults::brokenBackgroundGivesItsMessageAndPlayGoesOn_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("message");
    const QString bitmap = QStringLiteral("%1/mms/fon.bmp");
    QTest::newRow("missing") << "missing"
                             << "Cannot open file \"%1\". No such file or directory.";
    // Root reads a chmod 000 file anyway; a folder in its place cannot be read.
    QTest::newRow("unreadable (a folder)")
        << "folder"
        << "Cannot open file \"%1\". file to open is a directory.";
    QTest::newRow("truncated") << "truncated"
                               << "Bitmap image is not valid: \"%1\"";
    QTest::newRow("not a bitmap") << "text"
                                  << "Bitmap image is not valid: \"%1\"";
    QTest::newRow("empty") << "empty"
                           << "Bitmap image is not valid: \"%1\"";
}

void Faults::brokenBackgroundGivesItsMessageAndPlayGoesOn()
{
    QFETCH(QString, fault);
    QFETCH(QString, message);

    FormFixture f;
    const QString bmp = f.path(QStringLiteral("mms/fon.bmp"));
    QFile original(bmp);
    QVERIFY(original.open(QIODevice::ReadOnly));
    const QByteArray bytes = original.readAll();
    original.close();
    QVERIFY(QFile::remove(bmp));
    if (fault == QLatin1String("folder")) {
        QVERIFY(QDir().mkdir(bmp));
    } else if (fault != QLatin1String("missing")) {
        QFile broken(bmp);
        QVERIFY(broken.open(QIODevice::WriteOnly));
        if (fault == QLatin1String("truncated"))
            broken.write(bytes.left(100)); // the headers and a few pixels
        else if (fault == QLatin1String("text"))
            broken.write("BM this is not a bitmap\n");
    }
    const QString expected = message.arg(QDir::toNativeSeparators(
        QDir(f.path(QString())).absoluteFilePath(QStringLiteral("mms/fon.bmp"))));

    // First start: the hand-off paints the preview first, and that fails.
    f.form().ui().CheckBox2->setChecked(false);
    f.showAndActivate();
    QCOMPARE(f.errors, QStringList{expected});

    // Play goes on: each hand-off gives the message again, nothing worse.
    f.errors.clear();
    f.s().score = 50;
    QTest::mouseClick(f.form().ui().Image3, Qt::LeftButton, {}, QPoint(16, 16));
    QCOMPARE(f.s().score, 45);
    QCOMPARE(f.errors, QStringList{expected});

    // The close saves the game complete.
    f.errors.clear();
    QVERIFY(f.form().close());
    QVERIFY(f.errors.isEmpty());
    QString why;
    QCOMPARE(savedState(f.path(QStringLiteral("mms/set.ini")), &why), stateText(f.s()));
}

void Faults::brokenSoundFilesFallBackToTheDefaultSound_data()
{
    QTest::addColumn<QString>("fault");
    QTest::newRow("missing") << "missing";
    QTest::newRow("garbage") << "garbage";
    QTest::newRow("empty") << "empty";
    QTest::newRow("RIFF header only") << "header";
    QTest::newRow("a folder") << "folder";
}

void Faults::brokenSoundFilesFallBackToTheDefaultSound()
{
    QFETCH(QString, fault);
    static const char *const files[] = {"PenClicking.wav",  "WoodPlankFlicks.wav",
                                        "CartoonBoing.wav", "LevelUp.wav",
                                        "LevelDown.wav",    "Pop.wav",
                                        "TympaniBing.wav"};
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("mms")));
    for (const char *name : files) {
        const QString file = dir.filePath(QStringLiteral("mms/") + QLatin1String(name));
        if (fault == QLatin1String("missing"))
            continue;
        if (fault == QLatin1String("folder")) {
            QVERIFY(QDir().mkdir(file));
            continue;
        }
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        if (fault == QLatin1String("garbage")) {
            QByteArray noise(30000, '\0');
            for (int i = 0; i < noise.size(); ++i)
                noise[i] = char((i * 7919 + 13) % 251);
            out.write(noise);
        } else if (fault == QLatin1String("header")) {
            out.write(QByteArray("RIFF\xff\xff\x00\x00WAVEfmt ", 16));
        }
    }
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    {
        tessarin::SoundPlayer player;
        QSignalSpy loaded(&player, &tessarin::SoundPlayer::loaded);
        QVERIFY(loaded.count() == 1 || loaded.wait(15000));
        for (int i = 0; i < 7; ++i) {
            const auto cue = static_cast<tessarin::Cue>(i);
            QVERIFY2(player.source(cue) == tessarin::SoundPlayer::Source::Default, files[i]);
            player.play(cue); // returns at once, throws nothing
        }
        QTest::qWait(50);
    }
    QDir::setCurrent(previous);
}

void Faults::unwritableSaveIsRefusedAndTheOldFileKept_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("reason");
    QTest::newRow("mms missing") << "missing"
                                 << "No such file or directory";
    QTest::newRow("set.ini read-only (mode bits)") << "readonly-file"
                                                   << "Permission denied";
    QTest::newRow("mms read-only (read-only bind mount)") << "readonly-folder"
                                                          << "Read-only file system";
}

void Faults::unwritableSaveIsRefusedAndTheOldFileKept()
{
    QFETCH(QString, fault);
    QFETCH(QString, reason);
    PlayedFixture f;
    // An earlier save, which a refused save must leave whole.
    const QByteArray old = "[sets]\ndot1=OTk=\ndot2=OQ==\ndot4=1\ndot5=1\ndot6=11\n";
    {
        QFile out(f.ini());
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(old);
    }
    Mount mount;
    const QString moved = f.path(QStringLiteral("mms-away"));
    if (fault == QLatin1String("missing")) {
        QVERIFY(QDir().rename(f.mms(), moved));
    } else if (fault == QLatin1String("readonly-file")) {
        QVERIFY(QFile::setPermissions(f.ini(), QFileDevice::ReadOwner | QFileDevice::ReadGroup |
                                                   QFileDevice::ReadOther));
    } else {
        if (!mount.mount({QStringLiteral("--bind"), f.mms()}, f.mms()))
            QSKIP("mount --bind is not permitted here");
        QVERIFY(mount.remount({QStringLiteral("-o"), QStringLiteral("remount,ro,bind")}));
    }

    // The first close gives the designed box; every later one tries again,
    // fails again and asks, with the reason and the full path.
    f.closeRefused();
    f.errors.clear();
    QVERIFY(!f.form().close());
    QVERIFY(f.errors.isEmpty());
    QCOMPARE(f.questions, QStringList{reason + QLatin1Char('|') + QDir::cleanPath(f.ini())});
    QVERIFY(f.form().isVisible());

    if (fault == QLatin1String("missing")) {
        QVERIFY(!QFileInfo::exists(f.mms()));
        QVERIFY(QDir().rename(moved, f.mms()));
    }
    {
        QFile in(f.ini());
        QVERIFY(in.open(QIODevice::ReadOnly));
        QCOMPARE(in.readAll(), old);
    }
    QCOMPARE(leftovers(f.mms()), QStringList());

    if (fault == QLatin1String("readonly-file"))
        QVERIFY(QFile::setPermissions(f.ini(), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    if (fault == QLatin1String("readonly-folder"))
        QVERIFY(mount.remount({QStringLiteral("-o"), QStringLiteral("remount,rw,bind")}));
    f.errors.clear();
    QVERIFY(f.form().close());
    QVERIFY(f.errors.isEmpty());
    QString why;
    QCOMPARE(savedState(f.ini(), &why), stateText(f.s()));
}

void Faults::settingsFileThatIsNotAFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("a folder") << "folder";
    QTest::newRow("a FIFO with a game waiting in it") << "fifo";
    QTest::newRow("a link to /dev/zero") << "zero";
}

void Faults::settingsFileThatIsNotAFile()
{
    QFETCH(QString, kind);
    FormFixture f;
    const QString ini = f.path(QStringLiteral("mms/set.ini"));
    const QByteArray game = "[sets]\ndot1=NDU=\ndot2=NDU=\n";
    int fifo = -1;
    if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkdir(ini));
        QVERIFY(QFile::copy(QStringLiteral(TESSARIN_DATA_DIR "/mms/Pop.wav"),
                            ini + QStringLiteral("/inside")));
    } else if (kind == QLatin1String("fifo")) {
        QCOMPARE(::mkfifo(QFile::encodeName(ini).constData(), 0600), 0);
        // Held open both ways by the test, with a saved game in it that the
        // start must not take.
        fifo = ::open(QFile::encodeName(ini).constData(), O_RDWR | O_NONBLOCK);
        QVERIFY(fifo >= 0);
        QCOMPARE(::write(fifo, game.constData(), size_t(game.size())), ssize_t(game.size()));
    } else {
        // Where the machine lets only root read /dev/zero, /dev/full: endless
        // zeros as well, that any user may read.
        QVERIFY(QFile::link(
            QLatin1String(::access("/dev/zero", R_OK) == 0 ? "/dev/zero" : "/dev/full"), ini));
    }
    f.form().ui().CheckBox2->setChecked(false);
    f.showAndActivate();
    // Said at the start, as any settings file that cannot be read is; a new
    // game, and nothing taken from it.
    QCOMPARE(f.errors,
             QStringList{QStringLiteral("Unable to read mms\\set.ini: not a regular file.")});
    QCOMPARE(f.s().score, 0);
    QCOMPARE(f.s().maxscore, 0);
    QCOMPARE(boardText(f.s().poligon), QString(100, QLatin1Char('0')));
    if (fifo >= 0) {
        QByteArray left(game.size() + 1, '\0');
        QCOMPARE(::read(fifo, left.data(), size_t(left.size())), ssize_t(game.size()));
        QCOMPARE(left.left(game.size()), game);
        ::close(fifo);
    }

    f.errors.clear();
    QVERIFY(!f.form().close());
    QCOMPARE(f.errors, QStringList{QStringLiteral("Unable to write to mms\\set.ini.")});
    if (kind == QLatin1String("folder")) {
        QVERIFY(QFileInfo(ini).isDir());
        QVERIFY(QFileInfo::exists(ini + QStringLiteral("/inside")));
    }
    QCOMPARE(leftovers(f.path(QStringLiteral("mms"))), QStringList());
}

void Faults::fullFileSystemAtTheSave()
{
    PlayedFixture f;
    // The data folder becomes a 64 KiB tmpfs holding an earlier save and a
    // filler that leaves too little room for a new one.
    Mount mount;
    if (!mount.mount({QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                      QStringLiteral("size=64k"), QStringLiteral("tmpfs")},
                     f.mms()))
        QSKIP("mounting a tmpfs is not permitted here");
    const QByteArray old = "[sets]\ndot1=OTk=\ndot2=OQ==\ndot4=1\ndot5=1\ndot6=11\n";
    {
        QFile out(f.ini());
        QVERIFY(out.open(QIODevice::WriteOnly));
        QCOMPARE(out.write(old), old.size());
    }
    const QString filler = f.path(QStringLiteral("mms/filler"));
    {
        QFile out(filler);
        QVERIFY(out.open(QIODevice::WriteOnly));
        const QByteArray block(512, 'f');
        while (out.write(block) == block.size() && out.flush()) {
        }
    }
    f.closeRefused();
    {
        QFile in(f.ini());
        QVERIFY(in.open(QIODevice::ReadOnly));
        QCOMPARE(in.readAll(), old);
    }
    QCOMPARE(leftovers(f.mms()), QStringList());

    // Room again: the next close saves the whole game.
    QVERIFY(QFile::remove(filler));
    f.errors.clear();
    QVERIFY(f.form().close());
    QVERIFY(f.errors.isEmpty());
    QString why;
    QCOMPARE(savedState(f.ini(), &why), stateText(f.s()));
    QCOMPARE(leftovers(f.mms()), QStringList());
}

void Faults::misbehavingScoreServerNeverHangsOrShows_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("buildBounds");
    QTest::newRow("garbage instead of TLS") << "garbage" << false;
    QTest::newRow("connection reset") << "reset" << false;
    QTest::newRow("garbage instead of HTTP") << "tls-garbage" << false;
    QTest::newRow("reset after the request") << "tls-reset" << false;
    QTest::newRow("one byte a second") << "trickle" << false;
    QTest::newRow("one byte a second, the game's own bounds") << "trickle" << true;
}

void Faults::misbehavingScoreServerNeverHangsOrShows()
{
    QFETCH(QString, mode);
    QFETCH(bool, buildBounds);
    // A test CA and a server certificate, made once for every row.
    QTemporaryDir &certs = m_certs;
    if (!QFileInfo::exists(certs.filePath("ca.pem")))
        QCOMPARE(run(QStringLiteral(TESSARIN_PYTHON),
                     {QStringLiteral(TESSARIN_PROBE_SERVER), QStringLiteral("certs"), certs.path(),
                      QStringLiteral(TESSARIN_OPENSSL)}),
                 0);
    QProcess server;
    server.start(QStringLiteral(TESSARIN_PYTHON),
                 {QStringLiteral(TESSARIN_FAULT_SERVER), mode, certs.filePath("server.pem"),
                  certs.filePath("server.key")});
    QVERIFY(server.waitForReadyRead(10000));
    const QByteArray line = server.readLine().trimmed();
    QVERIFY2(line.startsWith("PORT "), line.constData());
    const int port = line.mid(5).toInt();

    PlayedFixture f;
    tessarin::ProbeConfig config;
    config.url = QUrl(QStringLiteral("https://127.0.0.1:%1/games/tessarin/testapi.php").arg(port));
    config.extraCaCertificates = QSslCertificate::fromPath(certs.filePath("ca.pem"));
    QVERIFY(!config.extraCaCertificates.isEmpty());
    // Short bounds keep the test short; the game's own are checked once.
    const tessarin::ProbeConfig game = tessarin::ProbeConfig::forBuild();
    config.stallTimeout = buildBounds ? game.stallTimeout : std::chrono::milliseconds(2000);
    config.totalTimeout = buildBounds ? game.totalTimeout : std::chrono::milliseconds(4000);
    f.form().setProbeConfig(std::make_shared<const tessarin::ProbeConfig>(config));

    const QString before = stateText(f.s());
    QTest::mouseClick(f.form().ui().Image4, Qt::LeftButton, {}, QPoint(16, 16));
    QVERIFY(f.form().ui().Panel2->isVisible());
    f.form().ui().Edit1->setText(QStringLiteral("+"));
    QElapsedTimer timer;
    timer.start();
    QTest::mouseClick(f.form().ui().Button3, Qt::LeftButton, {}, QPoint(10, 10));
    const qint64 took = timer.elapsed();
    qInfo("%s: the window came back after %lld ms", qPrintable(mode), took);
    // The reply headers trickle in, which the client does not count as
    // progress: the stall bound ends it, and the total bound caps it anyway.
    QVERIFY2(took < std::min(config.stallTimeout, config.totalTimeout).count() + 2000,
             "the probe outlasted its bound");
    QVERIFY(f.errors.isEmpty());
    QCOMPARE(stateText(f.s()), before);
    QVERIFY(f.form().ui().Panel2->isVisible());
    QCOMPARE(f.form().ui().Edit1->text(), QStringLiteral("+"));

    server.closeWriteChannel();
    if (!server.waitForFinished(3000)) {
        server.kill();
        server.waitForFinished(3000);
    }
}

QTEST_MAIN(Faults)
#include "faults.moc"
