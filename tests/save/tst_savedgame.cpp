// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The saved game against a real mms/set.ini in a temporary working directory.

#include "game/catalogue.h"
#include "game/error.h"
#include "game/game.h"
#include "save/closeguard.h"
#include "save/savedgame.h"
#include "save/textconv.h"

#include "recordingview.h"
#include "scriptedrandom.h"

#include <QtTest>

#include <functional>
#include <memory>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using tessarin::Game;
using tessarin::GameState;
using tessarin::SavedGame;

namespace {

// Relative on purpose: it resolves against the current directory, which init() points at a fresh
// temporary folder, so no test touches a real settings file.
const QString kPath = QStringLiteral("mms/set.ini");

// Reads a square grid row by row into one string of digits. The grids count from 1, so row and
// column 0 are skipped and N must be larger than rows. Cell [r][c] lands at index (r - 1) * rows +
// c - 1, so [2][1] of a 3 by 3 figure is character 3.
template <std::size_t N> QString cells(const std::int32_t (&grid)[N][N], int rows)
{
    QString text;
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= rows; ++c)
            text += QString::number(grid[r][c]);
    return text;
}

// The inverse of cells(), with the same row order and the same unused row and column 0. The text
// must hold at least rows * rows characters, because at() does no padding, and a character that is
// not a digit would store -1.
template <std::size_t N> void setCells(std::int32_t (&grid)[N][N], int rows, const QString &text)
{
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= rows; ++c)
            grid[r][c] = text.at((r - 1) * rows + c - 1).digitValue();
}

// Takes a figure number counted from 1, while the catalogue is indexed from 0. A scripted random
// value k therefore shows up in the tests as entry(k + 1). The number 0 is not valid, since the
// subtraction would wrap in the cast.
QString entry(int number)
{
    const std::string_view e = tessarin::catalogue()[static_cast<std::size_t>(number - 1)];
    return QString::fromLatin1(e.data(), static_cast<qsizetype>(e.size()));
}

QString zeros(int n)
{
    return QString(n, QLatin1Char('0'));
}

// Gives the form in which dot1 and dot2 are stored: the decimal text of the number, then base64.
// 45 becomes the text "45" and then NDU=.
QByteArray b64(int v)
{
    return tessarin::encodeBase64(QString::number(v)).toLatin1();
}

// The start-up load as the window runs it: the file into the state, then the
// game brought up to date from what was read.
void loadInto(SavedGame &saved, Game &game)
{
    // load() runs to its end before resumeLoaded() starts. When it throws, the game is not brought
    // up to date and nothing is painted, while the values read up to then stay in game.s.
    game.resumeLoaded(saved.load(game.s));
}

// Lets a test pass a temporary, as in loadInto(SavedGame(kPath), ...). Inside, the named parameter
// is an lvalue, so the call goes to the overload above and does not recurse.
void loadInto(SavedGame &&saved, Game &game)
{
    loadInto(saved, game);
}

// A game as the window holds it before the first activation.
struct Session
{
    // The view and the random source must stay declared before the game, which is built from them:
    // members are constructed in this order and destroyed in the reverse one.
    RecordingView view;
    ScriptedRandom random;
    Game game{view, random};
    Session() { game.s.step = 50; }
};

} // namespace

// Qt Test runs the private slots as tests, feeds a test from the slot of the same name ending in
// _data, and calls init() and cleanup() around each data row. Every row therefore starts with an
// empty mms folder and shares no file with the row before it.
class TestSavedGame : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void loadCases_data();
    void loadCases();
    void loadPaintsInOrder_data();
    void loadPaintsInOrder();
    void handOffDrawsAtTheLevelHeldBeforeTheLoad();
    void loadWritesNothing();

    void storesTheDesignedText();
    void roundTripOfAPlayedGame();
    void roundTripOfScores_data();
    void roundTripOfScores();
    void storeKeepsEveryOtherByte();
    void keysMatchedWithoutCaseAreUpdatedInPlace();
    void storeKeepsPermissions();

    void writeFailure_data();
    void writeFailure();
    void interruptedWriteLeavesTheOldFileWhole();
    void failedLoadKeepsACopyBeforeTheFirstWrite();
    void successfulLoadKeepsNoCopy();
    void copyGoesToTheNextFreeName_data();
    void copyGoesToTheNextFreeName();
    void failedPaintingKeepsNoCopy();
    void oversizedFileIsMovedAsideWhole();
    void nonRegularFileIsNeverReadNorReplaced_data();
    void nonRegularFileIsNeverReadNorReplaced();
    void linkedFileIsReplacedThroughTheLink();
    void folderNameThatIsNotUtf8();
    void unwritableFolderWritesInPlace_data();
    void unwritableFolderWritesInPlace();
    void closeGuardAsksFromTheSecondFailure();

private:
    void writeFile(const QByteArray &text, const QString &path = kPath);
    QByteArray readFile(const QString &path = kPath);

    // Owns the temporary folder of the running test; resetting it deletes the folder with what is
    // in it.
    std::unique_ptr<QTemporaryDir> m_dir;
    // The directory to go back to in cleanup(), so that the process does not stay in a folder that
    // is being deleted.
    QString m_oldCwd;
};

// Order matters: the old directory is noted before the change, and mms is made after it, so the
// relative name lands inside the temporary folder. SavedGame gets an existing folder here; tests
// that want it missing remove it themselves.
void TestSavedGame::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_oldCwd = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_dir->path()));
    QVERIFY(QDir().mkdir(QStringLiteral("mms")));
}

void TestSavedGame::cleanup()
{
    // Leave the folder first, then delete it. The file is addressed by its full path from here on,
    // because kPath alone would now point into the old directory.
    QDir::setCurrent(m_oldCwd);
    // Some tests leave set.ini read-only, so its owner gets the rights back. Without such a file
    // the call returns false, which is ignored.
    QFile::setPermissions(m_dir->filePath(kPath), QFile::ReadOwner | QFile::WriteOwner);
    m_dir.reset();
}

// Replaces the whole file. A failing QVERIFY or QCOMPARE returns from this helper only: the test
// is marked as failed, but its caller carries on.
void TestSavedGame::writeFile(const QByteArray &text, const QString &path)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(text), text.size());
}

