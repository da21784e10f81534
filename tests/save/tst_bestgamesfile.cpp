// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The file of best games against real files in a temporary working directory,
// and once as a normal user (the suite itself may run as root).

#include "game/game.h"
#include "game/nullview.h"
#include "save/bestgamesfile.h"
#include "save/savedgame.h"

#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

#include <unistd.h>

using namespace tessarin;

namespace {

// Both paths are relative, so they reach the temporary folder only after init() has made it the
// working directory; the child process inherits that directory and uses the same paths.
const QString kPath = QStringLiteral("mms/best.ini");
const QString kAside = QStringLiteral("mms/best.ini.bad");

// The other figures are derived from serial and peak so that rows differ from one another. For
// row(3, 450, ...) that gives level 1, 228 placements, 90 lines and an end time of 18:03:09, the
// text that the malformed date case looks for.
GameRecord row(std::int64_t serial, std::int32_t peak, std::string name)
{
    GameRecord r;
    r.serial = serial;
    r.peak = peak;
    r.level = peak >= 100 ? 1 : 0;
    r.placements = peak / 2 + 3;
    r.lines = peak / 5;
    r.name = std::move(name);
    r.ended = {2025, 3, 7, 18, static_cast<int>(serial % 60), 9};
    return r;
}

// A record with every field set, names that would trip a careless format.
BestGamesRecord sample()
{
    // The rows stand in table order already, highest peak first and the lower serial first among
    // equal peaks (1 before 4 at 120), because the round trip compares them index by index. The
    // malformed cases search the text of this record for exact figures, so changing a value here
    // means changing them too.
    BestGamesRecord r;
    r.rows = {row(3, 450, "Olena"), row(1, 120, "<b>bold</b> & \"quoted\", a=b; [x]"),
              row(4, 120, "tab\there\x01\x7f"), row(2, 7, ""),
              row(6, 0, std::string(40000, 'x') + "\xd0\x96")}; // 40000 x then Ж
    r.running.serial = 7;
    // The largest 32-bit value; the malformed cases raise it by one to 2147483648 to step over the
    // edge.
    r.running.peak = 2147483647;
    r.running.level = 12;
    r.running.placements = 999'999'999'999'999;
    r.running.lines = 0;
    r.running.name = "Zoë\nsecond line";
    r.running.ended = true;
    r.lastEnded = 6;
    // The lowest 32-bit value, written as a subtraction because 2147483648 does not fit an int
    // before the minus sign is applied.
    r.score = -2147483647 - 1;
    return r;
}

// A file that cannot be opened reads as empty, the same as one with no bytes in it.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Truncates what was there and needs the parent folder to exist. QVERIFY and QCOMPARE return from
// the function they stand in, so by default a failure here is recorded but the calling test
// carries on.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

// Changes the first occurrence only. A missing fixture text aborts the run, since otherwise a
// change of format would leave the text valid and the case would no longer test what its name
// says.
QByteArray replaced(QByteArray text, const QByteArray &from, const QByteArray &to)
{
    const qsizetype at = text.indexOf(from);
    if (at < 0)
        qFatal("fixture text not found: %s", from.constData());
    return text.replace(at, from.size(), to);
}

} // namespace

// Qt Test calls init() and cleanup() around each test slot, and around each data row of the
// malformed case, so a case starts with an empty mms folder and depends on no other. Most cases
// load or store through one BestGamesFile while collecting its reports, then read the result back
// through a new object, so that what is compared came from the disk.
class TestBestGamesFile : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void roundTripKeepsEveryField();
    void storeThenLoadThroughTheFile();
    void missingFileIsAnEmptyTableWithoutAWord();
    void rowsOutOfOrderAreReadInTableOrder();
    void everyCutOfTheFileIsCaught();
    void figuresOfTheSavedGameOnDiskKeptBeside();
    void fileOfAnEarlierVersionReadsWithNoCounts();
    void malformedFileIsKeptAsideAndReplaced_data();
    void malformedFileIsKeptAsideAndReplaced();
    void folderInItsPlaceIsMovedAside();
    void earlierFileKeptAsideIsNeverReplaced();
    void readOnlyFileIsLeftAloneAndReportedOnce();
    void failedWriteLeavesTheFileAsItWas();
    void unreadableFileAsANormalUser();
    void savedGameIsNotTouched();

