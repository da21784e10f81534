// The saved game against a real mms/set.ini in a temporary working directory.

#include "game/catalogue.h"
#include "game/error.h"
#include "game/game.h"
#include "save/savedgame.h"
#include "save/textconv.h"

#include "recordingview.h"
#include "scriptedrandom.h"

#include <QtTest>

#include <memory>

using tessarin::Game;
using tessarin::GameState;
using tessarin::SavedGame;

namespace {

const QString kPath = QStringLiteral("mms/set.ini");

template <std::size_t N> QString cells(const std::int32_t (&grid)[N][N], int rows)
{
    QString text;
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= rows; ++c)
            text += QString::number(grid[r][c]);
    return text;
}

template <std::size_t N> void setCells(std::int32_t (&grid)[N][N], int rows, const QString &text)
{
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= rows; ++c)
            grid[r][c] = text.at((r - 1) * rows + c - 1).digitValue();
}

QString entry(int number)
{
    const std::string_view e = tessarin::catalogue()[static_cast<std::size_t>(number - 1)];
    return QString::fromLatin1(e.data(), static_cast<qsizetype>(e.size()));
}

QString zeros(int n)
{
    return QString(n, QLatin1Char('0'));
}

QByteArray b64(int v)
{
    return tessarin::encodeBase64(QString::number(v)).toLatin1();
}

// A game as the window holds it before the first activation.
struct Session
{
    RecordingView view;
    ScriptedRandom random;
    Game game{view, random};
    Session() { game.s.step = 50; }
};

} // namespace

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

private:
    void writeFile(const QByteArray &text, const QString &path = kPath);
    QByteArray readFile(const QString &path = kPath);

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_oldCwd;
};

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
    QDir::setCurrent(m_oldCwd);
    QFile::setPermissions(m_dir->filePath(kPath), QFile::ReadOwner | QFile::WriteOwner);
    m_dir.reset();
}

void TestSavedGame::writeFile(const QByteArray &text, const QString &path)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(text), text.size());
}

QByteArray TestSavedGame::readFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<no file>");
    return f.readAll();
}