// A file that cannot be opened gives the marker text instead of an empty array, so a missing file
// does not compare equal to an empty one and the failure message tells them apart.
QByteArray TestSavedGame::readFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<no file>");
    return f.readAll();
}

void TestSavedGame::loadCases_data()
{
    // The null array and an empty one are different cases: loadCases() tests isNull() and writes
    // no file at all for the first.
    QTest::addColumn<QByteArray>("file"); // null: no file at all
    QTest::addColumn<int>("maxscore");
    QTest::addColumn<int>("score");
    QTest::addColumn<QString>("board");
    QTest::addColumn<QString>("fig");
    QTest::addColumn<QString>("fig2");
    QTest::addColumn<bool>("handOff");
    QTest::addColumn<QString>("error"); // empty: the load succeeds

    // Before every load: record 999, score 888, every cell 3. The hand-off
    // draws figure 1 into fig2 and figure 2 into fig.
    const QString ten = zeros(100), hand2 = entry(2), hand1 = entry(1);
    // dot5 holds the current figure (fig) and dot6 the next one (fig2). The first line is 15
    // characters long with its line break, which is why figs.left(15) below yields dot5 alone.
    const QByteArray figs = "dot5=010111010\ndot6=100100100\n";

    QTest::newRow("no file") << QByteArray() << 0 << 0 << ten << hand2 << hand1 << true << "";
    QTest::newRow("empty sets section")
        << QByteArray("[sets]\n") << 0 << 0 << ten << hand2 << hand1 << true << "";
    QTest::newRow("full state") << QByteArray("[sets]\ndot1=" + b64(123) + "\ndot2=" + b64(45) +
                                              "\ndot4=11" + zeros(98).toLatin1() + "\n" + figs)
                                << 123 << 45 << "11" + zeros(98) << "010111010"
                                << "100100100" << false << "";
    QTest::newRow("board 11") << QByteArray("[sets]\ndot4=11\n" + figs) << 0 << 0
                              << "11" + zeros(98) << "010111010"
                              << "100100100" << false << "";
    // The x is character 101 of the value. The row expects no error, so characters past the 100
    // cells must not even be checked.
    QTest::newRow("board of 150 digits uses the first 100")
        << QByteArray("[sets]\ndot4=1" + zeros(99).toLatin1() + "x" + QByteArray(49, '1') + "\n" +
                      figs)
        << 0 << 0 << "1" + zeros(99) << "010111010"
        << "100100100" << false << "";
    // Short values are filled up with zeros on the right: eight digits leave 92 zero cells on the
    // board, and a single 9 becomes 900000000. Cells are not reduced to 0 and 1.
    QTest::newRow("digits 2 to 9 as they are")
        << QByteArray("[sets]\ndot4=23456789\ndot5=9\n" + QByteArray("dot6=000000002\n")) << 0 << 0
        << "23456789" + zeros(92) << "9" + zeros(8) << "000000002" << false << "";
    QTest::newRow("current figure 1")
        << QByteArray("[sets]\ndot5=1\ndot6=100100100\n") << 0 << 0 << ten << "100000000"
        << "100100100" << false << "";
    QTest::newRow("figure keys longer than 9")
        << QByteArray("[sets]\ndot5=111000000z\ndot6=000000001-\n") << 0 << 0 << ten << "111000000"
        << "000000001" << false << "";
    // Up to nine zeros, or no value, means that there is no next figure. Both figures are then
    // drawn anew, and the valid dot5 in the file is dropped.
    for (const char *v : {"0", "00000000", "000000000", ""})
        QTest::newRow(qPrintable(QStringLiteral("next figure '%1' hands off").arg(v)))
            << QByteArray("[sets]\n" + figs.left(15) + "dot6=" + v + "\n") << 0 << 0 << ten << hand2
            << hand1 << true << "";
    QTest::newRow("next figure missing hands off")
        << QByteArray("[sets]\ndot5=010111010\n") << 0 << 0 << ten << hand2 << hand1 << true << "";
    // Ten zeros are not taken as a missing figure, although the nine cells used are all zero. The
    // current figure is kept and the next one is loaded empty.
    QTest::newRow("next figure of ten zeros loads empty")
        << QByteArray("[sets]\ndot5=010111010\ndot6=0000000000\n") << 0 << 0 << ten << "010111010"
        << zeros(9) << false << "";
    QTest::newRow("negative score")
        << QByteArray("[sets]\ndot2=LTU=\n" + figs) << 0 << -5 << ten << "010111010"
        << "100100100" << false << "";
    // The record is taken as stored and not raised to the score, so 5 stays below 50.
    QTest::newRow("record lower than score")
        << QByteArray("[sets]\ndot1=" + b64(5) + "\ndot2=" + b64(50) + "\n" + figs) << 5 << 50
        << ten << "010111010"
        << "100100100" << false << "";
    // Read as base64, "12" gives the single byte 0xD7, which is not valid UTF-8 on its own and so
    // appears as U+FFFD in the message. The record was read before it and becomes 7; the score
    // keeps 888, and the board and figures after it keep their 3s.
    QTest::newRow("score 12 in plain digits")
        << QByteArray("[sets]\ndot1=" + b64(7) + "\ndot2=12\ndot4=1\n" + figs) << 7 << 888
        << QString(100, QLatin1Char('3')) << QString(9, QLatin1Char('3'))
        << QString(9, QLatin1Char('3')) << false << u"'\uFFFD' is not a valid integer value"_qs;
    // dot1 is the first value read, so its failure leaves everything as it was before the load,
    // the record of 999 included.
    QTest::newRow("record decoding to non-digits")
        << QByteArray("[sets]\ndot1=" + tessarin::encodeBase64("1 2").toLatin1() + "\n") << 999
        << 888 << QString(100, QLatin1Char('3')) << QString(9, QLatin1Char('3'))
        << QString(9, QLatin1Char('3')) << false << "'1 2' is not a valid integer value";
    // Cells are stored one at a time: 0, 1, 0 and 1 are already in place when the x stops the
    // load, and the other 96 cells keep their 3. There is no rollback.
    QTest::newRow("bad board cell")
        << QByteArray("[sets]\ndot1=" + b64(1) + "\ndot2=" + b64(2) + "\ndot4=0101x1\n" + figs) << 1
        << 2 << "0101" + QString(96, QLatin1Char('3')) << QString(9, QLatin1Char('3'))
        << QString(9, QLatin1Char('3')) << false << "'x' is not a valid integer value";
    // The literal is split after \0 because "\02x" would be read as one octal escape and an x. The
    // length 4 is given since a plain C string would end at the NUL. The record becomes 0, as the
    // missing dot1 is handled before the score fails.
    QTest::newRow("NUL inside the score: the text after it is shown too")
        << QByteArray("[sets]\ndot2=" +
                      QByteArray("4\0"
                                 "2x",
                                 4)
                          .toBase64() +
                      "\n")
        << 0 << 888 << QString(100, QLatin1Char('3')) << QString(9, QLatin1Char('3'))
        << QString(9, QLatin1Char('3')) << false << u"'4\uFFFD2x' is not a valid integer value"_qs;
    // Exactly 1024 * 1024 bytes is still accepted; the limit is inclusive.
    QTest::newRow("1 MiB of blank lines reads as an empty file")
        << QByteArray(1024 * 1024, '\n') << 0 << 0 << ten << hand2 << hand1 << true << "";
    // The file holds a valid score of 5, yet 888 stays: the size is judged before any value is
    // taken from the text.
    QTest::newRow("a byte more is a bad file, not read at all")
        << QByteArray("[sets]\ndot2=" + b64(5) + "\n" + QByteArray(1024 * 1024, '\n')) << 999 << 888
        << QString(100, QLatin1Char('3')) << QString(9, QLatin1Char('3'))
        << QString(9, QLatin1Char('3')) << false
        << "Unable to read mms\\set.ini: the file is larger than 1 MiB";
    // The board and the current figure are complete, and two cells of the next figure are set
    // before the failure. This fixes the reading order as record, score, board, fig, fig2.
    QTest::newRow("bad next figure cell")
        << QByteArray("[sets]\ndot4=1\ndot5=010111010\ndot6=11-\n") << 0 << 0 << "1" + zeros(99)
        << "010111010"
        << "11" + QString(7, QLatin1Char('3')) << false << "'-' is not a valid integer value";
}

