// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The loss panel, the name panel with START, and the help panel.
#include "formfixture.h"

#include "app/clicklabel.h"
#include "app/imagecontrol.h"
#include "app/losslayout.h"
#include "app/panelcontrol.h"
#include "net/probeconfig.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

using tessarin::TForm1;

namespace {

// A loopback listener that counts the probes reaching it and hangs up at once.
struct ProbeCounter
{
    // Listens in the test's own thread, so a connection is counted only once that thread processes
    // events.
    QTcpServer server;
    // Counts accepted TCP connections, not finished requests: each socket is dropped before any
    // answer, so a probe that fails still adds one.
    int connections = 0;

    // The handler captures this, so the counter must stay at one address while the server lives.
    // The connection ends with the server, which is a member here.
    ProbeCounter()
    {
        // No port is given, so the system picks a free one and config() reads it back with
        // serverPort(). Test runs side by side therefore don't compete for a port. A failed listen
        // ends the whole run, since no probe could be counted.
        if (!server.listen(QHostAddress::LocalHost))
            qFatal("cannot listen on 127.0.0.1");
        QObject::connect(&server, &QTcpServer::newConnection, [this] {
            // Drains the queue until nextPendingConnection() returns null, so connections that
            // arrived together are all counted.
            while (QTcpSocket *socket = server.nextPendingConnection()) {
                ++connections;
                socket->abort();
                // The socket is a child of the server and would otherwise stay until the server is
                // destroyed. Deletion is put off to the event loop because the socket may still
                // have work pending right after abort().
                socket->deleteLater();
            }
        });
    }

    // The address is https while the listener speaks plain TCP and hangs up, so a probe sent there
    // gets no reply. It can be called only after the constructor has bound the port.
    tessarin::ProbeConfig config() const
    {
        tessarin::ProbeConfig c;
        c.url = QUrl(QStringLiteral("https://127.0.0.1:%1/games/tessarin/testapi.php")
                         .arg(server.serverPort()));
        c.stallTimeout = std::chrono::milliseconds(2000);
        c.totalTimeout = std::chrono::milliseconds(4000);
        return c;
    }
};

// Splits at the text's own line breaks. Rows made by word wrap don't count, and empty lines are
// kept: ten breaks give eleven entries, and an empty memo gives one empty string, not an empty
// list.
QStringList memoLines(const QPlainTextEdit *memo)
{
    return memo->toPlainText().split(QLatin1Char('\n'));
}

// Sends the press and release straight to w, at its centre in its own coordinates. A widget lying
// under another still gets them, so the tests that care about stacking ask childAt() instead. A
// disabled widget ignores them.
void click(QWidget *w)
{
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() / 2, w->height() / 2));
}

} // namespace

// Qt Test runs the slots in the order declared and pairs each one with the slot of the same name
// ending in _data, which fills its rows. Each test that needs a window builds its own FormFixture,
// so the score, board and panels of one test don't reach the next.
class LossNameAndHelpPanels : public QObject
{
    Q_OBJECT
private slots:
    void lossLayoutCentresLabelAndButton_data();
    void lossLayoutCentresLabelAndButton();
    void losingRefreshCoversTheWindowAndNewGameRestoresPlay();
    void lossPanelGetsItsFontsWhenLaidOutOrPainted_data();
    void lossPanelGetsItsFontsWhenLaidOutOrPainted();
    void nameBadgeOpensTheNamePanelCentredOnTheOuterSize();
    void nameBoxShowsEveryLetterOfAName_data();
    void nameBoxShowsEveryLetterOfAName();
    void startWithANameBeginsANewGame_data();
    void startWithANameBeginsANewGame();
    void startWithPlusSendsAProbeAndChangesNothing();
    void namePanelLiesAboveTheLossPanelAndStartsANewGame();
    void helpOpensInEnglishOverTheWholeClientArea();
    void helpTextsAreShownWordForWord_data();
    void helpTextsAreShownWordForWord();
    void languageSwitchingAlwaysShowsElevenLines();
    void helpControlsFollowThePanelsSize();
};

