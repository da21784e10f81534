// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/latecontrols.h"

#include "app/accessibility.h"
#include "app/clicklabel.h"
#include "app/formcontrols.h"
#include "app/panelcontrol.h"

#include <QEvent>
#include <QTimer>

#include <utility>

namespace tessarin {

void LateControls::controlsMade()
{
    for (PanelControl *panel : {m_ui.Panel1, m_ui.Panel2, m_ui.Panel3})
        panel->installEventFilter(this);
}

void LateControls::gameLoaded()
{
    QTimer::singleShot(delayMs, this, [this] { complete(); });
}

void LateControls::complete()
{
    if (m_ui.Edit1)
        return;
    // The panels' "close", "eng" and "ukr" take the keyboard by Tab from now
    // on, in the window's Tab order as the name box and the help text join
    // it. Not sooner: a label that takes the keyboard keeps a text document
    // of its own, laid out as it is polished, which the first frame has no
    // use for.
    for (ClickLabel *label : {m_ui.Label11, m_ui.Label12, m_ui.Label2, m_ui.Label3})
        label->setFocusPolicy(Qt::TabFocus);
    m_ui.makeLateControls();
    Accessibility::nameLateControls(m_ui);
    if (m_also)
        std::exchange(m_also, nullptr)();
}

bool LateControls::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show && (watched == m_ui.Panel2 || watched == m_ui.Panel3)) {
        complete();
        m_ui.applyPanelFonts(static_cast<QWidget *>(watched));
    }
    // The loss panel sits on the window at its design place until the first
    // activation moves it away; should it be painted there, it shows its real
    // fonts. Fonts given to its children now only post their repaints.
    else if (event->type() == QEvent::Paint && watched == m_ui.Panel1)
        m_ui.applyPanelFonts(m_ui.Panel1);
    return false;
}

} // namespace tessarin