void TestSavedGame::loadCases()
{
    QFETCH(QByteArray, file);
    QFETCH(int, maxscore);
    QFETCH(int, score);
    QFETCH(QString, board);
    QFETCH(QString, fig);
    QFETCH(QString, fig2);
    QFETCH(bool, handOff);
    QFETCH(QString, error);

    // A null array stands for no file, so nothing is written and the load meets an empty mms
    // folder.
    if (!file.isNull())
        writeFile(file);
    Session g;
    GameState &s = g.game.s;
    s.maxscore = 999;
    s.score = 888;
    // The 3s mark cells that the load did not touch. A successful load has to overwrite them all,
    // with zeros where the file gives nothing, and a failed one leaves them from the bad value on.
    setCells(s.poligon, 10, QString(100, QLatin1Char('3')));
    setCells(s.fig, 3, QString(9, QLatin1Char('3')));
    setCells(s.fig2, 3, QString(9, QLatin1Char('3')));
    // Two draws are enough for a hand-off: 0 picks entry(1) for fig2, then 1 picks entry(2) for
    // fig.
    g.random.script = {0, 1};

    SavedGame saved(kPath);
    // Stays empty when nothing is thrown, so one comparison covers both outcomes: an unexpected
    // error and an expected one that did not come.
    QString thrown;
    try {
        loadInto(saved, g.game);
    } catch (const tessarin::Error &e) {
        thrown = QString::fromUtf8(e.what());
    }
    QCOMPARE(thrown, error);
    QCOMPARE(saved.lastLoadFailed(), !error.isEmpty());

    QCOMPARE(s.maxscore, maxscore);
    QCOMPARE(s.score, score);
    QCOMPARE(cells(s.poligon, 10), board);
    QCOMPARE(cells(s.fig, 3), fig);
    QCOMPARE(cells(s.fig2, 3), fig2);
    // "top 0" is logged when a new figure is handed over, and not when the saved figures are
    // merely painted, so it serves as the sign of a hand-off.
    QCOMPARE(g.view.log.contains(QStringLiteral("top 0")), handOff);

    if (!error.isEmpty()) {
        // Everything after the failing value is skipped.
        QVERIFY2(g.view.log.isEmpty(), qPrintable(g.view.log.join(u',')));
        // A load that reaches resumeLoaded() ends with fg1 at -1, as checked below. The 0 shows
        // that this step was not run.
        QCOMPARE(s.fg1, 0);
        return;
    }
    QCOMPARE(g.view.log.contains(QStringLiteral("draw_fig")), true);
    QVERIFY(!g.view.log.contains(QStringLiteral("loss")));
    QCOMPARE(s.fg1, -1);
    QCOMPARE(s.fg2, -1);
    QCOMPARE(s.level, tessarin::level_for_score(score));
    // The margins follow the figure that ends up current.
    const GameState before = s;
    g.game.setMargins();
    QCOMPARE(std::tie(before.topline, before.botline, before.lefline, before.rigline),
             std::tie(s.topline, s.botline, s.lefline, s.rigline));
}

void TestSavedGame::loadPaintsInOrder_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("log");

    // dot2 stands before dot1 in this file and the figures are plain cells; the painting order
    // comes from the game and not from the order of the keys. The next figure has one filled cell,
    // which is enough to prevent a hand-off.
    QTest::newRow("saved figures")
        << QByteArray("[sets]\ndot2=" + b64(45) + "\ndot1=" + b64(60) +
                      "\ndot5=1\ndot6=000000001\n")
        << QStringList{"draw_poligon", "draw_fig", "malpredfig",  "score 45",
                       "record 60",    "rest",     "button1 off", "level 0"};
    // With dot6 missing, a hand-off comes between the board and the score. The session starts at
    // level 0, so a score of 100 moves it to level 1 and the cue follows. The record stays 0 even
    // though the score is higher.
    QTest::newRow("hand-off, level-up cue for a score of 100")
        << QByteArray("[sets]\ndot2=" + b64(100) + "\n")
        << QStringList{"draw_poligon", "top 0",       "left 558",  "malpredfig",
                       "draw_fig",     "malpredfig",  "score 100", "record 0",
                       "rest",         "button1 off", "level 1",   "cue LevelUp"};
    QTest::newRow("negative score: no loss panel")
        << QByteArray("[sets]\ndot2=" + b64(-5) + "\ndot6=1\n")
        << QStringList{"draw_poligon", "draw_fig", "malpredfig",  "score -5",
                       "record 0",     "rest",     "button1 off", "level 0"};
}

