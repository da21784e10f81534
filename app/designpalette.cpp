// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/designpalette.h"

namespace tessarin {

// Builds a fixed light palette in two passes and offers a helper that recolours only window text.
// The first pass gives each listed role one colour in all three groups, disabled included; the
// second then overwrites the disabled entries that must differ. Swapping the passes would lose the
// grey of disabled text.
QPalette designPalette()
{
    const QColor face(240, 240, 240);     // button face
    const QColor grayText(109, 109, 109); // disabled text
    QPalette p;
    const auto set = [&p](QPalette::ColorRole role, const QColor &colour) {
        for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            p.setColor(group, role, colour);
    };
    set(QPalette::Window, face);
    set(QPalette::Button, face);
    set(QPalette::WindowText, Qt::black);
    set(QPalette::ButtonText, Qt::black);
    set(QPalette::Text, Qt::black);
    set(QPalette::Base, Qt::white);
    set(QPalette::AlternateBase, face);
    set(QPalette::Light, Qt::white);
    set(QPalette::Midlight, QColor(227, 227, 227));
    set(QPalette::Mid, QColor(160, 160, 160));
    set(QPalette::Dark, QColor(160, 160, 160));
    set(QPalette::Shadow, QColor(105, 105, 105));
    set(QPalette::BrightText, Qt::white);
    set(QPalette::Highlight, QColor(0, 120, 215));
    set(QPalette::HighlightedText, Qt::white);
    set(QPalette::ToolTipBase, QColor(255, 255, 225));
    set(QPalette::ToolTipText, Qt::black);
    set(QPalette::Link, QColor(0, 102, 204));
    set(QPalette::LinkVisited, QColor(0, 102, 204));
    set(QPalette::PlaceholderText, grayText);
    for (auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        p.setColor(QPalette::Disabled, role, grayText);
    // A disabled edit box takes the face colour, so it no longer looks like a white field open to
    // typing.
    p.setColor(QPalette::Disabled, QPalette::Base, face);
    return p;
}

QPalette withTextColour(QPalette palette, const QColor &colour)
{
    // With red given, a label turns red while enabled and still shows 109, 109, 109 once disabled,
    // if `palette` came from designPalette().
    for (auto group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, QPalette::WindowText, colour);
    return palette;
}

} // namespace tessarin