// The values in a row must follow the order of the columns declared here: first the six inputs of
// lossLayout(), then the expected panel and positions.
void LossNameAndHelpPanels::lossLayoutCentresLabelAndButton_data()
{
    QTest::addColumn<int>("outerWidth");
    QTest::addColumn<int>("outerHeight");
    QTest::addColumn<int>("labelWidth");
    QTest::addColumn<int>("labelHeight");
    QTest::addColumn<int>("buttonWidth");
    QTest::addColumn<int>("buttonHeight");
    QTest::addColumn<QRect>("panel");
    QTest::addColumn<int>("labelTop");
    QTest::addColumn<int>("labelLeft");
    QTest::addColumn<int>("buttonTop");
    QTest::addColumn<int>("buttonLeft");
    // Halves are whole numbers: 727 / 2 = 363 and 540 / 2 = 270. Label top 270 - 85 - 50 = 135,
    // label left 363 - 126 = 237, button top 135 + 85 + 30 = 250, button left 363 - 52 = 311.
    QTest::newRow("window's own sizes") << 727 << 540 << 253 << 85 << 105 << 41
                                        << QRect(0, 0, 727, 540) << 135 << 237 << 250 << 311;
    // Here 81 / 2 truncates to 40, so the button's left is 363 - 40 = 323. Its top stays 250
    // although the label is taller, because the label's height cancels out: 270 - 90 - 50 + 90 +
    // 30.
    QTest::newRow("odd sizes truncate")
        << 727 << 540 << 200 << 90 << 81 << 30 << QRect(0, 0, 727, 540) << 130 << 263 << 250 << 323;
}

// Calls the layout function without a window, so a failure here points at the arithmetic. The next
// test checks the same rules on real controls.
void LossNameAndHelpPanels::lossLayoutCentresLabelAndButton()
{
    QFETCH(int, outerWidth);
    QFETCH(int, outerHeight);
    QFETCH(int, labelWidth);
    QFETCH(int, labelHeight);
    QFETCH(int, buttonWidth);
    QFETCH(int, buttonHeight);
    QFETCH(QRect, panel);
    QFETCH(int, labelTop);
    QFETCH(int, labelLeft);
    QFETCH(int, buttonTop);
    QFETCH(int, buttonLeft);
    const tessarin::LossLayout l = tessarin::lossLayout(outerWidth, outerHeight, labelWidth,
                                                        labelHeight, buttonWidth, buttonHeight);
    QCOMPARE(QRect(l.panelLeft, l.panelTop, l.panelWidth, l.panelHeight), panel);
    QCOMPARE(l.labelTop, labelTop);
    QCOMPARE(l.labelLeft, labelLeft);
    QCOMPARE(l.buttonTop, buttonTop);
    QCOMPARE(l.buttonLeft, buttonLeft);
}

// Follows one loss from the refresh click to the new game and on to a second loss, which shows
// that the panel can come back after being put away.
void LossNameAndHelpPanels::losingRefreshCoversTheWindowAndNewGameRestoresPlay()
{
    FormFixture f;
    f.showAndActivate();
    TForm1 &w = f.form();
    // A refresh costs 5 points, so 4 becomes -1, and a score below zero is what brings up the loss
    // panel.
    f.s().score = 4;
    f.s().maxscore = 80;
    // An occupied cell tells the two steps apart: the loss must leave it standing, the new game
    // must empty it.
    f.s().poligon[5][5] = 1;
    const int level = f.s().level;

    click(w.ui().Image3);
    QCOMPARE(f.s().score, -1);
    QVERIFY(w.ui().Panel1->isVisible());
    QCOMPARE(w.ui().Panel1->geometry(), QRect(0, 0, 727, 540));
    // The loss layout from the outer size and the sizes the controls really have.
    QCOMPARE(w.ui().Label1->y(), 540 / 2 - w.ui().Label1->height() - 50);
    // The label's size depends on the font the machine supplies, so the expected place is worked
    // out from its real size. The button's size is fixed at 105 x 41.
    QCOMPARE(w.ui().Label1->x(), 727 / 2 - w.ui().Label1->width() / 2);
    QCOMPARE(w.ui().Button1->y(), w.ui().Label1->y() + w.ui().Label1->height() + 30);
    QCOMPARE(w.ui().Button1->x(), 727 / 2 - 105 / 2);
    QCOMPARE(w.ui().Button1->size(), QSize(105, 41));
    QVERIFY(w.ui().Button1->isEnabled());
    QCOMPARE(f.s().level, level);
    QCOMPARE(f.s().poligon[5][5], 1);
    // Nothing of the game but the button can be clicked now.
    QCOMPARE(w.childAt(w.ui().Image3->geometry().center()), w.ui().Panel1);
    // childAt() gives the topmost visible child at a point, so getting the panel itself means the
    // images beneath it are out of the mouse's reach.
    QCOMPARE(w.childAt(w.ui().Image4->geometry().center()), w.ui().Panel1);

    click(w.ui().Button1);
    QVERIFY(w.ui().Panel1->isHidden());
    // The panel is both hidden and moved to x 1000, past the 727 wide window. START in the name
    // panel only moves it, so hidden and out of view are two separate states.
    QCOMPARE(w.ui().Panel1->x(), 1000);
    QVERIFY(!w.ui().Button1->isEnabled());
    QCOMPARE(f.s().score, 0);
    QCOMPARE(w.ui().Label5->text(), QStringLiteral("0"));
    QCOMPARE(w.ui().Label9->text(), QStringLiteral("0"));
    // The best score outlives a new game; only the current score goes back to 0.
    QCOMPARE(f.s().maxscore, 80);
    QCOMPARE(f.s().poligon[5][5], 0);
    // Cell [5][5] covers pixels 200 to 249 both ways, so (225, 225) is its middle. Grey there
    // shows that the board was repainted as well as its array cleared.
    QCOMPARE(pixel(w.ui().Image1->picture(), 225, 225), QColor(128, 128, 128));

    // The next loss shows the panel again over the whole window.
    f.s().score = 3;
    // 3 - 5 = -2 loses again, and the panel must return from x 1000 to the window's corner.
    click(w.ui().Image3);
    QVERIFY(w.ui().Panel1->isVisible());
    QCOMPARE(w.ui().Panel1->geometry(), QRect(0, 0, 727, 540));
    QVERIFY(f.errors.isEmpty());
}