void TestSavedGame::loadPaintsInOrder()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, log);
    writeFile(file);
    Session g;
    loadInto(SavedGame(kPath), g.game);
    // The whole log is compared, so an extra or repeated call fails the test just like a missing
    // one.
    QCOMPARE(g.view.log, log);
}

void TestSavedGame::handOffDrawsAtTheLevelHeldBeforeTheLoad()
{
    // At level 0 only the first draw_range(0) figures may be drawn; a level of 5
    // held before the load admits a later one, and the level falls afterwards.
    Session g;
    g.game.s.level = 5;
    // Draws at level 0 cover the indexes 0 to far - 1, so far is the first one beyond them. It can
    // be used only if the hand-off happens while level 5 still holds.
    const int far = tessarin::draw_range(0);
    QVERIFY(far < tessarin::draw_range(5));
    g.random.script = {far, 0};
    loadInto(SavedGame(kPath), g.game);
    QCOMPARE(cells(g.game.s.fig2, 3), entry(far + 1));
    QCOMPARE(cells(g.game.s.fig, 3), entry(1));
    // There is no file, so the score is 0 and the level drops from 5 to 0 once the figures have
    // been drawn.
    QCOMPARE(g.game.s.level, 0);
    QCOMPARE(g.view.log.mid(g.view.log.size() - 2), QStringList({"level 0", "cue LevelDown"}));
    QCOMPARE(g.game.s.fg1, -1);
    QCOMPARE(g.game.s.fg2, -1);
}

void TestSavedGame::loadWritesNothing()
{
    // Covers both outcomes: a load without a file must not create one, and a failing load must
    // leave the text as it is and put no copy beside it.
    Session g;
    SavedGame saved(kPath);
    loadInto(saved, g.game);
    QVERIFY(!QFile::exists(kPath));

    const QByteArray text("[sets]\ndot2=12\n");
    writeFile(text);
    QVERIFY_THROWS_EXCEPTION(tessarin::Error, loadInto(saved, g.game));
    QCOMPARE(readFile(), text);
    QCOMPARE(QDir(QStringLiteral("mms")).entryList(QDir::Files), QStringList{"set.ini"});
}

// Fixes the exact bytes of a new file: the section line, then dot1, dot2, dot4, dot5 and dot6,
// with the numbers in base64 and the cells as plain digits. The two filled cells of row 1 are the
// first two digits of dot4, followed by 98 zeros.
void TestSavedGame::storesTheDesignedText()
{
    GameState s;
    s.maxscore = 123;
    s.score = 45;
    s.poligon[1][1] = s.poligon[1][2] = 1;
    setCells(s.fig, 3, QStringLiteral("111000000"));
    setCells(s.fig2, 3, QStringLiteral("100100100"));
    SavedGame(kPath).store(s);
    QCOMPARE(readFile(), QByteArray("[sets]\ndot1=MTIz\ndot2=NDU=\ndot4=11" + QByteArray(98, '0') +
                                    "\ndot5=111000000\ndot6=100100100\n"));
}

void TestSavedGame::roundTripOfAPlayedGame()
{
    // This first load finds no file and serves as the normal start of a new game, with a hand-off
    // that supplies figures to place.
    Session a;
    SavedGame saved(kPath);
    loadInto(saved, a.game);
    // Drop the figure at every board position it might fit, refreshing now and then.
    int placed = 0;
    for (int round = 0; round < 4; ++round)
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 8; ++c) {
                // A drop counts as placed when the score changes. Of the 4 * 64 = 256 attempts
                // many may be refused, so the test asks only for more than 10.
                const auto before = a.game.s.score;
                a.game.check_fig(r * 51, 8 + c * 51);
                placed += a.game.s.score != before;
                if ((r + c) % 5 == 0)
                    a.game.Image3Click();
            }
    QVERIFY(placed > 10);
    const GameState played = a.game.s;
    // Guards the comparison below: an empty board would also match if the load had restored
    // nothing.
    QVERIFY(cells(played.poligon, 10) != zeros(100));

    saved.store(played);
    Session b;
    loadInto(SavedGame(kPath), b.game);
    const GameState &s = b.game.s;
    QCOMPARE(s.maxscore, played.maxscore);
    QCOMPARE(s.score, played.score);
    QCOMPARE(cells(s.poligon, 10), cells(played.poligon, 10));
    QCOMPARE(cells(s.fig, 3), cells(played.fig, 3));
    QCOMPARE(cells(s.fig2, 3), cells(played.fig2, 3));
    // The level and the margins are not among the stored keys. They match only because the load
    // works them out again from the score and the current figure.
    QCOMPARE(s.level, played.level);
    QCOMPARE(std::tie(s.topline, s.botline, s.lefline, s.rigline),
             std::tie(played.topline, played.botline, played.lefline, played.rigline));
    QVERIFY(!b.view.log.contains(QStringLiteral("top 0"))); // the saved figures, no new draw
}

void TestSavedGame::roundTripOfScores_data()
{
    QTest::addColumn<int>("maxscore");
    QTest::addColumn<int>("score");
    QTest::newRow("zero") << 0 << 0;
    QTest::newRow("lost game") << 40 << -5;
    QTest::newRow("record below score") << 3 << 300;
    // The largest and smallest 32-bit values. The lower one is written as a subtraction because
    // 2147483648 does not fit an int before the minus sign is applied.
    QTest::newRow("limits") << 2147483647 << int(-2147483647 - 1);
}

