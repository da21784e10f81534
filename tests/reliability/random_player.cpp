// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A random player: the real window, offscreen, fed a seeded stream of mouse
// events on its controls (drags of the figure, jumps far outside the bounds,
// refreshes, the side panels, "New GAME"), with the game's invariants checked
// after every single event against a model kept by the player itself.
//
// A failure names the seed, the event number and the state at that moment;
// replay one seed's events alone with
//   TESSARIN_RANDOM_SEED=<seed> [TESSARIN_RANDOM_EVENTS=<n>] reliability_random_player
#include "formfixture.h"
#include "gridtext.h"

#include "app/clicklabel.h"
#include "app/imagecontrol.h"
#include "app/panelcontrol.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include <cstring>
#include <random>

namespace {

using tessarin::Board;
using tessarin::Figure;

const QPoint tray(558, 0);
constexpr int step = 50;

// The level of a score, from the game's threshold table.
int levelOf(qint64 score)
{
    static const int thresholds[] = {100,  300,   1000,  1500,  3000,  5000,
                                     7000, 10000, 12000, 15000, 20000, 30000};
    int level = 0;
    for (int t : thresholds)
        if (score >= t)
            ++level;
    return level;
}

// The board band a drop test point falls in, 0 for none: band k + 1 is the
// open interval (51k, 51k + 50) of window coordinates.
int bandOf(int t)
{
    for (int k = 0; k < 10; ++k)
        if (k * (step + 1) < t && t < k * (step + 1) + step)
            return k + 1;
    return 0;
}

// What a release of the figure image at (top, left) must do, worked out here
// without the game's code: whether it lands, the board after it (lines
// emptied) and the points.
struct Expected
{
    bool fits = true;
    QString board;
    int points = 0;
};

Expected expectDrop(const Figure &fig, const Board &poligon, int top, int left)
{
    Expected e;
    Board after;
    std::memcpy(after, poligon, sizeof after);
    for (int a = 1; a <= 3 && e.fits; ++a) {
        for (int b = 1; b <= 3 && e.fits; ++b) {
            if (fig[a][b] != 1)
                continue;
            const int row = bandOf((a - 1) * step + top + step / 2 + 2 * (a - 1));
            const int col = bandOf((b - 1) * step + left + step / 2 + 2 * (b - 1));
            if (row == 0 || col == 0 || poligon[row][col] == 1)
                e.fits = false;
            else
                after[row][col] = 1;
        }
    }
    if (!e.fits)
        return e;
    bool fullRow[11] = {}, fullCol[11] = {};
    int lines = 0;
    for (int i = 1; i <= 10; ++i) {
        fullRow[i] = fullCol[i] = true;
        for (int j = 1; j <= 10; ++j) {
            fullRow[i] = fullRow[i] && after[i][j] == 1;
            fullCol[i] = fullCol[i] && after[j][i] == 1;
        }
        lines += fullRow[i] + fullCol[i];
    }
    for (int i = 1; i <= 10; ++i)
        for (int j = 1; j <= 10; ++j)
            if (fullRow[i] || fullCol[j])
                after[i][j] = 0;
    e.board = boardText(after);
    e.points = lines == 0 ? 1 : lines == 1 ? 2 : 5 * lines;
    return e;
}

// One player: a window, a random stream and what the player knows of the game.
class Player
{
public:
    Player(FormFixture &f, quint32 seed) : m_f(f), m_w(f.form()), m_rng(seed) {}

    // Runs `events` events; returns "" or the first broken invariant.
    QString run(int events)
    {
        for (m_event = 1; m_event <= events; ++m_event) {
            const QString broken = oneEvent();
            if (!broken.isEmpty()) {
                // The figures are drawn from the clock, so a replay of the seed
                // repeats the events but not the shapes: the state goes along.
                const tessarin::GameState &s = m_f.s();
                return QStringLiteral("event %1 (%2): %3\n  board %4\n  fig %5 fig2 %6 score %7 "
                                      "record %8 level %9")
                    .arg(m_event)
                    .arg(m_what, broken, boardText(s.poligon), figureText(s.fig),
                         figureText(s.fig2))
                    .arg(s.score)
                    .arg(s.maxscore)
                    .arg(s.level);
            }
        }
        return {};
    }