private:
    // Held by pointer so that cleanup() can restore access rights first and delete the folder
    // afterwards.
    QTemporaryDir *m_dir = nullptr;
    QString m_oldCwd;
};

// Remembers the old working directory before moving into the new folder. The mms folder is made
// here because writeFile() does not create folders.
void TestBestGamesFile::init()
{
    m_oldCwd = QDir::currentPath();
    m_dir = new QTemporaryDir;
    QVERIFY(m_dir->isValid());
    QVERIFY(QDir::setCurrent(m_dir->path()));
    QVERIFY(QDir().mkdir(QStringLiteral("mms")));
}

void TestBestGamesFile::cleanup()
{
    // Leave the folder before it is removed, so the process is not left in a deleted working
    // directory.
    QDir::setCurrent(m_oldCwd);
    // Whatever a case left read-only or unreadable must still go.
    QProcess::execute(QStringLiteral("chmod"),
                      {QStringLiteral("-R"), QStringLiteral("u+rwx"), m_dir->path()});
    // The destructor of QTemporaryDir removes the whole tree, which is why the rights had to be
    // restored above.
    delete m_dir;
    m_dir = nullptr;
}

void TestBestGamesFile::roundTripKeepsEveryField()
{
    const BestGamesRecord r = sample();
    const QByteArray text = BestGamesFile::text(r);
    QString why;
    const auto back = BestGamesFile::parse(text, &why);
    QVERIFY2(back.has_value(), qPrintable(why));
    QCOMPARE(back->rows.size(), r.rows.size());
    for (std::size_t i = 0; i < r.rows.size(); ++i)
        QVERIFY2(back->rows[i] == r.rows[i], qPrintable(QStringLiteral("row %1").arg(i + 1)));
    QVERIFY(back->running == r.running);
    QCOMPARE(back->lastEnded, r.lastEnded);
    QCOMPARE(back->score, r.score);
    // One line a key: no name, however strange, breaks a line.
    QCOMPARE(text.count('\n'), 3 + 5 + 1 + 11);
}

