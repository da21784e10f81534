// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/playkeys.h"

#include "app/focusring.h"
#include "app/formcontrols.h"
#include "app/imagecontrol.h"
#include "app/panelcontrol.h"
#include "app/playactions.h"
#include "app/sidepanels.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QShortcut>

namespace tessarin {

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
    m_window->installEventFilter(this);
    for (PanelControl *panel : {m_ui.Panel1, m_ui.Panel2, m_ui.Panel3})
        panel->installEventFilter(this);
    m_outside = {m_ui.Image1,    m_ui.Image3,    m_ui.Image4,   m_ui.Image5,
                 m_ui.CheckBox1, m_ui.CheckBox2, m_ui.CheckBox3};
    for (QObject *control : std::as_const(m_outside))
        control->installEventFilter(this);
    bind();
}

void PlayKeys::focusBoard()
{
    m_ui.Image1->setFocus(Qt::OtherFocusReason);
}

void PlayKeys::bind()
{
    const auto key = [this](QList<QShortcut *> &into, QKeyCombination keys, bool repeats,
                            auto run) {
        auto *s = new QShortcut(QKeySequence(keys), m_window);
        s->setContext(Qt::WindowShortcut);
        // A held key that does not repeat is still taken, and ignored.
        s->setAutoRepeat(repeats);
        connect(s, &QShortcut::activated, this, [this, run] { run(m_held); });
        into.append(s);
    };
    const struct
    {
        Qt::Key key;
        PlayAction action;
    } play[] = {
        {Qt::Key_Up, PlayAction::MoveUp},     {Qt::Key_Down, PlayAction::MoveDown},
        {Qt::Key_Left, PlayAction::MoveLeft}, {Qt::Key_Right, PlayAction::MoveRight},
        {Qt::Key_Return, PlayAction::Drop},   {Qt::Key_Enter, PlayAction::Drop},
        {Qt::Key_Space, PlayAction::Drop},    {Qt::Key_Escape, PlayAction::Cancel},
        {Qt::Key_R, PlayAction::Refresh},     {Qt::Key_H, PlayAction::Hint},
        {Qt::Key_B, PlayAction::ReadBoard},   {Qt::Key_S, PlayAction::ReadStatus},
        {Qt::Key_F, PlayAction::ReadFigures}, {Qt::Key_D, PlayAction::ToggleDetail},
    };
    for (const auto &p : play) {
        const PlayAction action = p.action;
        const bool step = action == PlayAction::MoveUp || action == PlayAction::MoveDown ||
                          action == PlayAction::MoveLeft || action == PlayAction::MoveRight;
        for (Qt::KeyboardModifiers shift : {Qt::NoModifier, Qt::ShiftModifier})
            key(m_playKeys, QKeyCombination(shift, p.key), step,
                [this, action](bool held) { m_play.act(action, held); });
    }
    const struct
    {
        QKeyCombination keys;
        PanelAction action;
        bool repeats;
    } panel[] = {
        {QKeyCombination(Qt::Key_Tab), PanelAction::FocusNext, true},
        {QKeyCombination(Qt::Key_Backtab), PanelAction::FocusPrevious, true},
        {QKeyCombination(Qt::ShiftModifier, Qt::Key_Backtab), PanelAction::FocusPrevious, true},
        {QKeyCombination(Qt::ShiftModifier, Qt::Key_Tab), PanelAction::FocusPrevious, true},
        {QKeyCombination(Qt::Key_Escape), PanelAction::Close, false},
    };
    for (const auto &p : panel) {
        const PanelAction action = p.action;
        key(m_panelKeys, p.keys, p.repeats, [this, action](bool) { m_panels.act(action); });
    }
    // F1 and Ctrl+N do what a click on the information picture and the NEW
    // badge does, only while such a click could reach the picture (not
    // under the loss or the help panel): in play and under the name panel.
    QList<QShortcut *> always;
    key(always, QKeyCombination(Qt::Key_F1), true,
        [this](bool held) { m_play.act(PlayAction::OpenHelp, held); });
    key(always, QKeyCombination(Qt::ControlModifier, Qt::Key_N), true,
        [this](bool held) { m_play.act(PlayAction::NewGame, held); });
    follow();
}

void PlayKeys::follow()
{
    const bool covered = m_panels.panelCoversBoard();
    for (QShortcut *s : std::as_const(m_playKeys))
        s->setEnabled(!covered);
    for (QShortcut *s : std::as_const(m_panelKeys))
        s->setEnabled(covered);
}

bool PlayKeys::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (m_outside.contains(watched)) {
        // Under a panel the keyboard is the panel's: keys sent to a control
        // outside it are taken, and do nothing.
        return type == QEvent::KeyPress && m_panels.panelCoversBoard();
    }
    if (watched != m_window) {
        // A panel came, went or moved: the keys follow.
        if (type == QEvent::Show || type == QEvent::Hide || type == QEvent::Move ||
            type == QEvent::Resize)
            follow();
        return false;
    }
    if (type != QEvent::ShortcutOverride)
        return false;
    // The key reached the window unclaimed by the focused control; the
    // shortcut that takes it learns whether it is held.
    auto *k = static_cast<QKeyEvent *>(event);
    m_held = k->isAutoRepeat();
    const bool plain =
        !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    QWidget *focus = m_window->focusWidget();
    if (!plain || !focus || m_panels.panelCoversBoard())
        return false;
    // Space ticks a focused check box, as it does on every desktop; Enter
    // and Space click a focused picture (ImageControl::setKeyClicks).
    const bool space = k->key() == Qt::Key_Space;
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    const auto *picture = qobject_cast<ImageControl *>(focus);
    if ((space && qobject_cast<QCheckBox *>(focus)) ||
        ((space || enter) && picture && picture->keyClicks())) {
        k->accept();
        return true;
    }
    return false;
}

} // namespace tessarin