void LossNameAndHelpPanels::lossPanelGetsItsFontsWhenLaidOutOrPainted_data()
{
    QTest::addColumn<bool>("painted");
    QTest::newRow("losing refresh") << false;
    QTest::newRow("painted at its design place") << true;
}

// The real fonts arrive either with the losing refresh or with the panel's first paint, whichever
// row is run. Both ways must end with the same fonts and sizes, so the checks after the branch are
// shared.
void LossNameAndHelpPanels::lossPanelGetsItsFontsWhenLaidOutOrPainted()
{
    QFETCH(bool, painted);
    // Changing a font and size during a paint can make Qt complain about recursive repaints or
    // painter use. Such messages would only be logged, so a match is turned into a failure.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("[Rr]ecursive repaint|QPainter::")));
    FormFixture f;
    TForm1 &w = f.form();
    // Taken before any layout or paint, as the measure for both branches: the label must grow
    // wider than this once it has its real font.
    const QSize unsized = w.ui().Label1->size();
    if (painted) {
        // grab() paints the panel into an image without the window being shown, so no losing
        // refresh has laid it out and it still has its design place.
        const QImage shown = w.ui().Panel1->grab().toImage();
        QCOMPARE(w.ui().Panel1->pos(), QPoint(428, 416));
        QCOMPARE(w.ui().Label1->pos(), QPoint(176, 96));
        // The very paint shows the label in its real font: red beyond the
        // size it had without one.
        int red = 0;
        // Looks only at the columns the label gained, from its old right edge to its new one. Had
        // the font been set too late for this paint, these would hold no text. One pure red pixel
        // is enough, as smoothed edges have other shades.
        for (int y = 96; y < 96 + w.ui().Label1->height(); ++y)
            for (int x = 176 + unsized.width(); x < 176 + w.ui().Label1->width(); ++x)
                red += pixel(shown, x, y) == QColor(Qt::red);
        QVERIFY(red > 0);
    } else {
        f.showAndActivate();
        f.s().score = 4;
        click(w.ui().Image3);
        QCOMPARE(f.s().score, -1);
        QCOMPARE(w.ui().Panel1->geometry(), QRect(0, 0, 727, 540));
        QCOMPARE(w.ui().Label1->y(), 540 / 2 - w.ui().Label1->height() - 50);
    }
    // font() holds the families asked for, not the font Qt found for them, so this compares
    // requests and doesn't measure the substitute a machine may use.
    QCOMPARE(w.ui().Label1->font().families().value(0),
             firstFamilyAskedFor(QStringLiteral("Segoe Print")));
    QCOMPARE(w.ui().Label1->font().pixelSize(), 48);
    QVERIFY(w.ui().Label1->font().bold());
    // The label is resized to fit its text in the new font, while the button keeps its fixed size
    // whatever its font.
    QCOMPARE(w.ui().Label1->size(), w.ui().Label1->sizeHint());
    QVERIFY(w.ui().Label1->width() > unsized.width());
    QCOMPARE(w.ui().Button1->font().families().value(0),
             firstFamilyAskedFor(QStringLiteral("Sitka Text")));
    QCOMPARE(w.ui().Button1->font().pixelSize(), 16);
    QCOMPARE(w.ui().Button1->size(), QSize(105, 41));
    QVERIFY(f.errors.isEmpty());
}

