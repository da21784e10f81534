// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The history of games: its text, every fault the other data files meet
// (truncated, garbled, huge, not a file, a full disk, read-only, unreadable
// to a normal user), its bound of games, and the numbers worked out of it.

#include "save/historyfile.h"

#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

#include <unistd.h>

using namespace tessarin;

namespace {

// Relative, so it points into the temporary folder once init() has changed the working directory.
const QString kPath = QStringLiteral("mms/history.ini");
const QString kAside = QStringLiteral("mms/history.ini.bad");

PlayedGame game(std::int64_t serial, std::int32_t peak, std::string name = "Olena")
{
    PlayedGame g;
    g.serial = serial;
    // The remainder keeps the minute within 0 to 59 for any serial used here: 10,003 gives minute
    // 43.
    g.ended = {2025, 3, 7, 18, int(serial % 60), 9};
    g.name = std::move(name);
    g.score = peak - 7;
    g.peak = peak;
    g.level = peak >= 100 ? 1 : 0;
    g.placements = peak / 2 + 3;
    g.lines = peak / 5;
    g.refreshes = serial % 4;
    g.seconds = 60 + serial;
    return g;
}

// A history chosen for its awkward values: a comma, a percent sign, quotes, control characters,
// Cyrillic and an empty name, the largest peak and the lowest score an int32 holds, and a filled
// summary of earlier games.
GameHistory sample()
{
    GameHistory h;
    h.add(game(1, 120, "Ada, Lovelace"));
    h.add(game(2, 0, "100% \"quoted\"\nsecond line\t\x7f"));
    h.add(game(3, 2147483647, "Зоя"));
    PlayedGame lost = game(4, 30, "");
    // The lowest 32-bit value, written as a subtraction because 2147483648 does not fit an int.
    lost.score = -2147483647 - 1;
    // The highest level the file takes; the malformed rows show 13 being refused.
    lost.level = 12;
    h.add(lost);
    // The summary is filled in directly, as four games are far too few for add() to move any into
    // it. The levels agree with the total: 2 + 3 = 5.
    h.earlier.games = 5;
    h.earlier.best = 900;
    h.earlier.longest = 4000;
    h.earlier.refreshes = 17;
    h.earlier.seconds = 9000;
    h.earlier.byLevel[0] = 2;
    h.earlier.byLevel[3] = 3;
    return h;
}

// Gives empty bytes for a file that cannot be opened, so a missing file and an empty one look the
// same to the caller.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

// Hidden entries are listed too, so that a forgotten temporary file shows up whatever its name.
QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden);
}

// A history file as a person would write it: three games.
const QByteArray kThreeGames = "; a comment\n"
                               "[history]\n"
                               "version=1\n"
                               "earlier=0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\n"
                               "[games]\n"
                               "1,2025-03-07 18:04:09,-3,45,0,30,4,2,300,Olena\n"
                               "2,2025-03-07 18:20:00,12,160,1,90,20,5,1200,Ада\n"
                               "3,2025-03-08 09:00:00,-1,20,0,15,1,1,90,Olena\n"
                               "[end]\n"
                               "games=3\n";

} // namespace

class TestHistoryFile : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void textReadsAsAPersonWouldAndBackWhole();
    void everyCutOfTheFileIsCaught();
    void malformedFileIsKeptAsideAndReplaced_data();
    void malformedFileIsKeptAsideAndReplaced();
    void hugeFileIsMovedAsideUnread();
    void folderInItsPlaceIsMovedAside();
    void fullDiskLeavesTheFileAsItWas();
    void readOnlyFileIsLeftAloneAndReportedOnce();
    void asANormalUser_data();
    void asANormalUser();
    void boundedToTheLastTenThousandGames();
    void aGameEndedAgainTakesItsOwnPlace();
    void numbersOfKnownGames();
    void trendOfTheLastGames_data();
    void trendOfTheLastGames();

private:
    // Created by init() and deleted by cleanup() around each test and data row, so no permissions
    // or files carry over.
    QTemporaryDir *m_dir = nullptr;
    QString m_oldCwd;
};

void TestHistoryFile::init()
{
    m_oldCwd = QDir::currentPath();
    m_dir = new QTemporaryDir;
    QVERIFY(m_dir->isValid());
    QVERIFY(QDir::setCurrent(m_dir->path()));
    QVERIFY(QDir().mkdir(QStringLiteral("mms")));
}

