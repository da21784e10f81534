// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The history of games through the real window, offscreen: each finished game
// kept with its numbers, a close cut short between the best games and the
// saved game, the "Statistics" dialog (opened only on demand, its summary line
// and table for a screen reader), and the chart as painted, in the default
// scheme or, run with TESSARIN_TEST_DARK=1 and QT_SCALE_FACTOR=2, in qt6ct's
// "darker" scheme at scale 2. With TESSARIN_SCREENSHOT_DIR set, the dialog's
// picture is left there.

#include "formfixture.h"

#include "app/imagecontrol.h"
#include "app/panelcontrol.h"
#include "app/statschart.h"
#include "app/statsdialog.h"
#include "app/statstext.h"
#include "save/historyfile.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

using namespace tessarin;

namespace {

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void placeOne(TForm1 &form)
{
    GameState &s = form.game().s;
    setFigure(s.fig, "100000000");
    int column = 1;
    while (s.poligon[1][column] == 1)
        ++column;
    form.ui().Image2->move((column - 1) * 51, 0);
    form.Image2MouseUp(Qt::LeftButton, {}, 0, 0);
}

void startAs(TForm1 &form, const QString &name)
{
    form.Image4Click();
    form.ui().Edit1->setText(name);
    form.Button3Click();
}

// The [games] lines of the history file, each without its serial, date and
// seconds (which depend on the run): score,peak,level,placements,lines,
// refreshes,name.
QStringList gameLines()
{
    const QList<QByteArray> lines = readAll(QStringLiteral("mms/history.ini")).split('\n');
    QStringList games;
    bool inGames = false;
    for (const QByteArray &line : lines) {
        if (line.startsWith('['))
            inGames = line == "[games]";
        else if (inGames && !line.isEmpty()) {
            QStringList f = QString::fromUtf8(line).split(QLatin1Char(','));
            games << (f.mid(2, 6) + f.mid(9)).join(QLatin1Char(','));
        }
    }
    return games;
}

QStringList tableRows(const QTableWidget *t)
{
    QStringList rows;
    for (int r = 0; r < t->rowCount(); ++r)
        rows << t->item(r, 0)->text() + QLatin1Char('=') + t->item(r, 1)->text();
    return rows;
}

// WCAG's contrast ratio of two colours.
double contrast(const QColor &a, const QColor &b)
{
    const auto lum = [](const QColor &c) {
        const auto ch = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * ch(c.redF()) + 0.7152 * ch(c.greenF()) + 0.0722 * ch(c.blueF());
    };
    const double x = lum(a), y = lum(b);
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

int pixelsNear(const QImage &image, const QColor &colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                    std::abs(c.blue() - colour.blue()) <
                24)
                ++n;
        }
    return n;
}

bool darkRun()
{
    return qEnvironmentVariableIntValue("TESSARIN_TEST_DARK") == 1;
}

} // namespace

class TestStatistics : public QObject
{
    Q_OBJECT

private slots:
    void finishedGamesAreKeptWithTheirNumbers();
    void closeCutShortBetweenTheTwoFilesKeepsTheGame();
    void newGameNeverTakesTheSerialOfAListedOne();
    void chartPaintedLegibly();
    void numbersAndDatesInTheLocalesForm_data();
    void numbersAndDatesInTheLocalesForm();
};

