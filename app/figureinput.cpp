// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/figureinput.h"

#include "app/accessibility.h"
#include "app/formcontrols.h"
#include "app/imagecontrol.h"
#include "app/landingoverlay.h"
#include "app/playspeech.h"
#include "game/keyboardmove.h"
#include "game/players.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QPushButton>
#include <QStringList>
#include <QToolTip>

namespace tessarin {

FigureInput::FigureInput(const FormControls &ui, Game &game, Hooks hooks)
    : m_ui(ui), m_game(game), m_hooks(std::move(hooks)), m_hintBot(std::make_unique<BotPlayer>())
{
}

FigureInput::~FigureInput() = default;

void FigureInput::press(int x, int y)
{
    m_hintAt.reset();
    guarded(m_hooks.report, [&] {
        // The mouse takes a keyboard drag over from where the keys left it.
        m_keyDrag = false;
        m_game.Image2MouseDown(x, y);
        updateLanding();
    });
}

void FigureInput::move(int x, int y)
{
    if (!m_game.s.tik)
        return;
    guarded(m_hooks.report, [&] {
        ImageControl *image = m_ui.Image2;
        const Point target = m_game.dragTarget({image->y(), image->x()}, x, y);
        if (target.top != image->y())
            image->move(image->x(), target.top);
        if (target.left != image->x())
            image->move(target.left, image->y());
        updateLanding();
        // A release waiting here, and with it a whole placement, runs now.
        QCoreApplication::processEvents();
    });
}

void FigureInput::release()
{
    m_hintAt.reset();
    const Before b = before();
    guarded(m_hooks.report, [&] {
        m_game.s.tik = false;
        m_game.check_fig(m_ui.Image2->y(), m_ui.Image2->x());
    });
    // Also after a drop that failed half-way: the drag is over.
    updateLanding();
    if (!b.drop.placement.fits) {
        say(PlaySpeech::refused());
        return;
    }
    say(QStringList{PlaySpeech::placed(b.drop.lines.count(), b.drop.points, m_game.s.score),
                    afterwards(b)}
            .join(QLatin1Char(' ')));
}

void FigureInput::refresh()
{
    const Before b = before();
    m_hooks.refresh();
    // A refresh that loses puts the keyboard on "New GAME", which says so.
    if (m_game.s.score < 0)
        return;
    say(QStringList{PlaySpeech::refreshed(m_game.s.score), afterwards(b)}.join(QLatin1Char(' ')));
}

FigureInput::Before FigureInput::before() const
{
    Before b;
    b.score = m_game.s.score;
    b.level = m_game.s.level;
    b.at = {m_ui.Image2->y(), m_ui.Image2->x()};
    b.drop = m_game.previewDrop(b.at.top, b.at.left);
    return b;
}

QString FigureInput::afterwards(const Before &b)
{
    const GameState &s = m_game.s;
    QStringList said;
    if (s.level != b.level)
        said << PlaySpeech::levelChanged(s.level, s.level > b.level);
    if (!m_recordSaid && s.maxscore > m_recordToBeat && s.score == s.maxscore) {
        said << PlaySpeech::newRecord(s.maxscore);
        m_recordSaid = true;
    }
    said << PlaySpeech::figures(s.fig, s.fig2);
    return said.join(QLatin1Char(' '));
}

void FigureInput::say(const QString &text)
{
    Accessibility::announce(m_ui.Image1, text);
}

void FigureInput::controlsMade()
{
    // The board is where the play is, for the keyboard and a screen reader:
    // first in the Tab order, before the check boxes.
    m_ui.Image1->setFocusPolicy(Qt::StrongFocus);
    QWidget::setTabOrder(m_ui.Button1, m_ui.Image1);
    QWidget::setTabOrder(m_ui.Image1, m_ui.CheckBox2);
    m_ui.Image1->setFocus(Qt::OtherFocusReason);
    say(PlaySpeech::keysHelp());
}

void FigureInput::gameLoaded()
{
    m_recordToBeat = m_game.s.maxscore;
    m_recordSaid = false;
    say(QStringList{PlaySpeech::figures(m_game.s.fig, m_game.s.fig2), PlaySpeech::keysHelp()}.join(
        QLatin1Char(' ')));
}

void FigureInput::backToPlay(bool newGame)
{
    if (newGame) {
        m_recordToBeat = m_game.s.maxscore;
        m_recordSaid = false;
        say(QStringList{PlaySpeech::newGame(), PlaySpeech::figures(m_game.s.fig, m_game.s.fig2)}
                .join(QLatin1Char(' ')));
    }
    m_ui.Image1->setFocus(Qt::OtherFocusReason);
}

void FigureInput::updateLanding()
{
    if ((m_ui.CheckBox3->isChecked() && (m_game.s.tik || m_keyDrag)) || hintShown()) {
        m_ui.landing->setPreview(m_game.previewDrop(m_ui.Image2->y(), m_ui.Image2->x()),
                                 m_game.s.step);
        m_ui.landing->show();
    } else {
        m_ui.landing->hide();
    }
}

bool FigureInput::key(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat)
{
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const bool arrow =
        key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right;
    const bool other = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space ||
                       key == Qt::Key_Escape || key == Qt::Key_R || key == Qt::Key_H ||
                       key == Qt::Key_B || key == Qt::Key_S;
    if (!arrow && !other)
        return false;
    // Taken but ignored: before the game is loaded, under a panel, during a
    // mouse drag, and held keys other than the arrows (a held R would spend
    // the score five points at a time).
    if (!m_hooks.keysAllowed() || m_game.s.tik || (!arrow && autoRepeat))
        return true;
    switch (key) {
    case Qt::Key_Up:
        keyMove(-1, 0, autoRepeat);
        break;
    case Qt::Key_Down:
        keyMove(1, 0, autoRepeat);
        break;
    case Qt::Key_Left:
        keyMove(0, -1, autoRepeat);
        break;
    case Qt::Key_Right:
        keyMove(0, 1, autoRepeat);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        m_keyDrag = false;
        release();
        break;
    case Qt::Key_Escape: {
        const bool away = m_keyDrag;
        keyCancel();
        if (away)
            say(PlaySpeech::backInTray());
        break;
    }
    case Qt::Key_R:
        keyCancel();
        refresh();
        break;
    case Qt::Key_H:
        hint();
        break;
    case Qt::Key_B:
        say(PlaySpeech::boardRows(m_game.s.poligon));
        break;
    case Qt::Key_S:
        say(PlaySpeech::status(m_game.s.score, m_game.s.maxscore, m_game.s.level));
        break;
    }
    return true;
}

void FigureInput::keyMove(int down, int right, bool autoRepeat)
{
    m_hintAt.reset();
    guarded(m_hooks.report, [&] {
        ImageControl *image = m_ui.Image2;
        const Point from{image->y(), image->x()};
        const Point to = keyboardTarget(m_game, from, down, right);
        m_keyDrag = true;
        if (to.top != from.top)
            image->move(image->x(), to.top);
        if (to.left != from.left)
            image->move(to.left, image->y());
        updateLanding();
        // A held arrow against the edge says nothing more; a new press there
        // says where the figure stands again.
        if (to == from && autoRepeat)
            return;
        say(PlaySpeech::position(m_game, to));
    });
}

void FigureInput::keyCancel()
{
    m_hintAt.reset();
    guarded(m_hooks.report, [&] {
        m_keyDrag = false;
        const Point tray = m_game.trayPosition();
        m_ui.Image2->move(m_ui.Image2->x(), tray.top);
        m_ui.Image2->move(tray.left, m_ui.Image2->y());
        updateLanding();
    });
}

void FigureInput::setFigureTop(int top)
{
    m_keyDrag = false;
    m_ui.Image2->move(m_ui.Image2->x(), top);
    updateLanding();
}

void FigureInput::setFigureLeft(int left)
{
    m_keyDrag = false;
    m_ui.Image2->move(left, m_ui.Image2->y());
    updateLanding();
}

QString FigureInput::refreshAdvice()
{
    // The bot's choice, not a fact about the board: it may prefer the refresh
    // where a placement exists, for the sake of the game after it.
    //: Tooltip at the refresh picture when the hint (H) advises a refresh
    return tr("The bot would refresh here: the next figure for 5 points");
}

std::optional<Point> FigureInput::hintShown() const
{
    if (m_hintAt && m_keyDrag && m_hintAt->top == m_ui.Image2->y() &&
        m_hintAt->left == m_ui.Image2->x())
        return m_hintAt;
    return std::nullopt;
}

bool FigureInput::hintAllowed() const
{
    return m_hooks.keysAllowed() && !m_game.s.tik;
}

void FigureInput::hint()
{
    if (!hintAllowed())
        return;
    guarded(m_hooks.report, [&] {
        const Action a = m_hintBot->choose(m_game);
        ImageControl *refresh = m_ui.Image3;
        if (a.refresh) {
            // Advice only: the refresh is the player's click.
            QToolTip::showText(refresh->mapToGlobal(QPoint(0, refresh->height())), refreshAdvice(),
                               refresh, refresh->rect());
            say(PlaySpeech::hintRefresh());
            return;
        }
        ImageControl *image = m_ui.Image2;
        m_keyDrag = true;
        m_hintAt = a.position;
        if (a.position.top != image->y())
            image->move(image->x(), a.position.top);
        if (a.position.left != image->x())
            image->move(a.position.left, image->y());
        updateLanding();
        say(PlaySpeech::hintPlace(PlaySpeech::position(m_game, a.position)));
    });
}

} // namespace tessarin