    // What the stream has done, for the report.
    int placements = 0, refusals = 0, refreshes = 0, losses = 0, newGames = 0, linesCleared = 0;
    int farJumps = 0, panelClicks = 0, maxLevel = 0;

private:
    int uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_rng); }
    bool chance(int percent) { return uniform(1, 100) <= percent; }

    bool lost() const { return m_w.ui().Panel1->isVisible() && m_w.ui().Panel1->x() == 0; }

    // The widget the window shows at `p` of `target`: a press or a click there
    // goes to it, as the pointer would send it.
    QWidget *under(QWidget *target, QPoint p)
    {
        QWidget *w = m_w.childAt(target->mapTo(&m_w, p));
        return w ? w : &m_w;
    }

    void send(QWidget *w, QEvent::Type type, QPoint p, Qt::MouseButton button,
              Qt::MouseButtons buttons)
    {
        QMouseEvent e(type, QPointF(p), QPointF(w->mapToGlobal(p)), button, buttons,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(w, &e);
    }

    // A left click on `target` at `p`, given to whatever lies there.
    void click(QWidget *target, QPoint p)
    {
        QWidget *w = under(target, p);
        const QPoint local = w->mapFrom(&m_w, target->mapTo(&m_w, p));
        send(w, QEvent::MouseButtonPress, local, Qt::LeftButton, Qt::LeftButton);
        send(w, QEvent::MouseButtonRelease, local, Qt::LeftButton, Qt::NoButton);
        m_clickedOn = w;
    }
    QPoint centre(QWidget *w) { return w->rect().center(); }

    // The pointer position inside Image2 that puts the image at (top, left).
    QPoint pointerFor(int top, int left)
    {
        return {m_f.s().xp + left - m_w.ui().Image2->x(), m_f.s().yp + top - m_w.ui().Image2->y()};
    }

    // The board row and column for the figure's [1,1] cell that would put one
    // of its filled cells on a free cell of the fullest line, which makes
    // lines complete far more often than aiming anywhere.
    void aimAtFullestLine(int &row, int &col)
    {
        const tessarin::GameState &s = m_f.s();
        int best = -1, bestLine = 0;
        for (int line = 0; line < 20; ++line) {
            int n = 0;
            for (int j = 1; j <= 10; ++j)
                n += line < 10 ? s.poligon[line + 1][j] : s.poligon[j][line - 9];
            if (n < 10 && (n > best || (n == best && chance(30)))) {
                best = n;
                bestLine = line;
            }
        }
        QList<QPoint> free, filled;
        for (int j = 1; j <= 10; ++j) {
            const int r = bestLine < 10 ? bestLine + 1 : j, c = bestLine < 10 ? j : bestLine - 9;
            if (s.poligon[r][c] == 0)
                free << QPoint(c, r);
        }
        for (int a = 1; a <= 3; ++a)
            for (int b = 1; b <= 3; ++b)
                if (s.fig[a][b] == 1)
                    filled << QPoint(b, a);
        if (free.isEmpty() || filled.isEmpty())
            return;
        const QPoint cell = free[uniform(0, int(free.size()) - 1)];
        const QPoint at = filled[uniform(0, int(filled.size()) - 1)];
        row = cell.y() - at.y() + 1;
        col = cell.x() - at.x() + 1;
    }

    QString oneEvent();
    QString check();
    QString dragEvent();
    QString idleEvent();

    FormFixture &m_f;
    tessarin::TForm1 &m_w;
    std::mt19937 m_rng;
    int m_event = 0;
    QString m_what;
    bool m_held = false;        // a button went down on Image2 and is not up yet
    Qt::MouseButton m_button{}; // that button
    QPoint m_aim{-1, -1};       // (left, top) the drag heads for
    bool m_lastWasRelease = false;
    QWidget *m_clickedOn = nullptr;
};

QString Player::oneEvent()
{
    m_clickedOn = nullptr;
    const QString broken = m_held ? dragEvent() : idleEvent();
    if (!broken.isEmpty())
        return broken;
    if (!m_f.errors.isEmpty())
        return QStringLiteral("error box: ") + m_f.errors.join(QStringLiteral(" | "));
    return check();
}