void LossNameAndHelpPanels::nameBadgeOpensTheNamePanelCentredOnTheOuterSize()
{
    FormFixture f;
    f.showAndActivate();
    TForm1 &w = f.form();
    click(w.ui().Image4);
    QVERIFY(w.ui().Panel2->isVisible());
    // The left edge is 727 / 2 - 329 / 2 = 363 - 164 = 199. The top, 214, is 20 less than 540 / 2
    // - 73 / 2 = 234.
    QCOMPARE(w.ui().Panel2->geometry(), QRect(199, 214, 329, 73));
    QVERIFY(w.ui().Button3->isEnabled());
    QCOMPARE(w.ui().Edit1->text(), QStringLiteral("player"));

    click(w.ui().Label11);
    QVERIFY(w.ui().Panel2->isHidden());
    // Closing also disables START, just as opening enabled it, so the button's state follows the
    // panel's.
    QVERIFY(!w.ui().Button3->isEnabled());
}

void LossNameAndHelpPanels::nameBoxShowsEveryLetterOfAName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("writingSystem");
    QTest::newRow("Latin") << "player" << int(QFontDatabase::Latin);
    QTest::newRow("Ukrainian") << QStringLiteral("Ґрунтовний Євген Їжаченко")
                               << int(QFontDatabase::Cyrillic);
    // Letters Wine's Tahoma has not: they come from another font.
    QTest::newRow("Greek") << QStringLiteral("Ωμέγα") << int(QFontDatabase::Greek);
}

void LossNameAndHelpPanels::nameBoxShowsEveryLetterOfAName()
{
    QFETCH(QString, name);
    QFETCH(int, writingSystem);
    // Without any font for the script, missing glyphs would say something about the machine and
    // nothing about the name box, so the row is skipped.
    if (QFontDatabase::families(QFontDatabase::WritingSystem(writingSystem)).isEmpty())
        QSKIP("no installed font has these letters");
    FormFixture f;
    f.showAndActivate();
    TForm1 &w = f.form();
    click(w.ui().Image4);
    QLineEdit *edit = w.ui().Edit1;
    QVERIFY(edit && edit->isVisible());
    QCOMPARE(edit->font().pixelSize(), 13);
    edit->setText(name);
    const QFontMetrics metrics(edit->font());
    // Goes through the name one UTF-16 unit at a time, which suits these rows because none of
    // their letters needs a surrogate pair. Spaces are passed over since they have nothing to
    // draw.
    for (const QChar c : name)
        if (!c.isSpace())
            QVERIFY2(metrics.inFont(c), qPrintable(QStringLiteral("no glyph for %1").arg(c)));
}

// Only a name that is exactly "+" sends a probe. These rows are its near misses, among them an
// empty name and a plus after a space, which must not be trimmed into a match.
void LossNameAndHelpPanels::startWithANameBeginsANewGame_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("player") << "player";
    QTest::newRow("space plus") << " +";
    QTest::newRow("plus plus") << "++";
    QTest::newRow("empty") << "";
}