void TestBestGamesFile::storeThenLoadThroughTheFile()
{
    BestGamesFile file(kPath);
    QStringList reports;
    file.setReporter([&](const QString &m) { reports << m; });
    QVERIFY(file.store(sample()));
    BestGamesRecord back;
    // A new object does the reading, so the result cannot come from anything the first one
    // remembers.
    QCOMPARE(BestGamesFile(kPath).load(back), BestGamesFile::Status::Loaded);
    QVERIFY(back == sample());
    QVERIFY(reports.isEmpty());
    QVERIFY(!QFile::exists(kAside));
    // Written in one step: nothing else is left in the folder.
    QCOMPARE(QDir(QStringLiteral("mms")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
             QStringList{QStringLiteral("best.ini")});
}

void TestBestGamesFile::missingFileIsAnEmptyTableWithoutAWord()
{
    BestGamesFile file(kPath);
    QStringList reports;
    file.setReporter([&](const QString &m) { reports << m; });
    // Starts out filled, so that the comparison below shows load() clearing the record when there
    // is no file.
    BestGamesRecord r = sample();
    QCOMPARE(file.load(r), BestGamesFile::Status::Missing);
    QVERIFY(r == BestGamesRecord());
    QVERIFY(reports.isEmpty());
    QVERIFY(!QFile::exists(kPath)); // reading creates nothing
}

void TestBestGamesFile::rowsOutOfOrderAreReadInTableOrder()
{
    BestGamesRecord r;
    r.rows = {row(5, 30, "e"), row(2, 90, "b"), row(9, 90, "i"), row(1, 30, "a")};
    const auto back = BestGamesFile::parse(BestGamesFile::text(r));
    QVERIFY(back.has_value());
    QStringList order;
    for (const GameRecord &g : back->rows)
        order << QString::number(g.serial);
    // Highest peak first, and among equal peaks the lower serial first: 2 and 9 have 90, then 1
    // and 5 have 30.
    QCOMPARE(order.join(QLatin1Char(' ')), QStringLiteral("2 9 1 5"));
}

void TestBestGamesFile::everyCutOfTheFileIsCaught()
{
    const QByteArray text = BestGamesFile::text(sample());
    // Losing only the last line feed loses nothing; every shorter cut is caught.
    QVERIFY(BestGamesFile::parse(text.chopped(1)).has_value());
    // The longest cut tried drops the final digit and its line feed, leaving "ended=" with no
    // value; shorter ones lose more. That works because the last key has a one-character value: a
    // longer number there could be cut to a shorter number that still reads. The 40002-byte name
    // takes 53336 characters in Base64, so this loop parses more than fifty thousand texts.
    for (qsizetype n = 0; n < text.size() - 1; ++n) {
        if (BestGamesFile::parse(text.left(n)).has_value())
            QFAIL(qPrintable(QStringLiteral("a file cut after %1 of %2 bytes was taken as whole")
                                 .arg(n)
                                 .arg(text.size())));
    }
}

// The figures that go with the saved game still on disk, kept beside those of
// the game now: read back whole, and a cut anywhere in them is caught too.
void TestBestGamesFile::figuresOfTheSavedGameOnDiskKeptBeside()
{
    BestGamesRecord r = sample();
    PairedGame saved;
    // The same serial as the running game of sample(): both sets of figures belong to game 7, at
    // different moments. The name holds a comma and brackets, which could pass for a heading if it
    // were not encoded.
    saved.running.serial = 7;
    saved.running.name = "Ada, [saved]";
    saved.running.peak = 30;
    saved.running.level = 0;
    saved.running.placements = 12;
    saved.running.lines = 2;
    saved.running.refreshes = 3;
    saved.running.played = 95;
    // The score sits in PairedGame beside the running figures, yet is written among them, between
    // lines and refreshes.
    saved.score = 25;
    r.saved = saved;
    r.running.refreshes = 4;
    r.running.played = 120;
    const QByteArray text = BestGamesFile::text(r);
    QVERIFY(text.contains("[saved]\nserial=7\nname=QWRhLCBbc2F2ZWRd\npeak=30\nlevel=0\n"
                          "placements=12\nlines=2\nscore=25\nrefreshes=3\nplayed=95\nended=0\n"
                          "[best]\n"));
    QVERIFY(text.endsWith("refreshes=4\nplayed=120\nlast=6\nended=1\n"));
    QString why;
    const auto back = BestGamesFile::parse(text, &why);
    QVERIFY2(back.has_value(), qPrintable(why));
    QVERIFY(*back == r);
    for (qsizetype n = 0; n < text.size() - 1; ++n)
        if (BestGamesFile::parse(text.left(n)).has_value())
            QFAIL(qPrintable(
                QStringLiteral("cut after %1 of %2 bytes taken as whole").arg(n).arg(text.size())));
}

void TestBestGamesFile::fileOfAnEarlierVersionReadsWithNoCounts()
{
    // As the game wrote it before it counted refreshes and playing time.
    const QByteArray earlier = "[best]\nrows=1\nrow1=3,40,1,20,3,2026-12-01 10:00:00,QW5u\n"
                               "[game]\nserial=4\nname=QW5u\npeak=9\nlevel=0\nplacements=5\n"
                               "lines=0\nscore=9\nlast=3\nended=0\n";
    // The keys refreshes and played and the [saved] section are all absent, and each must be
    // accepted as absent: the counts become zero and the saved figures stay unset.
    QString why;
    const auto r = BestGamesFile::parse(earlier, &why);
    QVERIFY2(r.has_value(), qPrintable(why));
    QCOMPARE(r->running.placements, std::int64_t(5));
    QCOMPARE(r->running.refreshes, std::int64_t(0));
    QCOMPARE(r->running.played, std::int64_t(0));
    QVERIFY(!r->saved.has_value());
    // A count that is there must be a count.
    QVERIFY(!BestGamesFile::parse(replaced(earlier, "score=9\n", "score=9\nplayed=-1\n")));
}

void TestBestGamesFile::malformedFileIsKeptAsideAndReplaced_data()
{
    QTest::addColumn<QByteArray>("bytes");

    const QByteArray good = BestGamesFile::text(sample());
    // The length is given because the first byte is zero; without it the array would end there and
    // this row would repeat the empty file.
    QTest::newRow("garbage") << QByteArray("\x00\xff\xfe garbage\n[[[==\n", 18);
    // The file exists but has no bytes, which must count as Bad and not as Missing.
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("truncated in a row") << good.left(good.indexOf("row3=") + 20);
    // Cut exactly at the start of a line, so what remains is made of whole lines and only the
    // absence of last and ended gives it away.
    QTest::newRow("truncated in the game") << good.left(good.indexOf("last="));
    QTest::newRow("peak beyond 32 bits") << replaced(good, "peak=2147483647", "peak=2147483648");
    // Thirty digits do not fit 64 bits either, so the number must be refused and not wrapped or
    // clamped.
    QTest::newRow("placements of 30 digits") << replaced(
        good, "placements=999999999999999", "placements=999999999999999999999999999999");
    QTest::newRow("level 13") << replaced(good, "level=12", "level=13");
    QTest::newRow("negative peak in a row") << replaced(good, "row1=3,450,", "row1=3,-450,");
    QTest::newRow("more rows than ten") << replaced(good, "rows=5", "rows=11");
    QTest::newRow("fewer rows than said") << replaced(good, "rows=5", "rows=6");
    // Gives the second row serial 3, which the first row already has.
    QTest::newRow("the same game twice") << replaced(good, "row2=1,", "row2=3,");
    // Encoded here in the same way as the file holds it, so that the three cases below can find
    // the running game's name line.
    const QByteArray nameLine = "name=" + QByteArray("Zo\xc3\xab\nsecond line").toBase64();
    QTest::newRow("raw markup as a name") << replaced(good, nameLine, "name=<b>Bo</b>");
    // Without the control character this is Wm9l, valid Base64 for "Zoe". QByteArray::fromBase64
    // skips illegal characters by default, so a lenient decoding would let this name through.
    QTest::newRow("raw control character in a name")
        << replaced(good, nameLine, QByteArray("name=Wm9\x01l", 10));
    // Valid Base64 for the single byte 0xFF, which cannot occur in UTF-8.
    QTest::newRow("name that is not UTF-8") << replaced(good, nameLine, "name=/w==");
    QTest::newRow("date that does not exist")
        << replaced(good, "2025-03-07 18:03:09", "2025-02-30 18:03:09");
    // The padding alone is maxSize bytes, so the file passes the bound whatever the length of the
    // good text.
    QTest::newRow("bigger than the bound")
        << good + "; " + QByteArray(BestGamesFile::maxSize, 'x') + '\n';
}

void TestBestGamesFile::malformedFileIsKeptAsideAndReplaced()
{
    QFETCH(QByteArray, bytes);
    writeFile(kPath, bytes);

    BestGamesFile file(kPath);
    QStringList reports;
    file.setReporter([&](const QString &m) { reports << m; });
    BestGamesRecord r = sample();
    // Loading only reports the file; it is moved aside later, by store().
    QCOMPARE(file.load(r), BestGamesFile::Status::Bad);
    QVERIFY(r == BestGamesRecord());
    QCOMPARE(reports.size(), 1);
    QVERIFY2(reports[0].contains(kPath) && reports[0].contains(kAside), qPrintable(reports[0]));
    QCOMPARE(readAll(kPath), bytes); // reading changes nothing

    // A second read in the same run says nothing more.
    QCOMPARE(file.load(r), BestGamesFile::Status::Bad);
    QCOMPARE(reports.size(), 1);

    BestGamesRecord next;
    next.rows = {row(1, 40, "Ada")};
    // The store by the same object first moves the bad bytes to best.ini.bad unchanged, then
    // writes the new table, without a second report.
    QVERIFY(file.store(next));
    QCOMPARE(readAll(kAside), bytes);
    BestGamesRecord back;
    QCOMPARE(BestGamesFile(kPath).load(back), BestGamesFile::Status::Loaded);
    QVERIFY(back == next);
    QCOMPARE(reports.size(), 1);
}

void TestBestGamesFile::folderInItsPlaceIsMovedAside()
{
    // Makes a folder named best.ini, with a file in it to show that the folder is moved with its
    // contents.
    QVERIFY(QDir().mkpath(kPath));
    writeFile(kPath + QStringLiteral("/inside.txt"), "kept");
    BestGamesFile file(kPath);
    QStringList reports;
    file.setReporter([&](const QString &m) { reports << m; });
    BestGamesRecord r;
    QCOMPARE(file.load(r), BestGamesFile::Status::Bad);
    QCOMPARE(reports.size(), 1);

    QVERIFY(file.store(sample()));
    QCOMPARE(readAll(kAside + QStringLiteral("/inside.txt")), QByteArray("kept"));
    QCOMPARE(readAll(kPath), BestGamesFile::text(sample()));
    QCOMPARE(reports.size(), 1);
}

void TestBestGamesFile::earlierFileKeptAsideIsNeverReplaced()
{
    writeFile(kAside, "first bad file");
    // The first numbered name is taken too, by a folder, so the search for a free name must go on
    // to .2 and must count folders as well as files.
    QVERIFY(QDir().mkpath(kAside + QStringLiteral(".1")));
    writeFile(kPath, "second bad file");
    BestGamesFile file(kPath);
    file.setReporter([](const QString &) {});
    BestGamesRecord r;
    QCOMPARE(file.load(r), BestGamesFile::Status::Bad);
    QVERIFY(file.store(sample()));
    QCOMPARE(readAll(kAside), QByteArray("first bad file"));
    QCOMPARE(readAll(kAside + QStringLiteral(".2")), QByteArray("second bad file"));
    QCOMPARE(readAll(kPath), BestGamesFile::text(sample()));
}

void TestBestGamesFile::readOnlyFileIsLeftAloneAndReportedOnce()
{
    BestGamesRecord first;
    first.rows = {row(1, 40, "Ada")};
    QVERIFY(BestGamesFile(kPath).store(first));
    // Root can write to a file of any mode, so when the suite runs as root the refusal has to come
    // from looking at the permissions, not from a failed open.
    QVERIFY(QFile::setPermissions(kPath, QFileDevice::ReadOwner | QFileDevice::ReadGroup |
                                             QFileDevice::ReadOther));
    const QByteArray before = readAll(kPath);

    BestGamesFile file(kPath);
    QStringList reports;
    file.setReporter([&](const QString &m) { reports << m; });
    BestGamesRecord r;
    QCOMPARE(file.load(r), BestGamesFile::Status::Loaded);
    QVERIFY(r == first);
    QVERIFY(!file.store(sample()));
    QVERIFY(!file.store(sample()));
    QCOMPARE(reports.size(), 1);
    QVERIFY2(reports[0].contains(QStringLiteral("read-only")), qPrintable(reports[0]));
    QCOMPARE(readAll(kPath), before);
}

void TestBestGamesFile::failedWriteLeavesTheFileAsItWas()
{
    QVERIFY(BestGamesFile(kPath).store(sample()));
    const QByteArray before = readAll(kPath);
    BestGamesFile file(kPath);
    QStringList reports;
    file.setReporter([&](const QString &m) { reports << m; });
    // Half the text, then the disk is full.
    file.setWriteStep([](QIODevice &out, const QByteArray &text) {
        out.write(text.left(text.size() / 2));
        return false;
    });
    // The record is empty and so differs from what is on disk; a write that got through even in
    // part would show in the comparison.
    QVERIFY(!file.store(BestGamesRecord()));
    QCOMPARE(readAll(kPath), before);
    QCOMPARE(reports.size(), 1);
    // The half-written text must leave no temporary file behind, and the good file must not have
    // been moved aside.
    QCOMPARE(QDir(QStringLiteral("mms")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
             QStringList{QStringLiteral("best.ini")});
}

// The child's side of unreadableFileAsANormalUser: load, store, say what happened.
static int runAsChild()
{
    // No reporter is set, so the message goes to standard error, where the parent counts it. The
    // outcome travels as text on standard output, and the exit code stays 0 even if the store
    // fails.
    BestGamesFile file(kPath);
    BestGamesRecord r;
    const auto status = file.load(r); // reported on standard error
    BestGamesRecord next;
    next.rows = {row(1, 40, "Ada")};
    const bool stored = file.store(next);
    std::printf("load=%d store=%d\n", static_cast<int>(status), stored ? 1 : 0);
    return 0;
}

void TestBestGamesFile::unreadableFileAsANormalUser()
{
    writeFile(kPath, BestGamesFile::text(sample()));
    QVERIFY(QFile::setPermissions(kPath, {})); // mode 000

    // Root reads anything; the player does not. Run the same steps as nobody.
    QStringList command;
    if (::geteuid() == 0) {
        const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
        if (setpriv.isEmpty())
            QSKIP("setpriv is needed to act as a normal user");
        // A temporary folder is open to its owner alone, so nobody could not even enter it. Moving
        // the file aside and writing a new one also needs write access to mms, though none to the
        // file itself.
        QVERIFY(QFile::setPermissions(m_dir->path(),
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                          QFileDevice::WriteOther | QFileDevice::ExeOther));
        QVERIFY(QFile::setPermissions(QStringLiteral("mms"), QFile::permissions(m_dir->path())));
        command << setpriv << QStringLiteral("--reuid=nobody") << QStringLiteral("--regid=nogroup")
                << QStringLiteral("--clear-groups");
    }
    // Starts this same program again; main() sees --child and runs runAsChild() instead of the
    // tests.
    command << QCoreApplication::applicationFilePath() << QStringLiteral("--child");
    QProcess child;
    // The list is passed by reference, so start() reads it after takeFirst() has removed the
    // program name, leaving only the arguments.
    child.start(command.takeFirst(), command);
    QVERIFY(child.waitForFinished(20000));
    const QString out = QString::fromLocal8Bit(child.readAllStandardOutput());
    const QString err = QString::fromLocal8Bit(child.readAllStandardError());
    QCOMPARE(child.exitCode(), 0);
    QCOMPARE(out.trimmed(),
             QStringLiteral("load=%1 store=1").arg(static_cast<int>(BestGamesFile::Status::Bad)));
    // One message for both steps: load() reports the file and store() adds nothing.
    QCOMPARE(err.count(QStringLiteral("tessarin: ")), 1);
    QVERIFY2(err.contains(QStringLiteral("Permission denied")), qPrintable(err));

    // A renamed file keeps its mode, here 000, so its owner must be given read access before the
    // bytes can be compared.
    QVERIFY(QFile::setPermissions(kAside, QFileDevice::ReadOwner));
    QCOMPARE(readAll(kAside), BestGamesFile::text(sample()));
    BestGamesRecord back;
    QCOMPARE(BestGamesFile(kPath).load(back), BestGamesFile::Status::Loaded);
    QCOMPARE(back.rows.size(), std::size_t(1));
    QCOMPARE(back.rows[0].name, std::string("Ada"));
}

void TestBestGamesFile::savedGameIsNotTouched()
{
    // The saved game as the game writes it, then the file of best games
    // beside it, bad and then replaced: set.ini stays byte for byte.
    NullView view;
    ClockRandom random;
    Game game(view, random);
    // Values other than zero, so that set.ini holds a recognisable game and not just defaults.
    game.s.maxscore = 450;
    game.s.score = 17;
    game.s.poligon[1][1] = 1;
    game.s.fig[2][2] = 1;
    SavedGame saved(QStringLiteral("mms/set.ini"));
    saved.store(game.s);
    const QByteArray before = readAll(QStringLiteral("mms/set.ini"));

    writeFile(kPath, "garbage");
    BestGamesFile file(kPath);
    file.setReporter([](const QString &) {});
    BestGamesRecord r;
    QCOMPARE(file.load(r), BestGamesFile::Status::Bad);
    QVERIFY(file.store(sample()));
    QCOMPARE(readAll(QStringLiteral("mms/set.ini")), before);
    QVERIFY(!QFile::exists(QStringLiteral("mms/set.ini.bad")));
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // Checked before Qt Test sees the arguments, as it would reject --child as an unknown option.
    // The application object must exist by then, and the parent's applicationFilePath() needs it
    // too.
    if (argc == 2 && qstrcmp(argv[1], "--child") == 0)
        return runAsChild();
    TestBestGamesFile test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_bestgamesfile.moc"