// While a button is held on the figure image, moves and the release go to
// Image2 wherever the pointer is (the press captured the mouse).
QString Player::dragEvent()
{
    tessarin::GameState &s = m_f.s();
    const int roll = uniform(1, 100);
    if (roll <= 55) {
        // Towards the aim, in one or two hops, or a small wander.
        QPoint target;
        if (m_aim.x() >= -100 && chance(80)) {
            const int left = m_aim.x() + (chance(30) ? uniform(-3, 3) : 0);
            const int top = m_aim.y() + (chance(30) ? uniform(-3, 3) : 0);
            const QPoint full = pointerFor(top, left);
            const QPoint now(s.xp, s.yp);
            target = chance(50) ? full : now + (full - now) / 2;
        } else {
            target = QPoint(s.xp + uniform(-60, 60), s.yp + uniform(-60, 60));
        }
        m_what = QStringLiteral("move to %1,%2").arg(target.x()).arg(target.y());
        send(m_w.ui().Image2, QEvent::MouseMove, target, Qt::NoButton, m_button);
        m_lastWasRelease = false;
        return {};
    }
    if (roll <= 65) {
        ++farJumps;
        const QPoint target(uniform(-20000, 20000), uniform(-20000, 20000));
        const QPoint before = m_w.ui().Image2->pos();
        m_what = QStringLiteral("jump to %1,%2").arg(target.x()).arg(target.y());
        send(m_w.ui().Image2, QEvent::MouseMove, target, Qt::NoButton, m_button);
        m_lastWasRelease = false;
        // Far outside on both axes: the image moves on neither.
        const QPoint shift = target - QPoint(s.xp, s.yp);
        if (std::abs(shift.x()) > 800 && std::abs(shift.y()) > 800 &&
            m_w.ui().Image2->pos() != before)
            return QStringLiteral("a jump far outside moved the image");
        return {};
    }
    if (roll <= 95) {
        // The release: the drop test decides, by the image's position alone.
        const int top = m_w.ui().Image2->y(), left = m_w.ui().Image2->x();
        const Expected e = expectDrop(s.fig, s.poligon, top, left);
        const QString fig = figureText(s.fig), fig2 = figureText(s.fig2),
                      board = boardText(s.poligon);
        const int score = s.score, record = s.maxscore;
        m_what = QStringLiteral("release at Left %1, Top %2 (%3)")
                     .arg(left)
                     .arg(top)
                     .arg(e.fits ? QStringLiteral("fits") : QStringLiteral("refused"));
        send(m_w.ui().Image2, QEvent::MouseButtonRelease, QPoint(s.xp, s.yp), m_button,
             Qt::NoButton);
        m_held = false;
        m_lastWasRelease = true;
        m_aim = {-1000, -1000};
        if (!e.fits) {
            ++refusals;
            if (boardText(s.poligon) != board || s.score != score || figureText(s.fig) != fig ||
                figureText(s.fig2) != fig2 || s.maxscore != record)
                return QStringLiteral("a refused drop changed the game");
            return {};
        }
        ++placements;
        linesCleared += e.points == 1 ? 0 : e.points == 2 ? 1 : e.points / 5;
        if (boardText(s.poligon) != e.board)
            return QStringLiteral("board %1, expected %2").arg(boardText(s.poligon), e.board);
        if (s.score != score + e.points)
            return QStringLiteral("score %1 after %2 + %3").arg(s.score).arg(score).arg(e.points);
        if (figureText(s.fig) != fig2)
            return QStringLiteral("the previewed figure did not become current");
        return {};
    }
    // A second press while dragging takes a new grab point.
    const QPoint p(uniform(0, 149), uniform(0, 149));
    m_what = QStringLiteral("press again at %1,%2").arg(p.x()).arg(p.y());
    send(m_w.ui().Image2, QEvent::MouseButtonPress, p, m_button, m_button);
    m_lastWasRelease = false;
    if (s.xp != p.x() || s.yp != p.y())
        return QStringLiteral("the press did not take the grab point");
    return {};
}

