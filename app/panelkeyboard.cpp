// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The side panels' keyboard: while a panel covers the board the keyboard
// stays on it, goes round its controls and presses its buttons and labels
// (the keys are bound by PlayKeys; Space on a label is the label's own).
#include "app/accessibility.h"
#include "app/clicklabel.h"
#include "app/formcontrols.h"
#include "app/panelcontrol.h"
#include "app/sidepanels.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace tessarin {

void SidePanels::controlsMade()
{
    m_ui.Button1->setFocusPolicy(Qt::NoFocus);
    for (QPushButton *button : {m_ui.Button1, m_ui.Button3})
        button->installEventFilter(this);
    // While a panel is open the keyboard stays on it, however it was moved.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (now && now->window() == m_form)
            focusArrived(now);
    });
}

bool SidePanels::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *k = static_cast<QKeyEvent *>(event);
    const bool plain =
        !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (!plain || (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter))
        return false;
    auto *button = static_cast<QPushButton *>(watched);
    if (button->isEnabled() && !k->isAutoRepeat())
        button->click();
    return true;
}

QWidget *SidePanels::keyboardPanel() const
{
    if (m_ui.Panel3->isVisibleTo(m_form))
        return m_ui.Panel3;
    if (m_ui.Panel2->isVisibleTo(m_form))
        return m_ui.Panel2;
    if (m_ui.Panel1->isVisibleTo(m_form) && m_ui.Panel1->geometry().intersects(m_form->rect()))
        return m_ui.Panel1;
    return nullptr;
}

QList<QWidget *> SidePanels::keyboardControls(const QWidget *panel) const
{
    QList<QWidget *> all;
    if (panel == m_ui.Panel1)
        all = {m_ui.Button1};
    else if (panel == m_ui.Panel2)
        all = {m_ui.Edit1, m_ui.Button3, m_ui.Label11};
    else if (panel == m_ui.Panel3)
        all = {m_ui.Memo1, m_ui.Label2, m_ui.Label3, m_ui.Label12};
    QList<QWidget *> reachable;
    for (QWidget *w : all)
        if (w && w->isVisibleTo(m_form) && w->isEnabled())
            reachable.append(w);
    return reachable;
}

void SidePanels::settleFocus(bool newGame)
{
    QWidget *panel = keyboardPanel();
    if (!panel) {
        emit backToPlay(newGame);
        return;
    }
    const QList<QWidget *> controls = keyboardControls(panel);
    if (controls.isEmpty())
        return;
    QWidget *first = controls.first();
    if (first->hasFocus()) {
        // Taken quietly before (keepKeyboardInHelp): a screen reader learns
        // of it now, with the new text in it.
        QAccessibleEvent focus(first, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
        return;
    }
    first->setFocus(Qt::OtherFocusReason);
}

void SidePanels::keepKeyboardInHelp()
{
    // "eng" or "ukr" is about to be disabled under the keyboard, which would
    // then wander off along the window's Tab order. The help text takes it
    // first, unheard until its new text is in (settleFocus).
    if (!m_ui.Memo1 || !(m_ui.Label2->hasFocus() || m_ui.Label3->hasFocus()))
        return;
    const Accessibility::Quiet quiet;
    m_ui.Memo1->setFocus(Qt::OtherFocusReason);
}

void SidePanels::focusArrived(QWidget *widget)
{
    QWidget *panel = keyboardPanel();
    if (!panel || panel->isAncestorOf(widget) || m_settling)
        return;
    m_settling = true;
    settleFocus();
    m_settling = false;
}

void SidePanels::act(PanelAction action, bool autoRepeat)
{
    QWidget *panel = keyboardPanel();
    if (action == PanelAction::Close) {
        // The help panel's "close", or else the name panel's, as a click does.
        if (autoRepeat)
            return;
        if (panel == m_ui.Panel3 || panel == m_ui.Panel2)
            emit(panel == m_ui.Panel3 ? m_ui.Label12 : m_ui.Label11)->clicked();
        return;
    }
    if (!panel)
        return;
    QWidget *target = QApplication::focusWidget();
    const QList<QWidget *> controls = keyboardControls(panel);
    if (action == PanelAction::FocusNext || action == PanelAction::FocusPrevious) {
        // Round the open panel's controls; nothing under it is reached.
        if (controls.isEmpty())
            return;
        const qsizetype at = controls.indexOf(target);
        const bool back = action == PanelAction::FocusPrevious;
        qsizetype next = 0;
        if (at < 0)
            next = back ? controls.size() - 1 : 0;
        else
            next = (at + (back ? controls.size() - 1 : 1)) % controls.size();
        controls[next]->setFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
        return;
    }
    if (!target || !panel->isAncestorOf(target) || autoRepeat)
        return;
    if (auto *button = qobject_cast<QPushButton *>(target)) {
        if (button->isEnabled())
            button->click();
    } else if (auto *label = qobject_cast<ClickLabel *>(target)) {
        if (label->isEnabled())
            emit label->clicked();
    }
}

} // namespace tessarin