void TestSavedGame::roundTripOfScores()
{
    QFETCH(int, maxscore);
    QFETCH(int, score);
    GameState s;
    s.maxscore = maxscore;
    s.score = score;
    // A next figure with filled cells keeps the load from handing off new figures, so only the
    // scores matter here.
    setCells(s.fig2, 3, QStringLiteral("010010010"));
    SavedGame(kPath).store(s);

    Session g;
    loadInto(SavedGame(kPath), g.game);
    QCOMPARE(g.game.s.maxscore, maxscore);
    QCOMPARE(g.game.s.score, score);
    QVERIFY(g.view.log.contains(QStringLiteral("score %1").arg(score)));
    // A score of -5 is a finished game, but loading it must not bring up the loss panel again.
    QVERIFY(!g.view.log.contains(QStringLiteral("loss")));
}

void TestSavedGame::storeKeepsEveryOtherByte()
{
    // Each part of this text is a trap: a byte order mark, CRLF line ends, a dot1 in another
    // section, a section name in another case, spaces around an equals sign, a comment and a
    // foreign key between ours, and a last line without a line break.
    const QByteArray before = "\xEF\xBB\xBF; Tessarin settings\r\n"
                              "[window]\r\n"
                              "dot1=not ours\r\n"
                              "\r\n"
                              "[Sets]\r\n"
                              "dot2 = old\r\n"
                              "; keep me\r\n"
                              "extra=1\r\n"
                              "dot5=x\r\n"
                              "\r\n"
                              "[last]\r\n"
                              "k=v";
    writeFile(before);
    GameState s;
    s.maxscore = 1;
    s.score = 2;
    SavedGame(kPath).store(s);
    // For a known key the text up to and including the equals sign stays, so "dot2 = old" becomes
    // "dot2 =Mg==". Missing keys go in after the last filled line of the section, before its blank
    // line, in the order dot1, dot4, dot6 and with the file's CRLF.
    const QByteArray after = "\xEF\xBB\xBF; Tessarin settings\r\n"
                             "[window]\r\n"
                             "dot1=not ours\r\n"
                             "\r\n"
                             "[Sets]\r\n"
                             "dot2 =Mg==\r\n"
                             "; keep me\r\n"
                             "extra=1\r\n"
                             "dot5=000000000\r\n"
                             "dot1=MQ==\r\n"
                             "dot4=" +
                             QByteArray(100, '0') +
                             "\r\n"
                             "dot6=000000000\r\n"
                             "\r\n"
                             "[last]\r\n"
                             "k=v";
    QCOMPARE(readFile(), after);
}

void TestSavedGame::keysMatchedWithoutCaseAreUpdatedInPlace()
{
    writeFile("[SETS]\nDOT1=" + b64(9) + "\nDot2=" + b64(8) + "\nDOT4=1\nDoT5=1\ndOT6=1\n");
    Session g;
    SavedGame saved(kPath);
    loadInto(saved, g.game);
    QCOMPARE(g.game.s.maxscore, 9);
    QCOMPARE(g.game.s.score, 8);
    QCOMPARE(g.game.s.poligon[1][1], 1);
    QCOMPARE(g.game.s.fig[1][1], 1);
    QCOMPARE(g.game.s.fig2[1][1], 1);

    // Only the score changes. The record line must come out identical, while the short cell values
    // are written back at full length: 1 becomes 1 and 99 zeros, or 1 and 8 zeros.
    g.game.s.score = 10;
    saved.store(g.game.s);
    QCOMPARE(readFile(), QByteArray("[SETS]\nDOT1=" + b64(9) + "\nDot2=" + b64(10) + "\nDOT4=1" +
                                    QByteArray(99, '0') + "\nDoT5=100000000\ndOT6=100000000\n"));
}

void TestSavedGame::storeKeepsPermissions()
{
    writeFile("[sets]\n");
    const auto perms = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    QVERIFY(QFile::setPermissions(kPath, perms));
    SavedGame(kPath).store(GameState{});
    // Qt also reports what the current user may do through the User flags. They are masked out so
    // that only the owner, group and other rights set above are compared.
    QCOMPARE(QFile::permissions(kPath) & ~(QFile::ReadUser | QFile::WriteUser), perms);
}

void TestSavedGame::writeFailure_data()
{
    QTest::addColumn<bool>("removeFolder");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QString>("reason");
    QTest::newRow("no mms folder") << true << false << "No such file or directory";
    QTest::newRow("read-only file") << false << true << "Permission denied";
}

void TestSavedGame::writeFailure()
{
    QFETCH(bool, removeFolder);
    QFETCH(bool, readOnly);
    QFETCH(QString, reason);
    const QByteArray old("[sets]\ndot2=" + b64(7) + "\n");
    // rmdir works because no file has been written yet; mms is still empty.
    if (removeFolder)
        QVERIFY(QDir().rmdir(QStringLiteral("mms")));
    if (readOnly) {
        writeFile(old);
        // No write bit at all: refused even for root, who could write it.
        QVERIFY(QFile::setPermissions(kPath, QFile::ReadOwner | QFile::ReadGroup |
                                                 QFile::ReadOther | QFile::ReadUser));
    }
    GameState s;
    s.score = 50;
    SavedGame saved(kPath);
    for (int attempt = 0; attempt < 2; ++attempt) { // every close tries again
        try {
            saved.store(s);
            QFAIL("the store reported success");
        } catch (const tessarin::Error &e) {
            // The error carries a fixed message for the player, while the system's reason is
            // available separately through lastErrorText(). Both must hold on the second attempt
            // too.
            QCOMPARE(QString::fromUtf8(e.what()),
                     QStringLiteral("Unable to write to mms\\set.ini"));
            QCOMPARE(saved.lastErrorText(), reason);
        }
    }
    if (removeFolder)
        QVERIFY(!QFileInfo::exists(QStringLiteral("mms")));
    // A refused store leaves the old bytes and no working file beside them.
    if (readOnly) {
        QCOMPARE(readFile(), old);
        QCOMPARE(QDir(QStringLiteral("mms")).entryList(QDir::Files), QStringList{"set.ini"});
    }
}