void TestSavedGame::loadCases_data()
{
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
    QTest::newRow("board of 150 digits uses the first 100")
        << QByteArray("[sets]\ndot4=1" + zeros(99).toLatin1() + "x" + QByteArray(49, '1') + "\n" +
                      figs)
        << 0 << 0 << "1" + zeros(99) << "010111010"
        << "100100100" << false << "";
    QTest::newRow("digits 2 to 9 as they are")
        << QByteArray("[sets]\ndot4=23456789\ndot5=9\n" + QByteArray("dot6=000000002\n")) << 0 << 0
        << "23456789" + zeros(92) << "9" + zeros(8) << "000000002" << false << "";
    QTest::newRow("current figure 1")
        << QByteArray("[sets]\ndot5=1\ndot6=100100100\n") << 0 << 0 << ten << "100000000"
        << "100100100" << false << "";
    QTest::newRow("figure keys longer than 9")
        << QByteArray("[sets]\ndot5=111000000z\ndot6=000000001-\n") << 0 << 0 << ten << "111000000"
        << "000000001" << false << "";
    for (const char *v : {"0", "00000000", "000000000", ""})
        QTest::newRow(qPrintable(QStringLiteral("next figure '%1' hands off").arg(v)))
            << QByteArray("[sets]\n" + figs.left(15) + "dot6=" + v + "\n") << 0 << 0 << ten << hand2
            << hand1 << true << "";
    QTest::newRow("next figure missing hands off")
        << QByteArray("[sets]\ndot5=010111010\n") << 0 << 0 << ten << hand2 << hand1 << true << "";
    QTest::newRow("next figure of ten zeros loads empty")
        << QByteArray("[sets]\ndot5=010111010\ndot6=0000000000\n") << 0 << 0 << ten << "010111010"
        << zeros(9) << false << "";
    QTest::newRow("negative score")
        << QByteArray("[sets]\ndot2=LTU=\n" + figs) << 0 << -5 << ten << "010111010"
        << "100100100" << false << "";
    QTest::newRow("record lower than score")
        << QByteArray("[sets]\ndot1=" + b64(5) + "\ndot2=" + b64(50) + "\n" + figs) << 5 << 50
        << ten << "010111010"
        << "100100100" << false << "";
    QTest::newRow("score 12 in plain digits")
        << QByteArray("[sets]\ndot1=" + b64(7) + "\ndot2=12\ndot4=1\n" + figs) << 7 << 888
        << QString(100, QLatin1Char('3')) << QString(9, QLatin1Char('3'))
        << QString(9, QLatin1Char('3')) << false << u"'\uFFFD' is not a valid integer value"_qs;
    QTest::newRow("record decoding to non-digits")
        << QByteArray("[sets]\ndot1=" + tessarin::encodeBase64("1 2").toLatin1() + "\n") << 999
        << 888 << QString(100, QLatin1Char('3')) << QString(9, QLatin1Char('3'))
        << QString(9, QLatin1Char('3')) << false << "'1 2' is not a valid integer value";
    QTest::newRow("bad board cell")
        << QByteArray("[sets]\ndot1=" + b64(1) + "\ndot2=" + b64(2) + "\ndot4=0101x1\n" + figs) << 1
        << 2 << "0101" + QString(96, QLatin1Char('3')) << QString(9, QLatin1Char('3'))
        << QString(9, QLatin1Char('3')) << false << "'x' is not a valid integer value";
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

    if (!file.isNull())
        writeFile(file);
    Session g;
    GameState &s = g.game.s;
    s.maxscore = 999;
    s.score = 888;
    setCells(s.poligon, 10, QString(100, QLatin1Char('3')));
    setCells(s.fig, 3, QString(9, QLatin1Char('3')));
    setCells(s.fig2, 3, QString(9, QLatin1Char('3')));
    g.random.script = {0, 1};

    SavedGame saved(kPath);
    QString thrown;
    try {
        saved.load(g.game);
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
    QCOMPARE(g.view.log.contains(QStringLiteral("top 0")), handOff);

    if (!error.isEmpty()) {
        // Everything after the failing value is skipped.
        QVERIFY2(g.view.log.isEmpty(), qPrintable(g.view.log.join(u',')));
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
    g.game.set_margins();
    QCOMPARE(std::tie(before.topline, before.botline, before.lefline, before.rigline),
             std::tie(s.topline, s.botline, s.lefline, s.rigline));
}

void TestSavedGame::loadPaintsInOrder_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("log");

    QTest::newRow("saved figures")
        << QByteArray("[sets]\ndot2=" + b64(45) + "\ndot1=" + b64(60) +
                      "\ndot5=1\ndot6=000000001\n")
        << QStringList{"draw_poligon", "draw_fig", "malpredfig",  "score 45",
                       "record 60",    "rest",     "button1 off", "level 0"};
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
    SavedGame(kPath).load(g.game);
    QCOMPARE(g.view.log, log);
}

void TestSavedGame::handOffDrawsAtTheLevelHeldBeforeTheLoad()
{
    // At level 0 only the first draw_range(0) figures may be drawn; a level of 5
    // held before the load admits a later one, and the level falls afterwards.
    Session g;
    g.game.s.level = 5;
    const int far = tessarin::draw_range(0);
    QVERIFY(far < tessarin::draw_range(5));
    g.random.script = {far, 0};
    SavedGame(kPath).load(g.game);
    QCOMPARE(cells(g.game.s.fig2, 3), entry(far + 1));
    QCOMPARE(cells(g.game.s.fig, 3), entry(1));
    QCOMPARE(g.game.s.level, 0);
    QCOMPARE(g.view.log.mid(g.view.log.size() - 2), QStringList({"level 0", "cue LevelDown"}));
    QCOMPARE(g.game.s.fg1, -1);
    QCOMPARE(g.game.s.fg2, -1);
}

void TestSavedGame::loadWritesNothing()
{
    Session g;
    SavedGame saved(kPath);
    saved.load(g.game);
    QVERIFY(!QFile::exists(kPath));

    const QByteArray text("[sets]\ndot2=12\n");
    writeFile(text);
    QVERIFY_THROWS_EXCEPTION(tessarin::Error, saved.load(g.game));
    QCOMPARE(readFile(), text);
    QCOMPARE(QDir(QStringLiteral("mms")).entryList(QDir::Files), QStringList{"set.ini"});
}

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
    Session a;
    SavedGame saved(kPath);
    saved.load(a.game);
    // Drop the figure at every board position it might fit, refreshing now and then.
    int placed = 0;
    for (int round = 0; round < 4; ++round)
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 8; ++c) {
                const auto before = a.game.s.score;
                a.game.check_fig(r * 51, 8 + c * 51);
                placed += a.game.s.score != before;
                if ((r + c) % 5 == 0)
                    a.game.Image3Click();
            }
    QVERIFY(placed > 10);
    const GameState played = a.game.s;
    QVERIFY(cells(played.poligon, 10) != zeros(100));

    saved.store(played);
    Session b;
    SavedGame(kPath).load(b.game);
    const GameState &s = b.game.s;
    QCOMPARE(s.maxscore, played.maxscore);
    QCOMPARE(s.score, played.score);
    QCOMPARE(cells(s.poligon, 10), cells(played.poligon, 10));
    QCOMPARE(cells(s.fig, 3), cells(played.fig, 3));
    QCOMPARE(cells(s.fig2, 3), cells(played.fig2, 3));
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
    QTest::newRow("limits") << 2147483647 << int(-2147483647 - 1);
}