QString Player::idleEvent()
{
    tessarin::GameState &s = m_f.s();
    const int roll = uniform(1, 100);
    if (roll <= 60) {
        // A press on the figure image, aimed at some board cell.
        const QPoint p(uniform(0, 149), uniform(0, 149));
        QWidget *w = under(m_w.ui().Image2, p);
        if (w != m_w.ui().Image2) {
            m_what = QStringLiteral("press on the figure, covered by %1").arg(w->objectName());
            click(m_w.ui().Image2, p);
            m_lastWasRelease = false;
            return {};
        }
        const int r = uniform(0, 100);
        m_button = r < 90 ? Qt::LeftButton : r < 95 ? Qt::RightButton : Qt::MiddleButton;
        m_what = QStringLiteral("press at %1,%2").arg(p.x()).arg(p.y());
        send(m_w.ui().Image2, QEvent::MouseButtonPress, p, m_button, m_button);
        m_held = true;
        m_lastWasRelease = false;
        int row = uniform(1, 10), col = uniform(1, 10);
        if (chance(60))
            aimAtFullestLine(row, col);
        m_aim = {(step + 1) * (col - 1) + uniform(1, 46) - step / 2,
                 (step + 1) * (row - 1) + uniform(1, 46) - step / 2};
        if (!s.tik || s.xp != p.x() || s.yp != p.y())
            return QStringLiteral("the press did not start a drag at its point");
        return {};
    }
    if (roll <= 66) {
        // A move over the figure image without a drag: nothing moves.
        const QPoint before = m_w.ui().Image2->pos();
        const QPoint p(uniform(-300, 300), uniform(-300, 300));
        m_what = QStringLiteral("idle move");
        send(m_w.ui().Image2, QEvent::MouseMove, p, Qt::NoButton, Qt::NoButton);
        if (m_w.ui().Image2->pos() != before)
            return QStringLiteral("a move without a drag moved the image");
        return {};
    }
    if (roll <= 69) {
        // A release without a press still runs the drop test (in the tray:
        // refused).
        const QPoint p(uniform(0, 149), uniform(0, 149));
        const QString board = boardText(s.poligon);
        m_what = QStringLiteral("release without a press");
        if (under(m_w.ui().Image2, p) != m_w.ui().Image2)
            return {};
        const Expected e = expectDrop(s.fig, s.poligon, m_w.ui().Image2->y(), m_w.ui().Image2->x());
        send(m_w.ui().Image2, QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton);
        m_lastWasRelease = true;
        if (!e.fits) {
            ++refusals;
            if (boardText(s.poligon) != board)
                return QStringLiteral("a refused drop changed the board");
        } else {
            ++placements;
        }
        return {};
    }
    if (roll <= 72) {
        const int score = s.score, level = s.level;
        const QString fig2 = figureText(s.fig2), fig = figureText(s.fig);
        const bool wasLost = lost();
        m_what = QStringLiteral("refresh at score %1").arg(score);
        click(m_w.ui().Image3, centre(m_w.ui().Image3));
        if (m_clickedOn != m_w.ui().Image3)
            return {};
        m_lastWasRelease = false;
        ++refreshes;
        if (s.score != score - 5)
            return QStringLiteral("a refresh did not cost 5 points");
        if (s.score >= 0) {
            if (figureText(s.fig) != fig2)
                return QStringLiteral("a refresh did not hand the next figure over");
            if (m_w.ui().Image2->pos() != tray)
                return QStringLiteral("a refresh left the image out of the tray");
        } else {
            if (!wasLost)
                ++losses;
            if (!lost() || !m_w.ui().Button1->isEnabled())
                return QStringLiteral("a refresh below zero showed no loss panel");
            if (figureText(s.fig) != fig || s.level != level)
                return QStringLiteral("the loss changed the figure or the level");
        }
        return {};
    }
    if (roll <= 82 || (lost() && roll <= 95)) {
        const int record = s.maxscore;
        const QString fig2 = figureText(s.fig2);
        m_what = QStringLiteral("New GAME");
        click(m_w.ui().Button1, centre(m_w.ui().Button1));
        if (m_clickedOn != m_w.ui().Button1 || !m_w.ui().Button1->isVisible())
            return {};
        if (m_w.ui().Panel1->isVisible())
            return QStringLiteral("New GAME left the loss panel shown");
        ++newGames;
        m_lastWasRelease = false;
        if (s.score != 0 || s.level != 0 || s.maxscore != record ||
            boardText(s.poligon) != QString(100, QLatin1Char('0')) || figureText(s.fig) != fig2)
            return QStringLiteral("New GAME did not start an empty game with the record kept");
        return {};
    }
    // The side panels.
    ++panelClicks;
    // An open help panel covers the window; it is mostly closed again soon.
    const int which = m_w.ui().Panel3->isVisible() && chance(50) ? 9 : uniform(1, 9);
    switch (which) {
    case 1:
    case 2:
    case 4:
        m_what = QStringLiteral("NEW badge");
        click(m_w.ui().Image4, centre(m_w.ui().Image4));
        return {};
    case 3: {
        static const char *const names[] = {"player", "", " + ", "++", "Ганна", "x+", "+1"};
        const QString name = QString::fromUtf8(names[uniform(0, 6)]);
        const int record = s.maxscore;
        const QString fig2 = figureText(s.fig2);
        m_what = QStringLiteral("START as \"%1\"").arg(name);
        m_w.ui().Edit1->setText(name);
        const bool startable = m_w.ui().Panel2->isVisible() && m_w.ui().Button3->isEnabled();
        click(m_w.ui().Button3, centre(m_w.ui().Button3));
        if (!startable || m_clickedOn != m_w.ui().Button3)
            return {};
        ++newGames;
        m_lastWasRelease = false;
        if (s.score != 0 || s.level != 0 || s.maxscore != record || figureText(s.fig) != fig2 ||
            m_w.ui().Panel2->isVisible() || m_w.ui().Button3->isEnabled())
            return QStringLiteral("START did not start a new game and close the panel");
        if (m_w.ui().Panel1->x() != tessarin::TForm1::lossPanelRest)
            return QStringLiteral("START left the loss panel over the window");
        return {};
    }
    case 5:
        m_what = QStringLiteral("close the name panel");
        click(m_w.ui().Label11, centre(m_w.ui().Label11));
        return {};
    case 6:
        m_what = QStringLiteral("info");
        click(m_w.ui().Image5, centre(m_w.ui().Image5));
        return {};
    case 7:
        m_what = QStringLiteral("eng");
        click(m_w.ui().Label2, centre(m_w.ui().Label2));
        return {};
    case 8:
        m_what = QStringLiteral("ukr");
        click(m_w.ui().Label3, centre(m_w.ui().Label3));
        return {};
    default:
        m_what = QStringLiteral("close the help panel");
        click(m_w.ui().Label12, centre(m_w.ui().Label12));
        return {};
    }
}

