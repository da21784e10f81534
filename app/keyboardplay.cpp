// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The figure input's keyboard play: the keys, the moves they make and the
// bot's hint.
#include "app/errorreport.h"
#include "app/figureinput.h"
#include "app/formcontrols.h"
#include "app/imagecontrol.h"
#include "app/playspeech.h"
#include "app/sidepanels.h"
#include "game/keyboardmove.h"
#include "game/players.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QToolTip>

namespace tessarin {

bool FigureInput::keysAllowed() const
{
    return m_loaded && !m_panels.panelCoversBoard();
}

bool FigureInput::eventFilter(QObject *watched, QEvent *event)
{
    // Under a panel the keys are the panel's (SidePanels).
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType() ||
        m_panels.panelCoversBoard())
        return false;
    auto *target = static_cast<QWidget *>(watched);
    if (target->window() != m_ui.Image1->window())
        return false;
    const auto *k = static_cast<QKeyEvent *>(event);
    // Enter and Space on a picture that has the keyboard (refresh, NEW,
    // information) are a click on it.
    const bool plain =
        !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (plain &&
        (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Space) &&
        (target == m_ui.Image3 || target == m_ui.Image4 || target == m_ui.Image5)) {
        if (!k->isAutoRepeat() && clickReaches(target))
            emit static_cast<ImageControl *>(target)->clicked();
        return true;
    }
    // Space ticks a focused check box, as it does on every desktop; the
    // arrows and Enter still play.
    if (k->key() == Qt::Key_Space &&
        !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) &&
        qobject_cast<QCheckBox *>(target))
        return false;
    return key(k->key(), k->modifiers(), k->isAutoRepeat());
}

bool FigureInput::key(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat)
{
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const bool arrow =
        key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right;
    const bool other = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space ||
                       key == Qt::Key_Escape || key == Qt::Key_R || key == Qt::Key_H ||
                       key == Qt::Key_B || key == Qt::Key_S || key == Qt::Key_F || key == Qt::Key_D;
    if (!arrow && !other)
        return false;
    // Taken but ignored: before the game is loaded, under a panel, during a
    // mouse drag, and held keys other than the arrows (a held R would spend
    // the score five points at a time).
    if (!keysAllowed() || m_game.s.tik || (!arrow && autoRepeat))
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
    case Qt::Key_F:
        sayFigures();
        break;
    case Qt::Key_D:
        toggleDetail();
        break;
    }
    return true;
}

void FigureInput::keyMove(int down, int right, bool autoRepeat)
{
    m_hintAt.reset();
    m_report.guarded([&] {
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
    m_report.guarded([&] {
        m_keyDrag = false;
        const Point tray = m_game.trayPosition();
        m_ui.Image2->move(m_ui.Image2->x(), tray.top);
        m_ui.Image2->move(tray.left, m_ui.Image2->y());
        updateLanding();
    });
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
    return keysAllowed() && !m_game.s.tik;
}

void FigureInput::hint()
{
    if (!hintAllowed())
        return;
    m_report.guarded([&] {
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