void TestSavedGame::interruptedWriteLeavesTheOldFileWhole()
{
    const QByteArray old("; mine\n[sets]\ndot1=" + b64(500) + "\ndot2=" + b64(400) + "\n");
    writeFile(old);
    SavedGame saved(kPath);
    int calls = 0;
    // The write step replaces the actual writing of the text; returning false reports a failure.
    // Half the text is written first, so the test would notice if that half ended up in set.ini.
    saved.setWriteStep([&calls](QIODevice &out, const QByteArray &text) {
        ++calls;
        out.write(text.left(text.size() / 2)); // half of it reaches the disk, then it fails
        return false;
    });
    GameState s;
    s.score = 3;
    QVERIFY_THROWS_EXCEPTION(tessarin::Error, saved.store(s));
    QCOMPARE(calls, 1);
    QCOMPARE(readFile(), old);
    // Hidden files are listed as well, since a leftover temporary file might have a name starting
    // with a dot.
    QCOMPARE(QDir(QStringLiteral("mms")).entryList(QDir::Files | QDir::Hidden),
             QStringList{"set.ini"});

    // The same object must recover once writing works again. The comment line of the old file
    // survives, and the record 0 and score 3 replace the 500 and 400, which were never loaded
    // here.
    saved.setWriteStep(&tessarin::AtomicFile::writeAll);
    saved.store(s);
    QVERIFY(readFile().startsWith("; mine\n[sets]\ndot1=MA==\ndot2=Mw==\n"));
}

void TestSavedGame::failedLoadKeepsACopyBeforeTheFirstWrite()
{
    // dot1 is valid and dot2 is not, so the load takes over the record of 900 and then stops. The
    // [notes] section is there to show that the copy keeps foreign text too.
    const QByteArray bad("[sets]\ndot1=" + b64(900) + "\ndot2=12\ndot4=111\n[notes]\nmine\n");
    writeFile(bad);
    Session g;
    SavedGame saved(kPath);
    QVERIFY_THROWS_EXCEPTION(tessarin::Error, loadInto(saved, g.game));
    QVERIFY(saved.lastLoadFailed());
    QVERIFY(!QFile::exists(kPath + ".bad")); // nothing written before the close

    // A close whose write fails still leaves the copy, and the file whole.
    saved.setWriteStep([](QIODevice &, const QByteArray &) { return false; });
    QVERIFY_THROWS_EXCEPTION(tessarin::Error, saved.store(g.game.s));
    QCOMPARE(readFile(kPath + ".bad"), bad);
    QCOMPARE(readFile(), bad);
    // The flag outlives a failed store. It is cleared only by a store that succeeds, as checked
    // further down.
    QVERIFY(saved.lastLoadFailed());
    // A second failed close makes no second copy.
    QVERIFY_THROWS_EXCEPTION(tessarin::Error, saved.store(g.game.s));
    QVERIFY(!QFile::exists(kPath + ".bad.1"));

    saved.setWriteStep(&tessarin::AtomicFile::writeAll);
    saved.store(g.game.s);
    QCOMPARE(readFile(kPath + ".bad"), bad);
    // The record of 900 was read before the failure and is written back. The score was never set,
    // so it is stored as 0.
    QVERIFY(readFile().startsWith("[sets]\ndot1=" + b64(900) + "\ndot2=MA==\n"));
    QVERIFY(!saved.lastLoadFailed());

    // Later closes replace only set.ini.
    g.game.s.score = 77;
    saved.store(g.game.s);
    QCOMPARE(readFile(kPath + ".bad"), bad);
}

void TestSavedGame::successfulLoadKeepsNoCopy()
{
    writeFile("[sets]\ndot2=" + b64(5) + "\n");
    Session g;
    SavedGame saved(kPath);
    loadInto(saved, g.game);
    saved.store(g.game.s);
    QVERIFY(!QFile::exists(kPath + ".bad"));
}