void TestStatistics::finishedGamesAreKeptWithTheirNumbers()
{
    if (darkRun())
        QSKIP("the dark run looks at the painting only");
    FormFixture fx;
    fx.showAndActivate();
    TForm1 &form = fx.form();
    QVERIFY(!QFile::exists(QStringLiteral("mms/history.ini")));

    startAs(form, QStringLiteral("Olena, \"the first\""));
    placeOne(form);
    placeOne(form);
    form.Image3Click(); // 2 - 5: lost at once
    QVERIFY(form.ui().Panel1->isVisible());
    // Written as the game ends, not at the close.
    QCOMPARE(gameLines(), QStringList{QStringLiteral("-3,2,0,2,0,1,Olena, \"the first\"")});

    QTest::mouseClick(form.ui().Button1, Qt::LeftButton); // New GAME
    for (int i = 0; i < 7; ++i)
        placeOne(form);
    form.Image3Click();                   // 7 - 5
    startAs(form, QStringLiteral("Ада")); // leaves a game of 2 points
    QCOMPARE(gameLines(), (QStringList{QStringLiteral("-3,2,0,2,0,1,Olena, \"the first\""),
                                       QStringLiteral("2,7,0,7,0,1,player")}));

    // Nothing of the dialog exists until it is asked for: then Ctrl+T opens it.
    QVERIFY(!form.records().stats().dialog());
    QTest::keyClick(&form, Qt::Key_T, Qt::ControlModifier);
    StatsDialog *dialog = form.records().stats().dialog();
    QVERIFY(dialog && dialog->isVisible());
    QVERIFY(!dialog->isModal());
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Statistics"));
    QCOMPARE(dialog->summary()->text(), QStringLiteral("Last 2 games: best 7, mean 5"));
    QCOMPARE(
        tableRows(dialog->numbers()),
        (QStringList{QStringLiteral("Games played=2"), QStringLiteral("Best score=7"),
                     QStringLiteral("Mean score of the last 2 games=5"),
                     QStringLiteral("Longest game=") + dialog->numbers()->item(3, 1)->text(),
                     QStringLiteral("Refreshes per game=1.0"),
                     QStringLiteral("Last game ended=") + dialog->numbers()->item(5, 1)->text(),
                     QStringLiteral("Level 0=2")}));
    QVERIFY(dialog->numbers()->item(3, 1)->text().contains(QRegularExpression("^\\d+:\\d\\d$")));
    // The C locale of the test keeps the date as the file has it.
    QVERIFY(dialog->numbers()->item(5, 1)->text().contains(
        QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d$"))));

    // A screen reader hears the same in one line, and gets the table.
    QAccessibleInterface *chart = QAccessible::queryAccessibleInterface(dialog->chart());
    QCOMPARE(chart->text(QAccessible::Name), QStringLiteral("Scores of the last games"));
    QCOMPARE(chart->text(QAccessible::Description), QStringLiteral("Last 2 games: best 7, mean 5"));
    QAccessibleInterface *levels = QAccessible::queryAccessibleInterface(dialog->levels());
    QCOMPARE(levels->text(QAccessible::Description), QStringLiteral("Games by peak level: 0: 2"));
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(dialog->numbers());
    QVERIFY(table->tableInterface());
    QCOMPARE(table->tableInterface()->rowCount(), 7);
    // Without a mouse: Tab goes summary, chart, bars, table, Close.
    QVERIFY(dialog->summary()->focusPolicy() & Qt::TabFocus);
    QCOMPARE(dialog->summary()->nextInFocusChain(), dialog->chart());
    QCOMPARE(dialog->chart()->nextInFocusChain(), dialog->levels());

    // The dialog follows a game that ends while it is open.
    form.Image3Click();
    QVERIFY(form.ui().Panel1->isVisible());
    // Its peak was 0: (2 + 7 + 0) / 3.
    QCOMPARE(dialog->summary()->text(), QStringLiteral("Last 3 games: best 7, mean 3"));
    dialog->close();
    QVERIFY(form.close());
}

// The best games go to their file before the saved game: a close cut short
// between the two leaves the saved game of the close before, and the figures
// that go with it (name, placements, peak) are found again.
void TestStatistics::closeCutShortBetweenTheTwoFilesKeepsTheGame()
{
    if (darkRun())
        QSKIP("the dark run looks at the painting only");
    FormFixture fx;
    fx.showAndActivate();
    startAs(fx.form(), QStringLiteral("Ada"));
    placeOne(fx.form());
    placeOne(fx.form());
    placeOne(fx.form());
    QVERIFY(fx.form().close());
    const QByteArray saved = readAll(QStringLiteral("mms/set.ini"));

    {
        TForm1 second;
        second.setErrorReporter([](const QString &text) { QFAIL(qPrintable(text)); });
        second.show();
        QVERIFY(QTest::qWaitFor([&] { return second.activated(); }, 5000));
        placeOne(second);
        placeOne(second);
        // The close's first write, then the process ends: set.ini is not replaced.
        second.records().store(second.game().s);
    }
    QCOMPARE(readAll(QStringLiteral("mms/set.ini")), saved);

    TForm1 third;
    third.setErrorReporter([](const QString &text) { QFAIL(qPrintable(text)); });
    third.show();
    QVERIFY(QTest::qWaitFor([&] { return third.activated(); }, 5000));
    QCOMPARE(third.game().s.score, 3);
    const RunningGame &g = third.records().tracker().running;
    QCOMPARE(QString::fromStdString(g.name), QStringLiteral("Ada"));
    QCOMPARE(g.placements, std::int64_t(3));
    QCOMPARE(g.peak, 3);
    // Played on and lost, the game is kept whole.
    third.Image3Click();
    QCOMPARE(gameLines(), QStringList{QStringLiteral("-2,3,0,3,0,1,Ada")});
    QVERIFY(third.close());
}

// The history is written as each game ends, the best games only at a close:
// after a crash the history may list games the best games never heard of.
void TestStatistics::newGameNeverTakesTheSerialOfAListedOne()
{
    if (darkRun())
        QSKIP("the dark run looks at the painting only");
    FormFixture fx;
    QFile f(QStringLiteral("mms/history.ini"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("[history]\nversion=1\nearlier=0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\n[games]\n"
            "2,2025-03-07 18:04:09,-3,45,0,30,4,2,300,Olena\n"
            "3,2025-03-07 18:05:09,-3,45,0,30,4,2,300,Olena\n[end]\ngames=2\n");
    f.close();
    fx.showAndActivate();
    // The history lists games 2 and 3. The saved game (no best games beside
    // it) is taken as a game begun otherwise, which would be numbered 2, and
    // the new game after it 3: both are numbered after the listed games, and
    // both keep lines of their own when they end.
    placeOne(fx.form());
    startAs(fx.form(), QStringLiteral("Ada"));
    placeOne(fx.form());
    fx.form().Image3Click();
    QCOMPARE(
        gameLines(),
        (QStringList{QStringLiteral("-3,45,0,30,4,2,Olena"), QStringLiteral("-3,45,0,30,4,2,Olena"),
                     QStringLiteral("1,1,0,1,0,0,player"), QStringLiteral("-4,1,0,1,0,1,Ada")}));
    QVERIFY(fx.form().close());
}

void TestStatistics::chartPaintedLegibly()
{
    // Forty games of a player getting better, with a bad day at the end.
    GameHistory h;
    for (int i = 1; i <= 40; ++i) {
        PlayedGame g;
        g.serial = i;
        g.ended = {2026, 12, 1 + i % 28, 20, i, 0};
        g.peak = i * 40 + (i % 3) * 90 - (i == 38 ? 900 : 0);
        g.score = g.peak - 10;
        g.level = std::min(12, g.peak / 300);
        g.placements = g.peak / 2;
        g.refreshes = i % 5;
        g.seconds = 120 + i * 30;
        h.add(g);
    }
    StatsDialog dialog;
    dialog.setHistory(h);
    dialog.resize(dialog.sizeHint());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QImage shot = dialog.grab().toImage();
    const QString dir = qEnvironmentVariable("TESSARIN_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        QVERIFY(shot.save(QDir(dir).filePath(darkRun() ? QStringLiteral("stats-dialog-dark.png")
                                                       : QStringLiteral("stats-dialog.png"))));

    const ChartColours colours = chartColours(dialog.chart()->palette());
    if (darkRun()) {
        QVERIFY2(colours.background.lightness() < 100, qPrintable(colours.background.name()));
        QCOMPARE(dialog.devicePixelRatio(), 2.0);
        QCOMPARE(shot.width(), dialog.width() * 2);
    }
    // Games 21 to 40: peaks 40 i + 90 (i mod 3), less 900 for game 38, sum
    // to 24,400 + 1,710 - 900 = 25,210; a mean of 1,260.5, the best 1,690.
    QCOMPARE(dialog.summary()->text(), QStringLiteral("Last 20 games: best 1,690, mean 1,261, "
                                                      "rising"));
    // Every mark stands out from the background the scheme gives.
    QVERIFY(contrast(colours.text, colours.background) >= 7);
    QVERIFY(contrast(colours.best, colours.background) >= 4.5);
    QVERIFY(contrast(colours.mean, colours.background) >= 4.5);
    QVERIFY(contrast(colours.bars, colours.background) >= 1.8);

    // The chart holds all three marks; the bars of levels hold theirs.
    const QImage chart = dialog.chart()->grab().toImage();
    const double scale = dialog.devicePixelRatio();
    QVERIFY2(pixelsNear(chart, colours.bars) > 2000 * scale * scale, "no bars");
    QVERIFY2(pixelsNear(chart, colours.best) > 200 * scale, "no line of the best");
    QVERIFY2(pixelsNear(chart, colours.mean) > 200 * scale, "no line of the mean");
    const QImage levels = dialog.levels()->grab().toImage();
    QVERIFY2(pixelsNear(levels, colours.best) > 100 * scale, "no bars of levels");
    // Text is drawn large enough to read at the scale it is shown at.
    QVERIFY(dialog.chart()->fontMetrics().height() * scale >= (darkRun() ? 24 : 12));
}

void TestStatistics::numbersAndDatesInTheLocalesForm_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("values");
    // Five games: two summed up (the best 3,000, the longest 5,000 s) and
    // 45, 1,600 and 20 listed; 12 refreshes; the last ended 8 March 2025, 9:00.
    QTest::newRow("Ukrainian") << "uk_UA"
                               << QStringList{
                                      QStringLiteral("5"),   QStringLiteral("3\u00a0000"),
                                      QStringLiteral("555"), QStringLiteral("1:23:20"),
                                      QStringLiteral("2,4"), QStringLiteral("08.03.25 09:00")};
    QTest::newRow("English (US)") << "en_US"
                                  << QStringList{
                                         QStringLiteral("5"),   QStringLiteral("3,000"),
                                         QStringLiteral("555"), QStringLiteral("1:23:20"),
                                         QStringLiteral("2.4"), QStringLiteral("3/8/25 9:00 AM")};
    // Qt's own C locale groups no digits.
    QTest::newRow("no language") << "C"
                                 << QStringList{
                                        QStringLiteral("5"),   QStringLiteral("3000"),
                                        QStringLiteral("555"), QStringLiteral("1:23:20"),
                                        QStringLiteral("2.4"), QStringLiteral("2025-03-08 09:00")};
}

void TestStatistics::numbersAndDatesInTheLocalesForm()
{
    QFETCH(QString, locale);
    QFETCH(QStringList, values);
    const auto h = HistoryFile::parse("[history]\nversion=1\n"
                                      "earlier=2,3000,5000,4,100,1,1,0,0,0,0,0,0,0,0,0,0,0\n"
                                      "[games]\n"
                                      "1,2025-03-07 18:04:09,-3,45,0,30,4,2,300,Olena\n"
                                      "2,2025-03-07 18:20:00,12,1600,2,90,20,5,1200,Ada\n"
                                      "3,2025-03-08 09:00:00,-1,20,0,15,1,1,90,Olena\n"
                                      "[end]\ngames=3\n");
    QVERIFY(h.has_value());
    QStringList shown;
    for (const auto &row : StatsText::numbers(statsOf(*h), QLocale(locale)))
        shown << row.second;
    QCOMPARE(shown, values);
}

int main(int argc, char *argv[])
{
    QTemporaryDir config;
    if (darkRun()) {
        // qt6ct with its "darker" scheme, in a configuration folder of this run's own.
        if (!config.isValid())
            return 1;
        QDir(config.path()).mkpath(QStringLiteral("qt6ct"));
        QFile conf(config.filePath(QStringLiteral("qt6ct/qt6ct.conf")));
        if (!conf.open(QIODevice::WriteOnly))
            return 1;
        conf.write("[Appearance]\n"
                   "color_scheme_path=/usr/share/qt6ct/colors/darker.conf\n"
                   "custom_palette=true\n"
                   "style=Fusion\n");
        conf.close();
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
        qputenv("QT_QPA_PLATFORMTHEME", "qt6ct");
    }
    QApplication app(argc, argv);
    TestStatistics test;
    return QTest::qExec(&test, argc, argv);
}

#include "app_statistics.moc"