void TestSavedGame::roundTripOfScores()
{
    QFETCH(int, maxscore);
    QFETCH(int, score);
    GameState s;
    s.maxscore = maxscore;
    s.score = score;
    setCells(s.fig2, 3, QStringLiteral("010010010"));
    SavedGame(kPath).store(s);

    Session g;
    SavedGame(kPath).load(g.game);
    QCOMPARE(g.game.s.maxscore, maxscore);
    QCOMPARE(g.game.s.score, score);
    QVERIFY(g.view.log.contains(QStringLiteral("score %1").arg(score)));
    QVERIFY(!g.view.log.contains(QStringLiteral("loss")));
}

void TestSavedGame::storeKeepsEveryOtherByte()
{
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
    saved.load(g.game);
    QCOMPARE(g.game.s.maxscore, 9);
    QCOMPARE(g.game.s.score, 8);
    QCOMPARE(g.game.s.poligon[1][1], 1);
    QCOMPARE(g.game.s.fig[1][1], 1);
    QCOMPARE(g.game.s.fig2[1][1], 1);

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
    QCOMPARE(QFile::permissions(kPath) & ~(QFile::ReadUser | QFile::WriteUser), perms);
}

void TestSavedGame::writeFailure_data()
{
    QTest::addColumn<bool>("removeFolder");
    QTest::addColumn<bool>("readOnly");
    QTest::newRow("no mms folder") << true << false;
    QTest::newRow("read-only file") << false << true;
}

void TestSavedGame::writeFailure()
{
    QFETCH(bool, removeFolder);
    QFETCH(bool, readOnly);
    const QByteArray old("[sets]\ndot2=" + b64(7) + "\n");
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
            QCOMPARE(QString::fromUtf8(e.what()),
                     QStringLiteral("Unable to write to mms\\set.ini"));
        }
    }
    if (removeFolder)
        QVERIFY(!QFileInfo::exists(QStringLiteral("mms")));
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
    QCOMPARE(QDir(QStringLiteral("mms")).entryList(QDir::Files | QDir::Hidden),
             QStringList{"set.ini"});

    saved.setWriteStep(&tessarin::AtomicFile::writeAll);
    saved.store(s);
    QVERIFY(readFile().startsWith("; mine\n[sets]\ndot1=MA==\ndot2=Mw==\n"));
}

void TestSavedGame::failedLoadKeepsACopyBeforeTheFirstWrite()
{
    const QByteArray bad("[sets]\ndot1=" + b64(900) + "\ndot2=12\ndot4=111\n[notes]\nmine\n");
    writeFile(bad);
    Session g;
    SavedGame saved(kPath);
    QVERIFY_THROWS_EXCEPTION(tessarin::Error, saved.load(g.game));
    QVERIFY(saved.lastLoadFailed());
    QVERIFY(!QFile::exists(kPath + ".bad")); // nothing written before the close

    // A close whose write fails still leaves the copy, and the file whole.
    saved.setWriteStep([](QIODevice &, const QByteArray &) { return false; });
    QVERIFY_THROWS_EXCEPTION(tessarin::Error, saved.store(g.game.s));
    QCOMPARE(readFile(kPath + ".bad"), bad);
    QCOMPARE(readFile(), bad);
    QVERIFY(saved.lastLoadFailed());

    saved.setWriteStep(&tessarin::AtomicFile::writeAll);
    saved.store(g.game.s);
    QCOMPARE(readFile(kPath + ".bad"), bad);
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
    saved.load(g.game);
    saved.store(g.game.s);
    QVERIFY(!QFile::exists(kPath + ".bad"));
}

QTEST_GUILESS_MAIN(TestSavedGame)
#include "tst_savedgame.moc"
