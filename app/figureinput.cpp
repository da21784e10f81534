// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/figureinput.h"

#include "app/formcontrols.h"
#include "app/imagecontrol.h"
#include "app/landingoverlay.h"

#include <QCheckBox>

namespace tessarin {

Point FigureInput::at() const
{
    // Top comes first in a Point, so y() leads: an image at x 448, y 8 gives {8, 448}.
    return {m_ui.Image2->y(), m_ui.Image2->x()};
}

void FigureInput::moveTo(Point to)
{
    ImageControl *image = m_ui.Image2;
    if (to.top != image->y())
        image->move(image->x(), to.top);
    // y() already is the new Top here, so a diagonal move takes two steps.
    if (to.left != image->x())
        image->move(to.left, image->y());
}

void FigureInput::backToTray()
{
    m_hintAt.reset();
    m_keyDrag = false;
    const Point tray = m_game.trayPosition();
    m_ui.Image2->move(m_ui.Image2->x(), tray.top);
    m_ui.Image2->move(tray.left, m_ui.Image2->y());
}

std::optional<Point> FigureInput::hintShown() const
{
    // A stale hint is not cleared here, only ignored: one pixel off its place gives nullopt.
    if (m_hintAt && m_keyDrag && *m_hintAt == at())
        return m_hintAt;
    return std::nullopt;
}

void FigureInput::updateLanding()
{
    // Without a mouse or keyboard drag both sides are false, since hintShown() also needs
    // m_keyDrag.
    if ((m_ui.CheckBox3->isChecked() && (m_game.s.tik || m_keyDrag)) || hintShown()) {
        const Point p = at();
        m_ui.landing->setPreview(m_game.previewDrop(p.top, p.left), m_game.geometry());
        m_ui.landing->show();
    } else {
        m_ui.landing->hide();
    }
}

} // namespace tessarin