// Also has to undo what the tests did to permissions: a folder without write permission cannot be
// emptied by a normal user, and the temporary folder would stay behind.
void TestHistoryFile::cleanup()
{
    QDir::setCurrent(m_oldCwd);
    QProcess::execute(QStringLiteral("chmod"),
                      {QStringLiteral("-R"), QStringLiteral("u+rwx"), m_dir->path()});
    delete m_dir;
    m_dir = nullptr;
}

// Fixes the exact text first, then checks that parsing it, and storing and loading it, give an
// equal history. A change of format that still reads back its own output would pass the second
// half but not the first.
void TestHistoryFile::textReadsAsAPersonWouldAndBackWhole()
{
    const GameHistory h = sample();
    const QByteArray text = HistoryFile::text(h);
    // Eighteen numbers: games, best, longest, refreshes and seconds, then one count for each level
    // from 0 to 12.
    QVERIFY2(text.contains("\n[history]\nversion=1\nearlier=5,900,4000,17,9000,2,0,0,3,0,0,0,0,0,0,"
                           "0,0,0\n[games]\n"),
             text.constData());
    // The name is the last field, so its comma needs no escape: what follows the ninth comma is
    // all name.
    QVERIFY(text.contains("\n1,2025-03-07 18:01:09,113,120,1,63,24,1,61,Ada, Lovelace\n"));
    // Percent becomes %25, line break %0A, tab %09 and delete %7F, while quotes stay as they are.
    // An unescaped line break would split the game over two lines.
    QVERIFY(text.contains("\n2,2025-03-07 18:02:09,-7,0,0,3,0,2,62,100%25 \"quoted\"%0Asecond "
                          "line%09%7F\n"));
    QVERIFY(text.contains("\n3,2025-03-07 18:03:09,2147483640,2147483647,1,1073741826,429496729,3,"
                          "63,Зоя\n"));
    QVERIFY(text.contains("\n4,2025-03-07 18:04:09,-2147483648,30,12,18,6,0,64,\n"));
    QVERIFY(text.endsWith("[end]\ngames=4\n"));
    QString why;
    const auto back = HistoryFile::parse(text, &why);
    QVERIFY2(back.has_value(), qPrintable(why));
    QVERIFY(*back == h);

    HistoryFile file(kPath);
    QVERIFY(file.store(h));
    GameHistory loaded;
    // A new object on the same path, so the result comes from the disk and not from anything the
    // storing object remembers.
    QCOMPARE(HistoryFile(kPath).load(loaded), HistoryFile::Status::Loaded);
    QVERIFY(loaded == h);
    QCOMPARE(filesIn(QStringLiteral("mms")), QStringList{QStringLiteral("history.ini")});
}

// Tries every shorter length, from nothing to all but the last byte, so cuts fall within numbers,
// escapes and two-byte letters. Even the loss of the final line break, which leaves a readable
// "games=4", must be noticed.
void TestHistoryFile::everyCutOfTheFileIsCaught()
{
    const QByteArray text = HistoryFile::text(sample());
    for (qsizetype n = 0; n < text.size(); ++n)
        if (HistoryFile::parse(text.left(n)).has_value())
            QFAIL(qPrintable(QStringLiteral("a file cut after %1 of %2 bytes was taken as whole")
                                 .arg(n)
                                 .arg(text.size())));
}

// Apart from the first two rows, each row changes one thing in a text that is otherwise valid, so
// a refusal can be put down to that change.
void TestHistoryFile::malformedFileIsKeptAsideAndReplaced_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Replaces the first match only. A text that is not found stops the run, because the unchanged
    // fixture is a valid file and the row would then test nothing.
    const auto with = [](const QByteArray &from, const QByteArray &to) {
        QByteArray t = kThreeGames;
        const qsizetype at = t.indexOf(from);
        if (at < 0)
            qFatal("fixture text not found: %s", from.constData());
        return t.replace(at, from.size(), to);
    };
    // The length is given because the bytes hold zeros; without it the array would end at the
    // first of them, after 8 bytes instead of 11.
    QTest::newRow("garbage") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0", 11);
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("a later version") << with("version=1", "version=2");
    QTest::newRow("no version") << with("version=1\n", "");
    QTest::newRow("level 13") << with(",160,1,", ",160,13,");
    QTest::newRow("an impossible date") << with("2025-03-07 18:20:00", "2025-02-30 18:20:00");
    // Drops the 5 refreshes of game 2, leaving nine fields where ten are needed. Each remaining
    // number is still a valid one, so counting fields is what finds it.
    QTest::newRow("a field missing") << with(",90,20,5,1200,", ",90,20,1200,");
    QTest::newRow("a plus sign") << with(",-3,45,", ",+3,45,");
    QTest::newRow("a name that is not UTF-8") << with("Ада", "\xff\xfe");
    QTest::newRow("a raw control character") << with("Ада", "A\x01");
    QTest::newRow("a broken escape") << with("Ада", "A%G1");
    QTest::newRow("a count that does not match") << with("games=3", "games=4");
    QTest::newRow("a line that means nothing") << with("[end]\n", "hello\n[end]\n");
    // One zero fewer leaves 17 numbers instead of 18.
    QTest::newRow("a summary cut short") << with("earlier=0,0,", "earlier=0,");
}