// The invariants, after every event.
QString Player::check()
{
    const tessarin::GameState &s = m_f.s();
    for (int a = 1; a <= 10; ++a)
        for (int b = 1; b <= 10; ++b)
            if (s.poligon[a][b] != 0 && s.poligon[a][b] != 1)
                return QStringLiteral("board cell %1,%2 holds %3")
                    .arg(a)
                    .arg(b)
                    .arg(s.poligon[a][b]);
    bool figFilled = false, fig2Filled = false;
    for (int a = 1; a <= 3; ++a) {
        for (int b = 1; b <= 3; ++b) {
            for (int v : {s.fig[a][b], s.fig2[a][b]})
                if (v != 0 && v != 1)
                    return QStringLiteral("figure cell %1,%2 holds %3").arg(a).arg(b).arg(v);
            figFilled = figFilled || s.fig[a][b] == 1;
            fig2Filled = fig2Filled || s.fig2[a][b] == 1;
        }
    }
    if (!figFilled || !fig2Filled)
        return QStringLiteral("an empty figure: %1 / %2")
            .arg(figureText(s.fig), figureText(s.fig2));
    for (int i = 1; i <= 10; ++i) {
        bool row = true, col = true;
        for (int j = 1; j <= 10; ++j) {
            row = row && s.poligon[i][j] == 1;
            col = col && s.poligon[j][i] == 1;
        }
        if (row || col)
            return QStringLiteral("line %1 is full at rest").arg(i);
    }
    if (lost() != (s.score < 0))
        return QStringLiteral("lost %1 with score %2").arg(lost()).arg(s.score);
    if (m_w.ui().Button1->isEnabled() != lost())
        return QStringLiteral("New GAME enabled %1 while lost %2")
            .arg(m_w.ui().Button1->isEnabled())
            .arg(lost());
    if (!lost() && s.level != levelOf(s.score))
        return QStringLiteral("level %1 for score %2").arg(s.level).arg(s.score);
    if (s.maxscore < s.score)
        return QStringLiteral("record %1 below score %2").arg(s.maxscore).arg(s.score);
    // The losing refresh leaves the score label at the score before it.
    if (m_w.ui().Label5->text() != QString::number(lost() ? s.score + 5 : s.score) ||
        m_w.ui().Label7->text() != QString::number(s.maxscore) ||
        m_w.ui().Label9->text() != QString::number(s.level))
        return QStringLiteral("labels %1/%2/%3 show another game")
            .arg(m_w.ui().Label5->text(), m_w.ui().Label7->text(), m_w.ui().Label9->text());
    if (s.tik != m_held)
        return QStringLiteral("drag flag %1 while the button is %2")
            .arg(s.tik)
            .arg(m_held ? QStringLiteral("down") : QStringLiteral("up"));
    if (!m_held && m_lastWasRelease && m_w.ui().Image2->pos() != tray)
        return QStringLiteral("after a release the image stands at %1,%2")
            .arg(m_w.ui().Image2->x())
            .arg(m_w.ui().Image2->y());
    const auto rowEmpty = [&](int a) { return !s.fig[a][1] && !s.fig[a][2] && !s.fig[a][3]; };
    const auto colEmpty = [&](int b) { return !s.fig[1][b] && !s.fig[2][b] && !s.fig[3][b]; };
    if (s.topline != (rowEmpty(1) ? step : 0) || s.botline != (rowEmpty(3) ? 0 : step) ||
        s.lefline != (colEmpty(1) ? step : 0) || s.rigline != (colEmpty(3) ? step : 0))
        return QStringLiteral("margins %1 %2 %3 %4 for figure %5")
            .arg(s.topline)
            .arg(s.botline)
            .arg(s.lefline)
            .arg(s.rigline)
            .arg(figureText(s.fig));
    // Every image position a drag can reach lies within the drag bounds.
    const QPoint p = m_w.ui().Image2->pos();
    if (p.y() + s.topline < 0 || p.y() + 2 * s.botline + 5 > 513 || p.x() + s.lefline < 8 ||
        p.x() + 2 * s.rigline + 40 > 703)
        return QStringLiteral("the image stands outside the drag bounds at %1,%2")
            .arg(p.x())
            .arg(p.y());
    maxLevel = std::max(maxLevel, s.level);
    return {};
}

} // namespace

