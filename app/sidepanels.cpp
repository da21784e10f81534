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

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>

namespace tessarin {

void SidePanels::showLossPanel()
{
    // Label1's size comes from its font.
    m_ui.applyPanelFonts(m_ui.Panel1);
    // The outer size, frame included, as the loss layout is made for it.
    const QSize outer = m_outer;
    const LossLayout l =
        lossLayout(outer.width(), outer.height(), m_ui.Label1->width(), m_ui.Label1->height(),
                   m_ui.Button1->width(), m_ui.Button1->height());
    m_ui.Panel1->setGeometry(l.panelLeft, l.panelTop, l.panelWidth, l.panelHeight);
    m_ui.Panel1->show();
    m_ui.Label1->move(l.labelLeft, l.labelTop);
    m_ui.Button1->move(l.buttonLeft, l.buttonTop);
}

int SidePanels::lossPanelLeftAtRest() const
{
    // A window manager may widen the window past the resting place (a tiling
    // layout, full screen): the panel then rests just beyond the right edge,
    // still out of view.
    return std::max(lossPanelRest, m_form->width());
}

void SidePanels::restLossPanel()
{
    m_ui.Panel1->move(lossPanelLeftAtRest(), m_ui.Panel1->y());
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
    m_newGame();
    m_ui.Panel1->hide();
    settleFocus(true);
}

void SidePanels::Image4Click()
{
    // Centred on the outer size, not the client area, then raised by 20.
    const QSize outer = m_outer;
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
        emit probeRequested();
        return;
    }
    emit starting(m_ui.Edit1->text());
    m_newGame();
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
    m_ui.Panel3->setGeometry(m_form->rect());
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
    if (m_ui.Panel3->isVisibleTo(m_form))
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
        m_ui.Panel3->setGeometry(m_form->rect());
    // A resting loss panel stays beyond the right edge, wherever that goes,
    // and comes back to Left 1000 when the window does.
    if (m_ui.Panel1->x() >= lossPanelRest && m_ui.Panel1->x() != lossPanelLeftAtRest())
        restLossPanel();
}

bool SidePanels::panelCoversBoard() const
{
    for (const PanelControl *panel : {m_ui.Panel1, m_ui.Panel2, m_ui.Panel3})
        if (panel->isVisibleTo(m_form) && panel->geometry().intersects(m_ui.Image1->geometry()))
            return true;
    return false;
}

bool SidePanels::onVisiblePanel(const QWidget *widget) const
{
    bool onPanel = false;
    for (const PanelControl *panel : {m_ui.Panel1, m_ui.Panel2, m_ui.Panel3})
        onPanel = onPanel || (panel->isVisibleTo(m_form) && panel->isAncestorOf(widget));
    return onPanel;
}

SidePanels::~SidePanels() = default;

} // namespace tessarin
