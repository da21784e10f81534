// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/spokenlines.h"

#include "app/accessibility.h"
#include "app/accessibleproperties.h"

#include <QApplication>
#include <QVariant>

namespace tessarin {

using namespace AccessibleProperties;

QList<SpokenLine *> spokenLines(const QObject *control)
{
    QList<SpokenLine *> lines;
    for (const QVariant &id : control->property(linesProperty).toList())
        if (QAccessibleInterface *line = QAccessible::accessibleInterface(id.toUInt()))
            lines.append(static_cast<SpokenLine *>(line));
    return lines;
}

namespace {

// Once the keyboard leaves the control (a panel opens, the window is left),
// what it said is said: when the keyboard comes back, the control is heard
// by its name alone, and neither its description nor a spoken line says the
// old words again.
class SaidWhileFocused : public QObject
{
public:
    explicit SaidWhileFocused(QWidget *control) : QObject(control) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusOut) {
            watched->setProperty(announcementProperty, QVariant());
            for (SpokenLine *line : spokenLines(watched))
                line->setCurrent(false);
        }
        return false;
    }
};

} // namespace

namespace Accessibility {

void announce(QWidget *control, const QString &text)
{
    // The description holds the words for any reader of the tree; no change
    // is raised for it (the focus below is what is spoken).
    control->setProperty(announcementProperty, text);
    QList<SpokenLine *> lines = spokenLines(control);
    if (lines.isEmpty()) {
        QVariantList ids;
        for (int i = 0; i < 2; ++i)
            ids << QAccessible::registerAccessibleInterface(new SpokenLine(control, i));
        control->setProperty(linesProperty, ids);
        QObject::connect(control, &QObject::destroyed, [ids] {
            for (const QVariant &id : ids)
                QAccessible::deleteAccessibleInterface(id.toUInt());
        });
        lines = spokenLines(control);
        control->installEventFilter(new SaidWhileFocused(control));
    }
    // The line not said last says it now.
    const int next = control->property(nextLineProperty).toInt();
    control->setProperty(nextLineProperty, 1 - next);
    lines[1 - next]->setCurrent(false);
    lines[next]->setCurrent(true);
    lines[next]->say(text);
    // Said while the keyboard is in the control's window: on the control,
    // or on a check box beside it, which keeps its Space while the arrows
    // and Enter play.
    const QWidget *focused = QApplication::focusWidget();
    if (focused && focused->window() == control->window()) {
        QAccessibleEvent focus(lines[next], QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
}

QString announcement(const QWidget *control)
{
    return control->property(announcementProperty).toString();
}

} // namespace Accessibility

} // namespace tessarin
