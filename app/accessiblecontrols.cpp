// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The accessible interfaces of the window's own pictures, labels, panels,
// buttons and check boxes.
#include "app/accessiblecontrols.h"

#include "app/accessibleproperties.h"
#include "app/formcontrols.h"
#include "app/spokenlines.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QCheckBox>
#include <QLabel>
#include <QStringList>

namespace tessarin {

namespace {

using namespace AccessibleProperties;

// Whether a control is on the window's face: shown, and not moved out of the
// client area (the loss panel rests at Left 1000 while no game is lost).
bool onWindowFace(const QWidget *w)
{
    if (!w->isVisible())
        return false;
    const QWidget *window = w->window();
    if (w == window)
        return true;
    return QRect(w->mapTo(window, QPoint(0, 0)), w->size()).intersects(window->rect());
}

// The states every control of the window shares: a control out of sight
// is neither visible nor showing.
QAccessible::State faceState(const QWidget *w, QAccessible::State state)
{
    if (!onWindowFace(w)) {
        state.invisible = true;
        state.offscreen = true;
    }
    return state;
}

// The keyboard can be put on a control only where a click could reach it.
void guardedSetFocus(QWidget *w)
{
    if (w->focusPolicy() != Qt::NoFocus && clickReaches(w))
        w->setFocus(Qt::OtherFocusReason);
}

// The accessible side of the window's own image and label controls. What a
// control is comes from its kind property, read at every call, so the order
// in which controls are made, named and first asked for does not matter.
class ControlAccessible : public QAccessibleWidget
{
public:
    explicit ControlAccessible(QWidget *w) : QAccessibleWidget(w, QAccessible::Client) {}

    QAccessible::Role role() const override
    {
        const QString kind = kindOf(object());
        if (kind == buttonKind)
            return QAccessible::Button;
        if (kind == graphicKind)
            return QAccessible::Graphic;
        if (kind == valueKind || qobject_cast<const QLabel *>(object()))
            return QAccessible::StaticText;
        return QAccessibleWidget::role();
    }

    QAccessible::State state() const override
    {
        return faceState(widget(), QAccessibleWidget::state());
    }

    // The board's spoken lines come after its widget children (it has none).
    int childCount() const override
    {
        return QAccessibleWidget::childCount() + int(spokenLines(object()).size());
    }
    QAccessibleInterface *child(int index) const override
    {
        const int widgets = QAccessibleWidget::childCount();
        if (index < widgets)
            return QAccessibleWidget::child(index);
        const QList<SpokenLine *> lines = spokenLines(object());
        return index - widgets < lines.size() ? lines[index - widgets] : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        const qsizetype at =
            spokenLines(object()).indexOf(const_cast<QAccessibleInterface *>(child));
        if (at >= 0)
            return QAccessibleWidget::childCount() + int(at);
        return QAccessibleWidget::indexOfChild(child);
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Description) {
            const QString said = object()->property(announcementProperty).toString();
            if (!said.isEmpty())
                return said;
        }
        if (t != QAccessible::Name || !widget()->accessibleName().isEmpty())
            return QAccessibleWidget::text(t);
        const QString quiet = object()->property(quietNameProperty).toString();
        if (!quiet.isEmpty())
            return quiet;
        const auto *label = qobject_cast<const QLabel *>(object());
        if (!label)
            return QAccessibleWidget::text(t);
        if (kindOf(label) == valueKind)
            return label->property(captionProperty).toString().arg(label->text());
        return label->text();
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (kindOf(object()) == buttonKind)
            names.prepend(pressAction());
        return names;
    }

    void doAction(const QString &actionName) override
    {
        if (actionName == setFocusAction()) {
            guardedSetFocus(widget());
            return;
        }
        if (actionName != pressAction() || kindOf(object()) != buttonKind)
            return;
        // As a click would: only where the mouse could reach it, and after
        // the caller's request has returned.
        if (clickReaches(widget()))
            QMetaObject::invokeMethod(widget(), "clicked", Qt::QueuedConnection);
    }
};

// The window: a frame named by its title.
class WindowAccessible : public QAccessibleWidget
{
public:
    explicit WindowAccessible(QWidget *w) : QAccessibleWidget(w, QAccessible::Window) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return widget()->windowTitle();
        return QAccessibleWidget::text(t);
    }
};

// The loss, name and help panels: panes inside the window, out of sight
// while hidden or at rest.
class PanelAccessible : public QAccessibleWidget
{
public:
    explicit PanelAccessible(QWidget *w) : QAccessibleWidget(w, QAccessible::Pane) {}

    QAccessible::State state() const override
    {
        return faceState(widget(), QAccessibleWidget::state());
    }
};

// The window's push buttons and check boxes. Their actions do what a click
// does, and only where a click could reach them: START under the help panel
// takes nothing, and Toggle on "Stay On Top" changes the stacking as the
// click's handler does.
class ButtonAccessible : public QAccessibleWidget
{
public:
    explicit ButtonAccessible(QWidget *w)
        : QAccessibleWidget(w, qobject_cast<QCheckBox *>(w) ? QAccessible::CheckBox
                                                            : QAccessible::Button)
    {
    }

    QAbstractButton *button() const { return static_cast<QAbstractButton *>(widget()); }
    bool isCheckBox() const { return role() == QAccessible::CheckBox; }

    QAccessible::State state() const override
    {
        QAccessible::State state = faceState(widget(), QAccessibleWidget::state());
        if (isCheckBox()) {
            state.checkable = true;
            state.checked = button()->isChecked();
        } else {
            state.pressed = button()->isDown();
        }
        return state;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            QString caption = button()->text();
            return caption.remove(QLatin1Char('&'));
        }
        return QAccessibleWidget::text(t);
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        names.prepend(isCheckBox() ? toggleAction() : pressAction());
        return names;
    }

    void doAction(const QString &actionName) override
    {
        if (actionName == setFocusAction()) {
            guardedSetFocus(widget());
            return;
        }
        if (actionName != (isCheckBox() ? toggleAction() : pressAction()))
            return;
        if (clickReaches(widget()))
            QMetaObject::invokeMethod(button(), "click", Qt::QueuedConnection);
    }

    QStringList keyBindingsForAction(const QString &) const override { return {}; }
};

} // namespace

namespace AccessibleControls {

QAccessibleInterface *control(QWidget *w)
{
    return new ControlAccessible(w);
}

QAccessibleInterface *window(QWidget *w)
{
    return new WindowAccessible(w);
}

QAccessibleInterface *panel(QWidget *w)
{
    return new PanelAccessible(w);
}

QAccessibleInterface *button(QWidget *w)
{
    return new ButtonAccessible(w);
}

} // namespace AccessibleControls

} // namespace tessarin