// Loading and storing have separate duties: load() reports the bad file and leaves it in place,
// and the next store() moves it aside before writing. A player who only looks at the history thus
// loses nothing.
void TestHistoryFile::malformedFileIsKeptAsideAndReplaced()
{
    QFETCH(QByteArray, bytes);
    writeFile(kPath, bytes);
    HistoryFile file(kPath);
    QStringList reports;
    file.setReporter([&](const QString &m) { reports << m; });
    // Starts filled, so that the comparison below proves load() empties the history when the file
    // is bad.
    GameHistory h = sample();
    QCOMPARE(file.load(h), HistoryFile::Status::Bad);
    QVERIFY(h == GameHistory());
    QCOMPARE(reports.size(), 1);
    QVERIFY2(reports[0].contains(kPath) && reports[0].contains(kAside), qPrintable(reports[0]));
    QCOMPARE(readAll(kPath), bytes); // reading changes nothing

    h.add(game(9, 50));
    QVERIFY(file.store(h));
    QCOMPARE(readAll(kAside), bytes);
    GameHistory back;
    QCOMPARE(HistoryFile(kPath).load(back), HistoryFile::Status::Loaded);
    QVERIFY(back == h);
    // Still one report: moving the file aside in store() is not announced a second time.
    QCOMPARE(reports.size(), 1);
}

void TestHistoryFile::hugeFileIsMovedAsideUnread()
{
    QByteArray huge = kThreeGames;
    // The semicolons join the comment on the first line, so the text would be valid but for its
    // size, which exceeds the limit by the length of the fixture. The refusal can therefore come
    // from the size alone.
    huge.insert(0, QByteArray(HistoryFile::maxSize, ';'));
    writeFile(kPath, huge);
    HistoryFile file(kPath);
    QStringList reports;
    file.setReporter([&](const QString &m) { reports << m; });
    GameHistory h;
    QCOMPARE(file.load(h), HistoryFile::Status::Bad);
    QVERIFY2(reports.value(0).contains(QStringLiteral("larger than")),
             qPrintable(reports.value(0)));
    h.add(game(1, 5));
    QVERIFY(file.store(h));
    QCOMPARE(QFileInfo(kAside).size(), huge.size());
    QCOMPARE(readAll(kPath), HistoryFile::text(h));
}

// The folder is moved with its contents, which the file inside proves; deleting it to make room
// would lose whatever the player kept there.
void TestHistoryFile::folderInItsPlaceIsMovedAside()
{
    QVERIFY(QDir().mkpath(kPath));
    writeFile(kPath + QStringLiteral("/inside.txt"), "kept");
    HistoryFile file(kPath);
    // Takes the report so that it does not go to standard error, where it lands when no reporter
    // is set.
    file.setReporter([](const QString &) {});
    GameHistory h;
    QCOMPARE(file.load(h), HistoryFile::Status::Bad);
    QVERIFY(file.store(sample()));
    QCOMPARE(readAll(kAside + QStringLiteral("/inside.txt")), QByteArray("kept"));
    QCOMPARE(readAll(kPath), HistoryFile::text(sample()));
}

// The history being stored is empty, so a write that got through would show as a change in the
// file.
void TestHistoryFile::fullDiskLeavesTheFileAsItWas()
{
    QVERIFY(HistoryFile(kPath).store(sample()));
    const QByteArray before = readAll(kPath);
    HistoryFile file(kPath);
    QStringList reports;
    file.setReporter([&](const QString &m) { reports << m; });
    // Acts out a disk that fills up: a third of the text gets written, then the step fails with
    // errno set. The report must take its reason from errno, as the check for "No space left"
    // shows.
    file.setWriteStep([](QIODevice &out, const QByteArray &text) {
        out.write(text.left(text.size() / 3));
        errno = ENOSPC;
        return false;
    });
    QVERIFY(!file.store(GameHistory()));
    // A second failure of the same kind must not bring a second report, or a player with a full
    // disk would be told after every game.
    QVERIFY(!file.store(GameHistory()));
    QCOMPARE(readAll(kPath), before);
    QCOMPARE(reports.size(), 1);
    QVERIFY2(reports[0].contains(QStringLiteral("No space left")), qPrintable(reports[0]));
    // The partly written temporary file must be gone as well.
    QCOMPARE(filesIn(QStringLiteral("mms")), QStringList{QStringLiteral("history.ini")});
}