class RandomPlayer : public QObject
{
    Q_OBJECT
private slots:
    void invariantsHoldAfterEveryEvent_data();
    void invariantsHoldAfterEveryEvent();

public:
    qint64 totalEvents = 0;
};

void RandomPlayer::invariantsHoldAfterEveryEvent_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("startScore");
    QTest::addColumn<int>("events");

    const QByteArray replay = qgetenv("TESSARIN_RANDOM_SEED");
    const int events = qEnvironmentVariableIsSet("TESSARIN_RANDOM_EVENTS")
                           ? qEnvironmentVariableIntValue("TESSARIN_RANDOM_EVENTS")
                           : 8000;
    if (!replay.isEmpty()) {
        QTest::newRow("replay") << replay.toUInt()
                                << qEnvironmentVariableIntValue("TESSARIN_RANDOM_START_SCORE")
                                << events;
        return;
    }
    // A fresh game, and saved games at high levels, so the larger figures and
    // the level changes come into play too.
    QTest::newRow("fresh 1") << 1u << 0 << events;
    QTest::newRow("fresh 20261215") << 20261215u << 0 << events;
    QTest::newRow("score 290") << 4242u << 290 << events;
    QTest::newRow("score 9990") << 77u << 9990 << events;
    QTest::newRow("score 29995") << 31337u << 29995 << events;
}

void RandomPlayer::invariantsHoldAfterEveryEvent()
{
    QFETCH(quint32, seed);
    QFETCH(int, startScore);
    QFETCH(int, events);

    FormFixture f;
    if (startScore != 0) {
        QFile ini(f.path(QStringLiteral("mms/set.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        const QByteArray score = QByteArray::number(startScore).toBase64();
        ini.write("[sets]\ndot1=" + score + "\ndot2=" + score + "\n");
    }
    // Sound output is not what this test is about: cues off.
    f.form().ui().CheckBox2->setChecked(false);
    f.showAndActivate();
    QCOMPARE(f.s().score, startScore);

    Player player(f, seed);
    const QString broken = player.run(events);
    QVERIFY2(broken.isEmpty(), qPrintable(QStringLiteral("seed %1 (TESSARIN_RANDOM_SEED=%1 "
                                                         "TESSARIN_RANDOM_START_SCORE=%2): %3")
                                              .arg(seed)
                                              .arg(startScore)
                                              .arg(broken)));
    totalEvents += events;
    qInfo("seed %u: %d events, %d placements (%d lines cleared), %d refused drops, %d "
          "refreshes, %d losses, %d new games, %d far jumps, %d panel clicks, level up to %d",
          seed, events, player.placements, player.linesCleared, player.refusals, player.refreshes,
          player.losses, player.newGames, player.farJumps, player.panelClicks, player.maxLevel);
    // The stream must have played the game, not just poked at it.
    QVERIFY2(player.placements > 50 && player.refusals > 50 && player.refreshes > 20,
             "the random stream placed, refused and refreshed too rarely to mean much");
}

QTEST_MAIN(RandomPlayer)
#include "random_player.moc"
