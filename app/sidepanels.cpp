// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/sidepanels.h"

#include "app/accessibility.h"
#include "app/clicklabel.h"
#include "app/formcontrols.h"
#include "app/helptext.h"
#include "app/imagecontrol.h"
#include "app/losslayout.h"
#include "app/panelcontrol.h"

#include <QAccessible>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace tessarin {

void SidePanels::showLossPanel()
{
    // Label1's size comes from its font.
    m_ui.applyPanelFonts(m_ui.Panel1);
    // The outer size, frame included, as the loss layout is made for it.
    const QSize outer = m_hooks.outerSize();
    const LossLayout l =
        lossLayout(outer.width(), outer.height(), m_ui.Label1->width(), m_ui.Label1->height(),
                   m_ui.Button1->width(), m_ui.Button1->height());
    m_ui.Panel1->setGeometry(l.panelLeft, l.panelTop, l.panelWidth, l.panelHeight);
    m_ui.Panel1->show();
    m_ui.Label1->move(l.labelLeft, l.labelTop);
    m_ui.Button1->move(l.buttonLeft, l.buttonTop);
}

void SidePanels::restLossPanel()
{
    m_ui.Panel1->move(lossPanelRest, m_ui.Panel1->y());
}

void SidePanels::setNewGameEnabled(bool enabled)
{
    m_ui.Button1->setEnabled(enabled);
    // Only the loss panel's "New GAME" on the window's face takes the
    // keyboard; at rest it is out of sight and out of the Tab order.
    const bool covering = enabled && keyboardPanel() == m_ui.Panel1;
    m_ui.Button1->setFocusPolicy(covering ? Qt::StrongFocus : Qt::NoFocus);
    if (covering)
        settleFocus();
}

void SidePanels::Button1Click()
{
    m_game.newgame();
    m_ui.Panel1->hide();
    settleFocus(true);
}

void SidePanels::Image4Click()
{
    // Centred on the outer size, not the client area, then raised by 20.
    const QSize outer = m_hooks.outerSize();
    PanelControl *panel = m_ui.Panel2;
    panel->move(panel->x(), outer.height() / 2 - panel->height() / 2 - 20);
    panel->move(outer.width() / 2 - panel->width() / 2, panel->y());
    m_ui.applyPanelFonts(panel);
    panel->show();
    m_ui.Button3->setEnabled(true);
    settleFocus();
}

void SidePanels::Button3Click()
{
    if (m_ui.Edit1->text() == QLatin1String("+")) {
        m_hooks.probe();
        return;
    }
    if (m_hooks.starting)
        m_hooks.starting(m_ui.Edit1->text());
    m_game.newgame();
    m_ui.Panel2->hide();
    m_ui.Button3->setEnabled(false);
    settleFocus(true);
}

void SidePanels::Label11Click()
{
    m_ui.Panel2->hide();
    m_ui.Button3->setEnabled(false);
    settleFocus();
}

void SidePanels::Image5Click()
{
    m_helpAligned = true;
    m_ui.Panel3->setGeometry(m_hooks.form->rect());
    m_ui.applyPanelFonts(m_ui.Panel3);
    m_ui.Panel3->show();
    engclk();
    settleFocus();
}

void SidePanels::Label12Click()
{
    m_ui.Panel3->hide();
    settleFocus();
}

void SidePanels::Label3Click()
{
    keepKeyboardInHelp();
    m_ui.Label3->setEnabled(false);
    m_ui.Label2->setEnabled(true);
    m_ui.Label13->setCaption(QStringLiteral("Як грати в гру Tessarin"));
    {
        const Accessibility::Quiet quiet;
        m_ui.Memo1->clear();
    }
    fillHelp(ukrainianHelp);
    // "ukr" is disabled now: the keyboard goes on in the help text.
    settleFocus();
}

void SidePanels::engclk()
{
    keepKeyboardInHelp();
    {
        const Accessibility::Quiet quiet;
        m_ui.Memo1->clear();
    }
    m_ui.Label13->setCaption(QStringLiteral("How to play the game Tessarin"));
    fillHelp(englishHelp);
    m_ui.Label2->setEnabled(false);
    m_ui.Label3->setEnabled(true);
    if (m_ui.Panel3->isVisibleTo(m_hooks.form))
        settleFocus();
}

void SidePanels::fillHelp(const std::array<const char *, 11> &lines)
{
    const Accessibility::Quiet quiet;
    for (const char *line : lines)
        m_ui.Memo1->appendPlainText(QString::fromUtf8(line));
    // Appending scrolls to the end; the reader starts at the first line.
    m_ui.Memo1->moveCursor(QTextCursor::Start);
    m_ui.Memo1->ensureCursorVisible();
}

void SidePanels::followFormSize()
{
    if (m_helpAligned)
        m_ui.Panel3->setGeometry(m_hooks.form->rect());
}

bool SidePanels::panelCoversBoard() const
{
    for (const PanelControl *panel : {m_ui.Panel1, m_ui.Panel2, m_ui.Panel3})
        if (panel->isVisibleTo(m_hooks.form) &&
            panel->geometry().intersects(m_ui.Image1->geometry()))
            return true;
    return false;
}

bool SidePanels::onVisiblePanel(const QWidget *widget) const
{
    bool onPanel = false;
    for (const PanelControl *panel : {m_ui.Panel1, m_ui.Panel2, m_ui.Panel3})
        onPanel = onPanel || (panel->isVisibleTo(m_hooks.form) && panel->isAncestorOf(widget));
    return onPanel;
}

void SidePanels::controlsMade()
{
    for (ClickLabel *label : {m_ui.Label11, m_ui.Label12, m_ui.Label2, m_ui.Label3})
        label->setFocusPolicy(Qt::TabFocus);
    m_ui.Button1->setFocusPolicy(Qt::NoFocus);
}

QWidget *SidePanels::keyboardPanel() const
{
    if (m_ui.Panel3->isVisibleTo(m_hooks.form))
        return m_ui.Panel3;
    if (m_ui.Panel2->isVisibleTo(m_hooks.form))
        return m_ui.Panel2;
    if (m_ui.Panel1->isVisibleTo(m_hooks.form) &&
        m_ui.Panel1->geometry().intersects(m_hooks.form->rect()))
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
        if (w && w->isVisibleTo(m_hooks.form) && w->isEnabled())
            reachable.append(w);
    return reachable;
}

void SidePanels::settleFocus(bool newGame)
{
    QWidget *panel = keyboardPanel();
    if (!panel) {
        if (m_hooks.toPlay)
            m_hooks.toPlay(newGame);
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