// When the tests run as root, the mode would not stop a write, so for this to pass store() has to
// refuse by looking at the permissions and not by waiting for an error.
void TestHistoryFile::readOnlyFileIsLeftAloneAndReportedOnce()
{
    QVERIFY(HistoryFile(kPath).store(sample()));
    QVERIFY(QFile::setPermissions(kPath, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    const QByteArray before = readAll(kPath);
    HistoryFile file(kPath);
    QStringList reports;
    file.setReporter([&](const QString &m) { reports << m; });
    GameHistory h;
    QCOMPARE(file.load(h), HistoryFile::Status::Loaded);
    h.add(game(50, 1));
    QVERIFY(!file.store(h));
    QVERIFY(!file.store(h));
    QCOMPARE(reports.size(), 1);
    QVERIFY2(reports[0].contains(QStringLiteral("read-only")), qPrintable(reports[0]));
    QCOMPARE(readAll(kPath), before);
}

// The child's side of asANormalUser: load, add a game, store, say what happened.
static int runAsChild()
{
    HistoryFile file(kPath);
    GameHistory h;
    const auto status = file.load(h); // reported on standard error
    // Added whatever load() said. After a bad load the history is empty, so this becomes its one
    // game; the parent relies on that when it counts.
    h.add(game(99, 40, "Ada"));
    const bool stored = file.store(h);
    // The parent compares this line word for word. The exit code is 0 even when storing fails, so
    // the outcome is told here and a crash remains distinguishable.
    std::printf("load=%d store=%d\n", static_cast<int>(status), stored ? 1 : 0);
    return 0;
}

void TestHistoryFile::asANormalUser_data()
{
    QTest::addColumn<QString>("fileMode"); // octal
    QTest::addColumn<bool>("folderWritable");
    QTest::addColumn<int>("load"); // HistoryFile::Status
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QString>("said"); // in the one report ("" for none)
    QTest::addColumn<bool>("kept");    // the old text kept aside as .bad
    // The folder is writable, and renaming needs permission on the folder, not on the file, so
    // even an unreadable file can be moved aside.
    QTest::newRow("unreadable file: kept aside, a new one written")
        << "000" << true << int(HistoryFile::Status::Bad) << true << "Permission denied" << true;
    QTest::newRow("read-only file: left alone")
        << "444" << true << int(HistoryFile::Status::Loaded) << false << "read-only" << false;
    // No temporary file can be created in such a folder, so the text has to go straight into the
    // existing file.
    QTest::newRow("read-only folder, writable file: written in place")
        << "666" << false << int(HistoryFile::Status::Loaded) << true << "" << false;
    QTest::newRow("read-only folder and file: left alone")
        << "444" << false << int(HistoryFile::Status::Loaded) << false << "read-only" << false;
}

// Starts this same program again with --child under an ordinary user, since modes mean nothing to
// root. The child inherits the working directory, so kPath leads it to the file written here.
void TestHistoryFile::asANormalUser()
{
    QFETCH(QString, fileMode);
    QFETCH(bool, folderWritable);
    QFETCH(int, load);
    QFETCH(bool, stored);
    QFETCH(QString, said);
    QFETCH(bool, kept);
    writeFile(kPath, HistoryFile::text(sample()));
    QStringList command;
    // When the tests already run as a normal user, the command is left without a prefix and the
    // child runs as that user.
    if (::geteuid() == 0) {
        const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
        if (setpriv.isEmpty())
            QSKIP("setpriv is needed to act as a normal user");
        command << setpriv << QStringLiteral("--reuid=nobody") << QStringLiteral("--regid=nogroup")
                << QStringLiteral("--clear-groups");
    }
    // Root ignores modes: the files are the player's as nobody sees them.
    QVERIFY(QProcess::execute(QStringLiteral("chmod"), {fileMode, kPath}) == 0);
    // QTemporaryDir makes its folder for the owner alone; without this the other user could not
    // even reach mms.
    QVERIFY(QProcess::execute(QStringLiteral("chmod"), {QStringLiteral("0777"), m_dir->path()}) ==
            0);
    QVERIFY(QProcess::execute(QStringLiteral("chmod"),
                              {folderWritable ? QStringLiteral("0777") : QStringLiteral("0555"),
                               QStringLiteral("mms")}) == 0);
    command << QCoreApplication::applicationFilePath() << QStringLiteral("--child");
    QProcess child;
    // takeFirst() removes the program from the list, and start() gets that list by reference, so
    // it sees the arguments alone.
    child.start(command.takeFirst(), command);
    QVERIFY(child.waitForFinished(20000));
    const QString out = QString::fromLocal8Bit(child.readAllStandardOutput());
    const QString err = QString::fromLocal8Bit(child.readAllStandardError());
    QCOMPARE(child.exitCode(), 0);
    QCOMPARE(out.trimmed(), QStringLiteral("load=%1 store=%2").arg(load).arg(stored ? 1 : 0));
    // Each report on standard error carries this prefix, so counting it counts the reports. The
    // next check passes by itself when said is empty.
    QCOMPARE(err.count(QStringLiteral("tessarin: ")), said.isEmpty() ? 0 : 1);
    QVERIFY2(err.contains(said), qPrintable(err));
    // Gives reading back to the owner before the files are compared; with mode 000 a normal user
    // could not open them.
    QVERIFY(QProcess::execute(QStringLiteral("chmod"),
                              {QStringLiteral("-R"), QStringLiteral("u+rw"), m_dir->path()}) == 0);
    // Never lost: the old text is where it was, or kept aside whole.
    if (kept)
        QCOMPARE(readAll(kAside), HistoryFile::text(sample()));
    else
        QVERIFY(!QFile::exists(kAside));
    GameHistory back;
    QCOMPARE(HistoryFile(kPath).load(back), HistoryFile::Status::Loaded);
    if (stored) {
        // With the old file kept aside the child began from nothing, so there is 1 game. Otherwise
        // it loaded the 4 of the sample and added its own, which makes 5.
        QCOMPARE(back.games.size(), kept ? std::size_t(1) : sample().games.size() + 1);
        QCOMPARE(back.games.back().name, std::string("Ada"));
    } else {
        QVERIFY(back == sample());
    }
}

// Adds three games more than the bound, so serials 1 to 3 leave the list and 4 becomes the first.
// Their figures are unlike the rest, which shows that the summary takes them in: seconds are 10 +
// 9000 + 10 = 9020.
void TestHistoryFile::boundedToTheLastTenThousandGames()
{
    GameHistory h;
    // Games 1..3 are the oldest: peaks 5000, 10, 10, levels 3, 0, 0, the
    // longest 9000 seconds; they go into the summary.
    for (std::int64_t serial = 1; serial <= 10'003; ++serial) {
        PlayedGame g = game(serial, serial == 1 ? 5000 : 10);
        g.level = serial == 1 ? 3 : 0;
        g.seconds = serial == 2 ? 9000 : 10;
        g.refreshes = 1;
        h.add(g);
    }
    QCOMPARE(h.games.size(), std::size_t(10'000));
    QCOMPARE(h.games.front().serial, std::int64_t(4));
    QCOMPARE(h.earlier.games, std::int64_t(3));
    QCOMPARE(h.earlier.best, 5000);
    QCOMPARE(h.earlier.longest, std::int64_t(9000));
    QCOMPARE(h.earlier.refreshes, std::int64_t(3));
    QCOMPARE(h.earlier.seconds, std::int64_t(9020));
    QCOMPARE(h.earlier.byLevel[3], std::int64_t(1));
    QCOMPARE(h.earlier.byLevel[0], std::int64_t(2));

    // The statistics must join the list and the summary: 10,000 + 3 games, with the best and the
    // longest coming from games no longer listed.
    const HistoryStats st = statsOf(h);
    QCOMPARE(st.games, std::int64_t(10'003));
    QCOMPARE(st.best, 5000);
    QCOMPARE(st.longest, std::int64_t(9000));

    // Written and read back within the bound, names at their longest.
    for (PlayedGame &g : h.games)
        g.name = std::string(50, '\x01') + "\xd0\x96"; // escaped three bytes each
    QVERIFY(HistoryFile(kPath).store(h));
    QVERIFY(QFileInfo(kPath).size() <= HistoryFile::maxSize);
    GameHistory back;
    QCOMPARE(HistoryFile(kPath).load(back), HistoryFile::Status::Loaded);
    QCOMPARE(back.games.size(), std::size_t(10'000));
    QCOMPARE(back.earlier.games, std::int64_t(3));
}

// The serial identifies a game: adding serial 1 again overwrites the first entry, so the count
// stays at 2 and the order does not change. Without this, a game resumed after a crash would count
// twice.
void TestHistoryFile::aGameEndedAgainTakesItsOwnPlace()
{
    GameHistory h;
    h.add(game(1, 10));
    h.add(game(2, 20));
    h.add(game(1, 99)); // after a crash the same game ended again, later
    QCOMPARE(h.games.size(), std::size_t(2));
    QCOMPARE(h.games[0].peak, 99);
    // A name longer than kept is cut whole at a character: 99 x, then Ж (2 bytes).
    h.add(game(3, 1, std::string(99, 'x') + "\xd0\x96"));
    QCOMPARE(h.games[2].name, std::string(99, 'x'));
}

// Works from the handwritten fixture, so each expected number can be checked against its three
// lines. The refreshes, for instance, are 2, 5 and 1, which gives 8 / 3 per game.
void TestHistoryFile::numbersOfKnownGames()
{
    const auto h = HistoryFile::parse(kThreeGames);
    QVERIFY(h.has_value());
    const HistoryStats st = statsOf(*h);
    QCOMPARE(st.games, std::int64_t(3));
    QCOMPARE(st.best, 160);
    QCOMPARE(st.recentGames, std::int64_t(3));
    QCOMPARE(st.recentMean, 75.0); // (45 + 160 + 20) / 3
    QCOMPARE(st.recentBest, 160);
    QCOMPARE(st.trend, HistoryStats::Trend::None); // three games say nothing yet
    QCOMPARE(st.longest, std::int64_t(1200));
    QCOMPARE(st.refreshesPerGame, 8.0 / 3.0);
    QCOMPARE(st.byLevel[0], std::int64_t(2));
    QCOMPARE(st.byLevel[1], std::int64_t(1));
    QCOMPARE(st.chart.size(), std::size_t(3));
    QCOMPARE(st.chart[1].runningBest, 160);
    QCOMPARE(st.chart[2].runningBest, 160);
    QCOMPARE(st.chart[2].movingMean, 75.0);
    // At the second game the mean covers the two so far, (45 + 160) / 2; the window is not yet
    // full, and it divides by the games there are.
    QCOMPARE(st.chart[1].movingMean, 102.5);
}

void TestHistoryFile::trendOfTheLastGames_data()
{
    QTest::addColumn<QList<int>>("peaks");
    QTest::addColumn<int>("trend");
    QTest::addColumn<double>("mean");
    using T = HistoryStats::Trend;
    // The later half is set against the earlier one: here 20 against 10. In the steady row 105
    // against 100 is a change of a twentieth, too small to count.
    QTest::newRow("rising") << QList<int>{10, 10, 20, 20} << int(T::Rising) << 15.0;
    QTest::newRow("falling") << QList<int>{20, 20, 10, 10} << int(T::Falling) << 15.0;
    QTest::newRow("steady within a tenth")
        << QList<int>{100, 100, 105, 105} << int(T::Steady) << 102.5;
    // Only the last 20 count: 100 zeros then 20 games of 50 and 60.
    QList<int> long_(100, 0);
    // The last twenty average (500 + 600) / 20 = 55. Were the hundred zeros included, the mean
    // would be about 9.
    for (int i = 0; i < 10; ++i)
        long_ << 50;
    for (int i = 0; i < 10; ++i)
        long_ << 60;
    QTest::newRow("the last twenty of 120") << long_ << int(T::Rising) << 55.0;
}

void TestHistoryFile::trendOfTheLastGames()
{
    QFETCH(QList<int>, peaks);
    QFETCH(int, trend);
    QFETCH(double, mean);
    GameHistory h;
    // Serials start at 1 and differ, because a repeated one would replace a game instead of adding
    // it.
    for (int i = 0; i < peaks.size(); ++i)
        h.add(game(i + 1, peaks[i]));
    const HistoryStats st = statsOf(h);
    QCOMPARE(int(st.trend), trend);
    QCOMPARE(st.recentMean, mean);
}

// Written out instead of using a QTEST macro because --child has to be caught before QTest reads
// the arguments. The application object comes first, since asANormalUser() asks it for the
// program's own path.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc == 2 && qstrcmp(argv[1], "--child") == 0)
        return runAsChild();
    TestHistoryFile test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_historyfile.moc"
