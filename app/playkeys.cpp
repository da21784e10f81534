// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/playkeys.h"

#include "app/focusring.h"
#include "app/formcontrols.h"
#include "app/imagecontrol.h"
#include "app/playactions.h"
#include "app/sidepanels.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QShortcut>

#include <optional>

namespace tessarin {

namespace {

std::optional<PlayAction> actionOf(int key)
{
    switch (key) {
    case Qt::Key_Up:
        return PlayAction::MoveUp;
    case Qt::Key_Down:
        return PlayAction::MoveDown;
    case Qt::Key_Left:
        return PlayAction::MoveLeft;
    case Qt::Key_Right:
        return PlayAction::MoveRight;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        return PlayAction::Drop;
    case Qt::Key_Escape:
        return PlayAction::Cancel;
    case Qt::Key_R:
        return PlayAction::Refresh;
    case Qt::Key_H:
        return PlayAction::Hint;
    case Qt::Key_B:
        return PlayAction::ReadBoard;
    case Qt::Key_S:
        return PlayAction::ReadStatus;
    case Qt::Key_F:
        return PlayAction::ReadFigures;
    case Qt::Key_D:
        return PlayAction::ToggleDetail;
    default:
        return std::nullopt;
    }
}

bool plain(const QKeyEvent *k)
{
    return !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

} // namespace

PlayKeys::PlayKeys(QWidget *window, const FormControls &ui, PlayActions &play, SidePanels &panels)
    : m_window(window), m_ui(ui), m_play(play), m_panels(panels)
{
}

PlayKeys::~PlayKeys() = default;

void PlayKeys::controlsMade()
{
    // The board is where the play is, for the keyboard and a screen reader.
    // The pictures take the keyboard from Tab only: a click on them leaves it
    // on the board.
    m_ui.Image1->setFocusPolicy(Qt::StrongFocus);
    for (ImageControl *picture : {m_ui.Image3, m_ui.Image4, m_ui.Image5}) {
        picture->setFocusPolicy(Qt::TabFocus);
        picture->setKeyClicks(true);
    }
    QWidget::setTabOrder(m_ui.Button1, m_ui.Image1);
    QWidget::setTabOrder(m_ui.Image1, m_ui.Image3);
    QWidget::setTabOrder(m_ui.Image3, m_ui.Image4);
    QWidget::setTabOrder(m_ui.Image4, m_ui.Image5);
    QWidget::setTabOrder(m_ui.Image5, m_ui.CheckBox2);
    m_ui.Image1->setFocus(Qt::OtherFocusReason);
    // Round the board's cells, as the window lays them out.
    m_focusRing = std::make_unique<FocusRing>(m_window, m_ui.Image1, BoardGeometry{}.boardWidth());

    m_outside = {m_ui.Image1,    m_ui.Image3,    m_ui.Image4,   m_ui.Image5,
                 m_ui.CheckBox1, m_ui.CheckBox2, m_ui.CheckBox3};
    for (QObject *control : std::as_const(m_outside))
        control->installEventFilter(this);
    m_window->installEventFilter(this);

    // F1 and Ctrl+N do what a click on the information picture and the NEW
    // badge does, only while such a click could reach the picture (not
    // under the loss or the help panel): in play and under the name panel.
    const auto shortcut = [this](QKeyCombination keys, PlayAction action) {
        auto *s = new QShortcut(QKeySequence(keys), m_window);
        s->setContext(Qt::WindowShortcut);
        connect(s, &QShortcut::activated, this, [this, action] { m_play.act(action); });
    };
    shortcut(QKeyCombination(Qt::Key_F1), PlayAction::OpenHelp);
    shortcut(QKeyCombination(Qt::ControlModifier, Qt::Key_N), PlayAction::NewGame);
}

void PlayKeys::focusBoard()
{
    m_ui.Image1->setFocus(Qt::OtherFocusReason);
}

bool PlayKeys::tabTaken(bool next)
{
    if (!m_panels.panelCoversBoard() || !m_panels.keyboardPanel())
        return false;
    m_panels.act(next ? PanelAction::FocusNext : PanelAction::FocusPrevious);
    return true;
}

bool PlayKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *k = static_cast<QKeyEvent *>(event);
    if (!m_panels.panelCoversBoard())
        return playKey(watched, k);
    const int key = k->key();
    const bool tab = (key == Qt::Key_Tab || key == Qt::Key_Backtab) && plain(k);
    if (tab)
        return tabTaken(key == Qt::Key_Tab && !(k->modifiers() & Qt::ShiftModifier));
    if (watched == m_window) {
        // Reached the window from the panel's controls, or sent to it.
        if (key == Qt::Key_Escape && plain(k)) {
            m_panels.act(PanelAction::Close, k->isAutoRepeat());
            return true;
        }
        return false;
    }
    // Under a panel the keyboard is the panel's.
    return true;
}

bool PlayKeys::playKey(QObject *watched, const QKeyEvent *k)
{
    const std::optional<PlayAction> action = actionOf(k->key());
    if (!action || !plain(k))
        return false;
    const bool space = k->key() == Qt::Key_Space;
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    // Space ticks a focused check box, as it does on every desktop; Enter
    // and Space click a focused picture.
    if (space && qobject_cast<QCheckBox *>(watched))
        return false;
    if (const auto *picture = qobject_cast<ImageControl *>(watched);
        (space || enter) && picture && picture->keyClicks())
        return false;
    m_play.act(*action, k->isAutoRepeat());
    return true;
}

} // namespace tessarin
