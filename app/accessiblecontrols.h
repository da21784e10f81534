// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QAccessibleInterface;
class QWidget;

namespace tessarin {

// The accessible interfaces of the window's own controls, for the factory
// that gives them to Qt (Accessibility::install). A control out of the
// window's sight is neither visible nor showing, and every action does what
// a click does, only where a click could reach the control.
namespace AccessibleControls {

// An ImageControl or a ClickLabel: a button, a picture, a value or a label,
// as the control's kind property says; the board with its spoken lines.
QAccessibleInterface *control(QWidget *w);
// The game's window: a frame named by its title.
QAccessibleInterface *window(QWidget *w);
// The loss, name and help panels.
QAccessibleInterface *panel(QWidget *w);
// A push button or a check box of the game's window.
QAccessibleInterface *button(QWidget *w);

} // namespace AccessibleControls

} // namespace tessarin
