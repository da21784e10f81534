// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The side panels' keyboard: while a panel covers the board the keyboard
// stays on it, goes round its controls and presses its buttons and labels.
#include "app/accessibility.h"
#include "app/clicklabel.h"
#include "app/formcontrols.h"
#include "app/panelcontrol.h"
#include "app/sidepanels.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace tessarin {

bool SidePanels::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if ((type != QEvent::FocusIn && type != QEvent::KeyPress) || !watched->isWidgetType())
        return false;
    auto *target = static_cast<QWidget *>(watched);
    if (target->window() != m_form)
        return false;
    // While a panel is open the keyboard stays on it, however it was moved.
    if (type == QEvent::FocusIn) {
        focusArrived(target);
        return false;
    }
    // Under a panel the panel's keyboard rules hold; in play the keys are the
    // figure input's.
    if (!panelCoversBoard())
        return false;
    const auto *k = static_cast<QKeyEvent *>(event);
    return key(target, k->key(), k->modifiers(), k->isAutoRepeat());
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

bool SidePanels::key(QWidget *target, int key, Qt::KeyboardModifiers modifiers, bool autoRepeat)
{
    QWidget *panel = keyboardPanel();
    const bool plain = !(modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    // Escape closes the help panel, or else the name panel, as its "close"
    // label does.
    if (key == Qt::Key_Escape && plain) {
        if (autoRepeat)
            return true;
        if (panel == m_ui.Panel3 || panel == m_ui.Panel2) {
            (panel == m_ui.Panel3 ? m_ui.Label12 : m_ui.Label11)->clicked();
            return true;
        }
    }
    if (!panel)
        return false;
    const QList<QWidget *> controls = keyboardControls(panel);
    // Tab goes round the open panel's controls; nothing under it is reached.
    if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) &&
        !(modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        if (controls.isEmpty())
            return true;
        const qsizetype at = controls.indexOf(target);
        const bool back = key == Qt::Key_Backtab || (modifiers & Qt::ShiftModifier);
        qsizetype next = 0;
        if (at < 0)
            next = back ? controls.size() - 1 : 0;
        else
            next = (at + (back ? controls.size() - 1 : 1)) % controls.size();
        controls[next]->setFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
        return true;
    }
    if (!panel->isAncestorOf(target))
        return true;
    const bool press = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (auto *button = qobject_cast<QPushButton *>(target); button && press && plain) {
        if (button->isEnabled() && !autoRepeat)
            button->click();
        return true;
    }
    if (auto *label = qobject_cast<ClickLabel *>(target);
        label && plain && (press || key == Qt::Key_Space)) {
        if (label->isEnabled() && !autoRepeat)
            emit label->clicked();
        return true;
    }
    return false;
}

} // namespace tessarin