void LossNameAndHelpPanels::startWithANameBeginsANewGame()
{
    QFETCH(QString, name);
    FormFixture f;
    ProbeCounter probes;
    // Points the form at the local counter before START is clicked, so a probe sent by mistake
    // would be counted here.
    f.form().setProbeConfig(std::make_shared<const tessarin::ProbeConfig>(probes.config()));
    f.showAndActivate();
    TForm1 &w = f.form();
    f.s().score = 250;
    f.s().maxscore = 300;
    f.s().poligon[1][1] = 1;
    // The string fills the grid row by row, so this is the top row, and its third character lands
    // in [1][3], the cell checked after START.
    setFigure(f.s().fig2, "111000000");

    click(w.ui().Image4);
    w.ui().Edit1->setText(name);
    click(w.ui().Button3);
    QCOMPARE(f.s().score, 0);
    QCOMPARE(f.s().level, 0);
    QCOMPARE(f.s().maxscore, 300);
    QCOMPARE(f.s().poligon[1][1], 0);
    QCOMPARE(f.s().fig[1][3], 1); // the previewed figure became current
    QVERIFY(w.ui().Panel2->isHidden());
    QVERIFY(!w.ui().Button3->isEnabled());
    QCOMPARE(w.ui().Edit1->text(), name); // the name is kept as typed
    QCOMPARE(probes.connections, 0);
}

void LossNameAndHelpPanels::startWithPlusSendsAProbeAndChangesNothing()
{
    FormFixture f;
    ProbeCounter probes;
    f.form().setProbeConfig(std::make_shared<const tessarin::ProbeConfig>(probes.config()));
    f.showAndActivate();
    TForm1 &w = f.form();
    f.s().score = 250;
    f.s().poligon[1][1] = 1;

    click(w.ui().Image4);
    w.ui().Edit1->setText(QStringLiteral("+"));
    click(w.ui().Button3);
    // The test doesn't wait between the click and this check. The listener shares its thread, so
    // the count can be up only because events were processed before the click returned.
    QCOMPARE(probes.connections, 1);
    QCOMPARE(f.s().score, 250);
    QCOMPARE(f.s().poligon[1][1], 1);
    QVERIFY(w.ui().Panel2->isVisible());
    QVERIFY(w.ui().Button3->isEnabled());

    // The panel stayed open with START enabled and "+" still in the box, so a second click sends a
    // second probe.
    click(w.ui().Button3);
    QCOMPARE(probes.connections, 2);
    QCOMPARE(f.s().score, 250);
    QVERIFY(f.errors.isEmpty()); // the probe's failure shows nothing
}

void LossNameAndHelpPanels::namePanelLiesAboveTheLossPanelAndStartsANewGame()
{
    FormFixture f;
    f.showAndActivate();
    TForm1 &w = f.form();
    click(w.ui().Image4);
    f.s().score = 2;
    // 2 - 5 = -3, so the loss panel comes up while the name panel is open.
    w.Image3Click();
    QVERIFY(w.ui().Panel1->isVisible());
    QVERIFY(w.ui().Panel2->isVisible());
    // The name panel is still on top and usable.
    QWidget *hit = w.childAt(w.ui().Panel2->geometry().center());
    // childAt() returns the deepest child, which may be a control inside the panel, so either the
    // panel or one of its descendants is a right answer.
    QVERIFY(hit == w.ui().Panel2 || w.ui().Panel2->isAncestorOf(hit));
    // The button's geometry is relative to its panel while childAt() wants window coordinates,
    // hence the mapping.
    QCOMPARE(w.childAt(w.ui().Panel2->mapTo(&w, w.ui().Button3->geometry().center())),
             w.ui().Button3);

    click(w.ui().Button3);
    QCOMPARE(f.s().score, 0);
    QCOMPARE(w.ui().Panel1->x(), 1000);
    QVERIFY(w.ui().Panel1->isVisible()); // moved away, not hidden
    QVERIFY(!w.ui().Button1->isEnabled());
    QVERIFY(w.ui().Panel2->isHidden());
}

