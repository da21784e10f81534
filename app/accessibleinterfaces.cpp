// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The factory that gives Qt the accessible interfaces of the window's own
// controls, and the switch that keeps the window's changes quiet.
#include "app/accessibility.h"

#include "app/accessiblecontrols.h"
#include "app/accessibletext.h"

#include <QAccessible>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace tessarin {

namespace {

QAccessibleInterface *controlFactory(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto *w = static_cast<QWidget *>(object);
    if (className == QLatin1String("tessarin::ImageControl") ||
        className == QLatin1String("tessarin::ClickLabel"))
        return AccessibleControls::control(w);
    if (className == QLatin1String("tessarin::TForm1"))
        return AccessibleControls::window(w);
    if (className == QLatin1String("tessarin::PanelControl"))
        return AccessibleControls::panel(w);
    // The name box and the help text, whose text Qt's own interfaces do not
    // answer safely at every offset.
    if (className == QLatin1String("QLineEdit") && w->window()->inherits("tessarin::TForm1"))
        return AccessibleText::lineEditInterface(static_cast<QLineEdit *>(w));
    if (className == QLatin1String("QPlainTextEdit") && w->window()->inherits("tessarin::TForm1"))
        return AccessibleText::textBoxInterface(static_cast<QPlainTextEdit *>(w));
    // The buttons and check boxes of the game's window (not those of its
    // boxes and dialogs, which are windows of their own).
    if ((className == QLatin1String("QPushButton") || className == QLatin1String("QCheckBox")) &&
        w->window()->inherits("tessarin::TForm1"))
        return AccessibleControls::button(w);
    return nullptr;
}

// A text box deselects its text as the keyboard leaves it: a reader that
// hears of it says "text unselected" while a panel closes, about a box that
// is going away. Selection changes of a box without the keyboard are not
// passed on.
bool unheard(QAccessibleEvent *event)
{
    if (event->type() != QAccessible::TextSelectionChanged)
        return false;
    const auto *box = qobject_cast<const QLineEdit *>(event->object());
    return box && !box->hasFocus();
}

void passOn(QAccessibleEvent *event)
{
    if (unheard(event))
        return;
    // Qt's own path to the screen reader, taken while no handler is set.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(passOn);
}

} // namespace

namespace Accessibility {

void install()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(controlFactory);
    QAccessible::installUpdateHandler(passOn);
}

Quiet::Quiet() : m_previous(QAccessible::installUpdateHandler([](QAccessibleEvent *) {})) {}

Quiet::~Quiet()
{
    QAccessible::installUpdateHandler(m_previous);
}

} // namespace Accessibility

} // namespace tessarin