namespace {

// A view whose board painting fails, as it does when the background bitmap is
// missing at start-up.
struct FailingPaintView : RecordingView
{
    // Painting the board is the first thing the game does after a load, so the error comes when
    // all values have been read but nothing has been drawn.
    void draw_poligon() override { throw tessarin::Error("Cannot open file \"fon.bmp\""); }
};

// Runs body as the user nobody in a child process (as is, when the tests do
// not run as root); its result, or -1 when it could not run.
int asNobody(const std::function<int()> &body)
{
    if (::getuid() != 0)
        return body();
    const pid_t pid = ::fork();
    if (pid < 0)
        return -1;
    if (pid == 0) {
        // The group goes first, because after setuid() the process may no longer change it. Status
        // 100 marks a failed switch and matches neither result the caller expects.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(100);
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child ended by a signal has no exit status and is reported as -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Lists folders, hidden names and System entries as well. Without QDir::System, Qt leaves out
// FIFOs and broken links, which some of these tests create.
QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

} // namespace

void TestSavedGame::copyGoesToTheNextFreeName_data()
{
    // Any entry at a name makes it taken, whether it is a folder, a file or a link without a
    // target. The names are tried in the order .bad, .bad.1, .bad.2.
    QTest::addColumn<QString>("before"); // what stands at the .bad names
    QTest::addColumn<QString>("copy");   // where the copy must land
    QTest::newRow("nothing there") << ""
                                   << "set.ini.bad";
    QTest::newRow(".bad is a folder") << "folder"
                                      << "set.ini.bad.1";
    QTest::newRow(".bad is read-only") << "readonly"
                                       << "set.ini.bad.1";
    QTest::newRow(".bad and .bad.1 are earlier copies") << "two"
                                                        << "set.ini.bad.2";
    QTest::newRow(".bad is a dangling link") << "link"
                                             << "set.ini.bad.1";
}

void TestSavedGame::copyGoesToTheNextFreeName()
{
    QFETCH(QString, before);
    QFETCH(QString, copy);
    const QByteArray bad("[sets]\ndot1=" + b64(40) + "\ndot2=oops\n");
    writeFile(bad);
    const QByteArray earlier("an earlier copy\n");
    if (before == QLatin1String("folder"))
        QVERIFY(QDir().mkdir(kPath + ".bad"));
    if (before == QLatin1String("readonly") || before == QLatin1String("two")) {
        writeFile(earlier, kPath + ".bad");
        if (before == QLatin1String("two"))
            writeFile(earlier, kPath + ".bad.1");
        else
            QVERIFY(QFile::setPermissions(kPath + ".bad", QFile::ReadOwner));
    }
    // The target does not exist, so a plain existence check on the link says no. Writing through
    // it would create the file "elsewhere", which is checked for at the end.
    if (before == QLatin1String("link"))
        QVERIFY(QFile::link(m_dir->filePath(QStringLiteral("elsewhere")), kPath + ".bad"));

    Session g;
    SavedGame saved(kPath);
    QVERIFY_THROWS_EXCEPTION(tessarin::Error, loadInto(saved, g.game));
    // A score that differs from the default shows that the store wrote the current state and not
    // just any valid text.
    g.game.s.score = 6;
    saved.store(g.game.s); // the copy never stops the save
    QVERIFY(readFile().contains("dot2=" + b64(6) + "\n"));
    QCOMPARE(readFile(QStringLiteral("mms/") + copy), bad);
    if (before == QLatin1String("readonly") || before == QLatin1String("two"))
        QCOMPARE(readFile(kPath + ".bad"), earlier);
    if (before == QLatin1String("two"))
        QCOMPARE(readFile(kPath + ".bad.1"), earlier);
    if (before == QLatin1String("link"))
        QVERIFY(!QFileInfo::exists(m_dir->filePath(QStringLiteral("elsewhere"))));
    QFile::setPermissions(kPath + ".bad", QFile::ReadOwner | QFile::WriteOwner);
}

// An error after a complete load says nothing against the file. The load flag stays false, so the
// following store replaces set.ini without leaving a copy.
void TestSavedGame::failedPaintingKeepsNoCopy()
{
    const QByteArray good("[sets]\ndot1=" + b64(9) + "\ndot2=" + b64(8) + "\n");
    writeFile(good);
    FailingPaintView view;
    ScriptedRandom random;
    Game game(view, random);
    SavedGame saved(kPath);
    QVERIFY_THROWS_EXCEPTION(tessarin::Error, loadInto(saved, game));
    QCOMPARE(game.s.score, 8); // every value was read
    QVERIFY(!saved.lastLoadFailed());
    saved.store(game.s);
    QCOMPARE(filesIn(QStringLiteral("mms")), QStringList{"set.ini"});
}

void TestSavedGame::oversizedFileIsMovedAsideWhole()
{
    // A valid record in front of 2 MiB of blanks: the file is refused for its size alone, and the
    // record stays 0.
    QByteArray big("[sets]\ndot1=" + b64(70) + "\n");
    big += QByteArray(2 * 1024 * 1024, ' ');
    writeFile(big);
    Session g;
    SavedGame saved(kPath);
    QVERIFY_THROWS_EXCEPTION(tessarin::Error, loadInto(saved, g.game));
    QCOMPARE(g.game.s.maxscore, 0); // nothing was read
    g.game.s.score = 4;
    saved.store(g.game.s);
    QCOMPARE(readFile(kPath + ".bad"), big);
    // The new text is built from empty input, not merged into the old content as happens with a
    // file that could be read. The old bytes live on only in the .bad file.
    QCOMPARE(readFile(), SavedGame::storedText(QByteArray(), g.game.s));
}

void TestSavedGame::nonRegularFileIsNeverReadNorReplaced_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("a FIFO") << "fifo";
    QTest::newRow("a link to /dev/zero") << "zero";
    QTest::newRow("a folder") << "folder";
}

void TestSavedGame::nonRegularFileIsNeverReadNorReplaced()
{
    QFETCH(QString, kind);
    if (kind == QLatin1String("fifo"))
        QCOMPARE(::mkfifo("mms/set.ini", 0644), 0);
    else if (kind == QLatin1String("zero"))
        // Where the machine lets only root read /dev/zero, /dev/full: endless
        // zeros as well, that any user may read.
        QVERIFY(QFile::link(
            QLatin1String(::access("/dev/zero", R_OK) == 0 ? "/dev/zero" : "/dev/full"), kPath));
    else
        QVERIFY(QDir().mkdir(kPath));
    Session g;
    SavedGame saved(kPath);
    // Said at once, as any file that cannot be read is; nothing is read from
    // it (a FIFO would block, /dev/zero never ends).
    try {
        loadInto(saved, g.game);
        QFAIL("a settings file that is not a regular file loaded silently");
    } catch (const tessarin::Error &e) {
        QCOMPARE(QString::fromUtf8(e.what()),
                 QStringLiteral("Unable to read mms\\set.ini: not a regular file"));
    }
    QCOMPARE(g.game.s.score, 0);
    QVERIFY(saved.lastLoadFailed());
    // The store must refuse each time and give a reason, even though the failed load would
    // otherwise call for a copy and a replacement.
    for (int attempt = 0; attempt < 2; ++attempt) {
        QVERIFY_THROWS_EXCEPTION(tessarin::Error, saved.store(g.game.s));
        QVERIFY(!saved.lastErrorText().isEmpty());
    }
    // The entry must still be of its old kind: the link is still a link, the folder still a
    // folder, and no copy or temporary file has appeared beside it.
    const QFileInfo after(kPath);
    QCOMPARE(after.isSymLink(), kind == QLatin1String("zero"));
    QCOMPARE(after.isDir(), kind == QLatin1String("folder"));
    QCOMPARE(filesIn(QStringLiteral("mms")), QStringList{"set.ini"});
}

void TestSavedGame::linkedFileIsReplacedThroughTheLink()
{
    writeFile("[sets]\n", QStringLiteral("real.ini"));
    // A relative link target is resolved from the folder of the link, so ../real.ini from inside
    // mms is the real.ini written just above.
    QVERIFY(QFile::link(QStringLiteral("../real.ini"), kPath));
    GameState s;
    s.score = 12;
    SavedGame(kPath).store(s);
    // Replacing the link itself would leave real.ini outdated and cut the connection, so both the
    // link and the content of its target are checked.
    QVERIFY(QFileInfo(kPath).isSymLink());
    QCOMPARE(readFile(QStringLiteral("real.ini")), SavedGame::storedText("[sets]\n", s));
}

void TestSavedGame::folderNameThatIsNotUtf8()
{
    // Entered by its bytes: a name made from the decoded text would be
    // another folder.
    const QByteArray name("game\xff\xfe");
    QCOMPARE(::mkdir(name.constData(), 0755), 0);
    QCOMPARE(::chdir(name.constData()), 0);
    QCOMPARE(::mkdir("mms", 0755), 0);
    GameState s;
    s.maxscore = 31;
    s.poligon[4][4] = 1;
    SavedGame saved(kPath);
    saved.store(s);
    Session g;
    loadInto(SavedGame(kPath), g.game);
    QCOMPARE(g.game.s.maxscore, 31);
    QCOMPARE(g.game.s.poligon[4][4], 1);
    QCOMPARE(::chdir(".."), 0);
    // Looked up by the raw bytes, which proves that the file lies in this very folder and not in
    // one with a similar decoded name.
    struct stat st = {};
    QCOMPARE(::stat((name + "/mms/set.ini").constData(), &st), 0);
    // Two folders exist here, the mms from init() and the one named in bytes, but Qt's listing
    // leaves out names that are not valid UTF-8. A folder made from the decoded name would be a
    // second entry.
    QCOMPARE(filesIn(QStringLiteral(".")).size(), 1); // nothing made beside it
    // QTemporaryDir cannot remove what it cannot name.
    QCOMPARE(::unlink((name + "/mms/set.ini").constData()), 0);
    QCOMPARE(::rmdir((name + "/mms").constData()), 0);
    QCOMPARE(::rmdir(name.constData()), 0);
}

void TestSavedGame::unwritableFolderWritesInPlace_data()
{
    QTest::addColumn<QString>("file"); // what stands in the read-only folder
    QTest::addColumn<bool>("saved");
    QTest::newRow("a writable set.ini: written in place") << "writable" << true;
    QTest::newRow("no set.ini: refused") << "none" << false;
    QTest::newRow("a read-only set.ini: refused") << "readonly" << false;
}

void TestSavedGame::unwritableFolderWritesInPlace()
{
    QFETCH(QString, file);
    QFETCH(bool, saved);
    // Longer than the new text, with lines of its own: the rest is cut off.
    const QByteArray old("; mine\n[sets]\ndot1=" + b64(1) + "\ndot4=" + zeros(100).toLatin1() +
                         "\n" + QByteArray(300, ';') + "\n");
    if (file != QLatin1String("none")) {
        // As the store may run as another user, the writable case grants write access to others
        // too. In the read-only case neither the owner nor others may write.
        writeFile(old);
        QVERIFY(QFile::setPermissions(kPath, file == QLatin1String("writable")
                                                 ? QFile::ReadOwner | QFile::WriteOwner |
                                                       QFile::ReadOther | QFile::WriteOther
                                                 : QFile::ReadOwner | QFile::ReadOther));
    }
    // QTemporaryDir makes its folder accessible to the owner only, so others need read and enter
    // rights here before the child process can reach mms at all.
    QVERIFY(QFile::setPermissions(m_dir->path(), QFile::ReadOwner | QFile::WriteOwner |
                                                     QFile::ExeOwner | QFile::ReadOther |
                                                     QFile::ExeOther));
    // Without write permission on the folder no new file can be created in it or renamed into
    // place. Writing into an existing set.ini is the one way left.
    QVERIFY(QFile::setPermissions(QStringLiteral("mms"), QFile::ReadOwner | QFile::ExeOwner |
                                                             QFile::ReadOther | QFile::ExeOther));
    GameState s;
    s.score = 21;
    // The error is caught inside the body and turned into 1, because only a number can come back
    // from the child process.
    const int result = asNobody([&s] {
        try {
            SavedGame saved(kPath);
            saved.store(s);
            return 0;
        } catch (const tessarin::Error &) {
            return 1;
        }
    });
    // The rights are restored before the comparisons: a failing one returns at once, and cleanup()
    // could then not delete the contents of mms.
    QFile::setPermissions(QStringLiteral("mms"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(result, saved ? 0 : 1);
    if (file == QLatin1String("none"))
        QVERIFY(!QFileInfo::exists(kPath));
    else
        QCOMPARE(readFile(), saved ? SavedGame::storedText(old, s) : old);
    QCOMPARE(filesIn(QStringLiteral("mms")),
             file == QLatin1String("none") ? QStringList() : QStringList{"set.ini"});
}

void TestSavedGame::closeGuardAsksFromTheSecondFailure()
{
    // With mms gone the store fails every time, which drives the guard through its steps: report
    // first, then ask.
    QVERIFY(QDir().rmdir(QStringLiteral("mms")));
    SavedGame file(kPath);
    tessarin::CloseGuard guard;
    QStringList reports;
    QList<QStringList> asked;
    // Captured by reference, so changing it later changes the reply of the ask function already
    // installed.
    bool answer = false;
    guard.setAsk([&](const QString &reason, const QString &path) {
        asked << QStringList{reason, path};
        return answer;
    });
    const auto report = [&](const std::exception &e) { reports << QString::fromUtf8(e.what()); };
    GameState s;
    QVERIFY(!guard.close(file, s, report)); // the designed box, the window stays
    QCOMPARE(reports, QStringList{"Unable to write to mms\\set.ini"});
    QVERIFY(asked.isEmpty());
    QVERIFY(!guard.close(file, s, report)); // asked; "Keep playing"
    // The question gets the full path of the file, while the report carries only the short
    // relative name.
    const QString full = QDir::cleanPath(m_dir->filePath(kPath));
    const QStringList first{QStringLiteral("No such file or directory"), full};
    QCOMPARE(asked, QList<QStringList>{first});
    answer = true;
    QVERIFY(guard.close(file, s, report)); // "Quit without saving"
    // Still one report after three failures: from the second one on, the guard asks instead of
    // reporting. A yes makes close() return true although nothing was saved.
    QCOMPARE(reports.size(), 1);
    QCOMPARE(asked.size(), 2);

    // Once the folder is back, the next close saves.
    QVERIFY(QDir().mkdir(QStringLiteral("mms")));
    tessarin::CloseGuard fresh;
    fresh.setAsk([](const QString &, const QString &) { return true; });
    QVERIFY(fresh.close(file, s, report));
    // A true result alone could also mean leaving without saving, so the file itself is the proof
    // that the store went through.
    QVERIFY(QFileInfo::exists(kPath));
}

// Runs the tests with a core application only, so no display is needed. The moc file is included
// at the end because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestSavedGame)
#include "tst_savedgame.moc"