void LossNameAndHelpPanels::helpOpensInEnglishOverTheWholeClientArea()
{
    FormFixture f;
    f.showAndActivate();
    TForm1 &w = f.form();
    click(w.ui().Image4); // the help panel lies above the name panel
    click(w.ui().Image5);
    QVERIFY(w.ui().Panel3->isVisible());
    // The help panel fills the client area, taken from the form itself, unlike the loss panel with
    // its 727 x 540 outer size.
    QCOMPARE(w.ui().Panel3->geometry(), w.rect());
    QWidget *hit = w.childAt(w.ui().Panel2->geometry().center());
    QVERIFY(hit == w.ui().Panel3 || w.ui().Panel3->isAncestorOf(hit));

    const QStringList lines = memoLines(w.ui().Memo1);
    QCOMPARE(lines.size(), 11);
    QCOMPARE(lines[0], QStringLiteral("Game for the development of logic, version 1.1"));
    QCOMPARE(lines[2], QStringLiteral("How to play:"));
    QVERIFY(lines[6].startsWith(QLatin1String("if two or more lines disappear at once")));
    QVERIFY(lines[8].contains(QLatin1String("\"refresh\"")));
    for (int empty : {1, 4, 7, 9})
        QCOMPARE(lines[empty], QString());
    QCOMPARE(w.ui().Label13->text(), QStringLiteral("How to play the game Tessarin"));
    // The label of the language on show is disabled and the other one enabled, so just one of the
    // two can be clicked at a time.
    QVERIFY(!w.ui().Label2->isEnabled());
    QVERIFY(w.ui().Label3->isEnabled());
    QVERIFY(w.ui().Memo1->isReadOnly());
    QCOMPARE(w.ui().Memo1->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QCOMPARE(w.ui().Memo1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(w.ui().Memo1->verticalScrollBar()->value(), 0); // shown from its first line

    // After Ukrainian and close, the info button shows English again.
    click(w.ui().Label3);
    click(w.ui().Label12);
    QVERIFY(w.ui().Panel3->isHidden());
    QCOMPARE(w.ui().Panel3->geometry(), w.rect()); // its alignment stays
    click(w.ui().Image5);
    QCOMPARE(memoLines(w.ui().Memo1)[0],
             QStringLiteral("Game for the development of logic, version 1.1"));
    QCOMPARE(w.ui().Label13->text(), QStringLiteral("How to play the game Tessarin"));
    QVERIFY(!w.ui().Label2->isEnabled());
    QVERIFY(w.ui().Label3->isEnabled());
}

// Both help texts and their headings, every line, byte for byte.
void LossNameAndHelpPanels::helpTextsAreShownWordForWord_data()
{
    QTest::addColumn<QString>("language"); // the label clicked last
    // The byte columns need explicit QByteArray values in their rows, because Qt Test stores a
    // bare string literal as a QString and the column type would not match.
    QTest::addColumn<QByteArray>("heading");
    QTest::addColumn<QByteArray>("text"); // the memo's lines, '\n' between them

    QTest::newRow("eng") << "eng" << QByteArray("How to play the game Tessarin")
                         << QByteArray(
                                "Game for the development of logic, version 1.1\n"
                                "\n"
                                "How to play:\n"
                                "The game has levels, only 12, the higher the level - the more "
                                "complex figures appear.\n"
                                "\n"
                                "The figure should be dragged with the mouse on the field and "
                                "thrown into free cells, for this one point is given, if the "
                                "horizontal or vertical line is filled, they disappear and bring 2 "
                                "points.\n"
                                "if two or more lines disappear at once, 5 times more points are "
                                "added to the account.\n"
                                "\n"
                                "If there are no free cells for the figure, you can click on the "
                                "\"refresh\" button, then a new figure will appear, but 5 points "
                                "are deducted.\n"
                                "\n"
                                "The game is almost endless, but you can also lose easily when the "
                                "score is less than zero.");
    QTest::newRow("ukr") << "ukr" << QByteArray("Як грати в гру Tessarin")
                         << QByteArray(
                                "Гра на розвиток логіки, версія 1.1\n"
                                "\n"
                                "Як грати:\n"
                                "Гра має рівні, всього 12, чим вищий рівень - тим складніші фігури "
                                "з'являються.\n"
                                "\n"
                                "Фігуру за допомогою миші треба перетягнути на поле і кинути у "
                                "вільні клітини, за це дається одне очко, якщо горизонтальна або "
                                "вертикальна лінія заповнюється, то вони зникають і приносять 2 "
                                "очка.\n"
                                "Якщо дві або більше ліній зникає за раз, то до рахунку додається "
                                "в 5 разів більше очок.\n"
                                "\n"
                                "Якщо немає вільних клітин для фігури можна натиснути на кнопку "
                                "\"оновити\", тоді з'явиться нова фігура, але при цьому "
                                "віднімається 5 очок.\n"
                                "\n"
                                "Гра майже нескінчена, але програти можна також легко, коли "
                                "рахунок буде менше нуля.");
}

void LossNameAndHelpPanels::helpTextsAreShownWordForWord()
{
    QFETCH(QString, language);
    QFETCH(QByteArray, heading);
    QFETCH(QByteArray, text);
    FormFixture f;
    f.showAndActivate();
    TForm1 &w = f.form();
    click(w.ui().Image5);
    // Help opens in English with the "eng" label disabled. For Ukrainian this first click enables
    // it; otherwise the next click, on Label2, would do nothing and the text would not be swapped
    // back and forth.
    if (language == QLatin1String("ukr"))
        click(w.ui().Label3);
    // After the other language, so each fill is seen replacing the memo.
    click(language == QLatin1String("ukr") ? w.ui().Label2 : w.ui().Label3);
    click(language == QLatin1String("ukr") ? w.ui().Label3 : w.ui().Label2);

    QCOMPARE(w.ui().Label13->text().toUtf8(), heading);
    const QList<QByteArray> want = text.split('\n');
    // Guards the expected text itself: a break lost or added in the literals is reported here,
    // before the memo is compared.
    QCOMPARE(want.size(), 11);
    QList<QByteArray> shown;
    for (const QString &line : memoLines(w.ui().Memo1))
        shown << line.toUtf8();
    QCOMPARE(shown, want);
}

void LossNameAndHelpPanels::languageSwitchingAlwaysShowsElevenLines()
{
    FormFixture f;
    f.showAndActivate();
    TForm1 &w = f.form();
    click(w.ui().Image5);
    // Repeating the switch shows that each fill replaces the memo: text added to the old lines
    // would give more than eleven. Every round ends in English, which leaves Label3 enabled for
    // the next.
    for (int round = 0; round < 3; ++round) {
        click(w.ui().Label3);
        QStringList lines = memoLines(w.ui().Memo1);
        QCOMPARE(lines.size(), 11);
        QCOMPARE(lines[0], QString::fromUtf8("Гра на розвиток логіки, версія 1.1"));
        QVERIFY(lines[10].startsWith(QString::fromUtf8("Гра майже нескінчена")));
        for (int empty : {1, 4, 7, 9})
            QCOMPARE(lines[empty], QString());
        QCOMPARE(w.ui().Label13->text(), QString::fromUtf8("Як грати в гру Tessarin"));
        QVERIFY(!w.ui().Label3->isEnabled());
        QVERIFY(w.ui().Label2->isEnabled());
        // A disabled label takes no clicks.
        click(w.ui().Label3);
        QCOMPARE(memoLines(w.ui().Memo1)[0], lines[0]);

        click(w.ui().Label2);
        lines = memoLines(w.ui().Memo1);
        QCOMPARE(lines.size(), 11);
        QCOMPARE(lines[0], QStringLiteral("Game for the development of logic, version 1.1"));
        QCOMPARE(w.ui().Label13->text(), QStringLiteral("How to play the game Tessarin"));
    }
}

void LossNameAndHelpPanels::helpControlsFollowThePanelsSize()
{
    FormFixture f;
    f.showAndActivate();
    TForm1 &w = f.form();
    // The design panel is 433 wide: "close" at 388, "eng" at 314, "ukr" at 344
    // keep their distance from its right edge; the text box its bottom.
    click(w.ui().Image5);
    // The sizes come from the open panel, so the checks hold for whatever client area the platform
    // gives.
    const int W = w.ui().Panel3->width();
    const int H = w.ui().Panel3->height();
    // 433 - 388 = 45, so the label starts 45 pixels before the right edge. The next two keep 119
    // and 89.
    QCOMPARE(w.ui().Label12->pos(), QPoint(W - (433 - 388), 0));
    QCOMPARE(w.ui().Label2->pos(), QPoint(W - (433 - 314), 3));
    QCOMPARE(w.ui().Label3->pos(), QPoint(W - (433 - 344), 4));
    // The heading is tied to the top left corner and does not move with the panel's size.
    QCOMPARE(w.ui().Label13->pos(), QPoint(4, 7));
    // The box keeps its height of 277 and a one pixel gap at the left, right and bottom. In a
    // panel 500 high its top would be 500 - 1 - 277 = 222.
    QCOMPARE(w.ui().Memo1->geometry(), QRect(1, H - 1 - 277, W - 2, 277));
    // right() is the last column inside the rectangle, so this holds as long as the label is at
    // most 45 pixels wide.
    QVERIFY(w.ui().Label12->geometry().right() < W);
}

// Supplies main() with the application object that widgets need. The .moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(LossNameAndHelpPanels)
#include "app_loss_name_and_help_panels.moc"
