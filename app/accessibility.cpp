// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/accessibility.h"

#include "app/clicklabel.h"
#include "app/formcontrols.h"
#include "app/imagecontrol.h"
#include "app/panelcontrol.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QVariant>

namespace tessarin {

namespace {

// Dynamic properties that tell ControlAccessible what a control is.
const char *const kindProperty = "tessarinAccessibleKind";
const char *const captionProperty = "tessarinAccessibleCaption"; // value labels
// A name that follows the game without raising a name change (the board,
// which holds the keyboard in play and speaks through its lines instead).
const char *const quietNameProperty = "tessarinAccessibleQuietName";
// What the control said last (announce()), and which of its two lines says
// the next words.
const char *const announcementProperty = "tessarinAccessibleAnnouncement";
const char *const nextLineProperty = "tessarinAccessibleNextLine";

// The names and descriptions, in the player's language.
struct Words
{
    Q_DECLARE_TR_FUNCTIONS(tessarin::Accessibility)
};

const QString buttonKind = QStringLiteral("button");
const QString graphicKind = QStringLiteral("graphic");
const QString valueKind = QStringLiteral("value");

QString kindOf(const QObject *object)
{
    return object->property(kindProperty).toString();
}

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

// What the board says (announce), as one of two lines of text inside it.
// The keyboard stays on the board; the line that was said last is what a
// screen reader finds focused within it. Screen readers speak an object
// that takes the focus whatever the toolkit, where a changed name or
// description of the focused object is not spoken everywhere (Qt sends the
// object, not the text, with those changes). Two lines take turns, so that
// the same words said twice are a new focus and are said again.
class SpokenLine : public QAccessibleInterface
{
public:
    SpokenLine(QWidget *board, int index) : m_board(board), m_index(index) {}

    void say(const QString &text) { m_text = text; }
    void setCurrent(bool current) { m_current = current; }

    bool isValid() const override { return !m_board.isNull(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override
    {
        return m_board ? m_board->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface *parent() const override
    {
        return m_board ? QAccessible::queryAccessibleInterface(m_board.data()) : nullptr;
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? m_text : QString();
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override
    {
        if (!m_board)
            return {};
        // The second line one pixel narrower: a screen reader takes two
        // objects of the same role, name and place for one, and would not
        // say the same words twice.
        return QRect(m_board->mapToGlobal(QPoint(0, 0)), m_board->size())
            .adjusted(0, 0, -m_index, 0);
    }
    // A plain part of the board: the words are said without a role name.
    QAccessible::Role role() const override { return QAccessible::Client; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.readOnly = true;
        state.focusable = true;
        state.focused = m_current && m_board && m_board->hasFocus();
        if (!m_board || !m_board->isVisible())
            state.invisible = true;
        return state;
    }

private:
    QPointer<QWidget> m_board;
    int m_index;
    QString m_text;
    bool m_current = false;
};

// The two spoken lines of a control, made at its first announce(); their
// ids are kept on the control and freed with it.
const char *const linesProperty = "tessarinAccessibleLines";

QList<SpokenLine *> spokenLines(const QObject *control)
{
    QList<SpokenLine *> lines;
    for (const QVariant &id : control->property(linesProperty).toList())
        if (QAccessibleInterface *line = QAccessible::accessibleInterface(id.toUInt()))
            lines.append(static_cast<SpokenLine *>(line));
    return lines;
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

QAccessibleInterface *controlFactory(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto *w = static_cast<QWidget *>(object);
    if (className == QLatin1String("tessarin::ImageControl") ||
        className == QLatin1String("tessarin::ClickLabel"))
        return new ControlAccessible(w);
    if (className == QLatin1String("tessarin::TForm1"))
        return new WindowAccessible(w);
    if (className == QLatin1String("tessarin::PanelControl"))
        return new PanelAccessible(w);
    // The buttons and check boxes of the game's window (not those of its
    // boxes and dialogs, which are windows of their own).
    if ((className == QLatin1String("QPushButton") || className == QLatin1String("QCheckBox")) &&
        w->window()->inherits("tessarin::TForm1"))
        return new ButtonAccessible(w);
    return nullptr;
}

void describe(QWidget *w, const QString &kind, const QString &name, const QString &description)
{
    if (!kind.isEmpty())
        w->setProperty(kindProperty, kind);
    if (!name.isEmpty())
        w->setAccessibleName(name);
    if (!description.isEmpty())
        w->setAccessibleDescription(description);
}

// `caption` holds %1 where the value goes.
void valueLabel(QWidget *label, const QString &caption)
{
    label->setProperty(kindProperty, valueKind);
    label->setProperty(captionProperty, caption);
}

// "a", "a and b", "a, b and c".
QString joined(const QStringList &items)
{
    if (items.size() < 2)
        return items.join(QString());
    //: Between the items of a list but the last two: "1, 2 and 10".
    const QString separator = Words::tr(", ");
    //: The last two items of a list: "1, 2 and 10", "left and middle".
    return Words::tr("%1 and %2")
        .arg(QStringList(items.mid(0, items.size() - 1)).join(separator), items.back());
}

void setNameIfChanged(QWidget *w, const QString &name)
{
    // Setting the name raises a name change for screen readers.
    if (w->accessibleName() != name)
        w->setAccessibleName(name);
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
}

void nameControls(const FormControls &ui)
{
    describe(ui.Image1, graphicKind, {}, {});
    describe(ui.Image2, graphicKind, {},
             Words::tr("Drag it onto free cells of the board, or move it with the arrow "
                       "keys and drop it with Enter; Escape puts it back"));
    describe(ui.Image6, graphicKind, {},
             Words::tr("Comes to the tray when the figure to place is placed or "
                       "refreshed"));
    describe(ui.Image3, buttonKind, Words::tr("Refresh: next figure for 5 points"),
             Words::tr("Replaces the figure to place by the next figure and takes 5 "
                       "points; a score below zero loses the game (key R)"));
    describe(ui.Image4, buttonKind, Words::tr("New game"),
             Words::tr("Asks for the player's name; START begins a new game (Ctrl+N)"));
    describe(ui.Image5, buttonKind, Words::tr("Help"),
             Words::tr("How to play, in English or Ukrainian (F1)"));

    valueLabel(ui.Label5, Words::tr("Score: %1"));
    valueLabel(ui.Label7, Words::tr("Record: %1"));
    valueLabel(ui.Label9, Words::tr("Level: %1 of 12"));

    describe(ui.CheckBox1, {}, {}, Words::tr("Keeps the window above other windows"));
    describe(ui.CheckBox2, {}, {}, Words::tr("Plays the game's sounds"));
    describe(ui.CheckBox3, {}, {},
             Words::tr("Shows where the figure would land while it is moved"));

    // The loss panel is named by what it shows.
    describe(ui.Panel1, {}, ui.Label1->text(), {});
    describe(ui.Button1, {}, {}, Words::tr("Starts a new game; the record stays"));

    describe(ui.Panel2, {}, Words::tr("New game"), {});
    describe(ui.Label10, {}, Words::tr("Your name"), {});
    if (ui.Edit1)
        nameLateControls(ui);
    describe(ui.Button3, {}, {}, Words::tr("Starts a new game under this name"));
    describe(ui.Label11, buttonKind, Words::tr("Close"),
             Words::tr("Closes the name panel; the game goes on"));

    describe(ui.Panel3, {}, Words::tr("Help"), {});
    describe(ui.Label12, buttonKind, Words::tr("Close"), Words::tr("Closes the help"));
    describe(ui.Label2, buttonKind, Words::tr("English"), Words::tr("Shows the help in English"));
    describe(ui.Label3, buttonKind, Words::tr("Ukrainian"),
             Words::tr("Shows the help in Ukrainian"));
}

void nameLateControls(const FormControls &ui)
{
    describe(ui.Edit1, {}, Words::tr("Your name"), Words::tr("The player's name for the new game"));
    describe(ui.Memo1, {}, Words::tr("How to play"), {});
}

QString figureWords(const Figure &figure)
{
    static const char *const rows[] = {"", QT_TRANSLATE_NOOP("tessarin::Accessibility", "top row"),
                                       QT_TRANSLATE_NOOP("tessarin::Accessibility", "middle row"),
                                       QT_TRANSLATE_NOOP("tessarin::Accessibility", "bottom row")};
    //: The cells of a figure's row: "top row left and middle".
    static const char *const columns[] = {"", QT_TRANSLATE_NOOP("tessarin::Accessibility", "left"),
                                          QT_TRANSLATE_NOOP("tessarin::Accessibility", "middle"),
                                          QT_TRANSLATE_NOOP("tessarin::Accessibility", "right")};
    QStringList parts;
    int cells = 0;
    for (int a = 1; a <= 3; ++a) {
        QStringList filled;
        for (int b = 1; b <= 3; ++b)
            if (figure[a][b] == 1)
                filled << Words::tr(columns[b]);
        cells += static_cast<int>(filled.size());
        if (!filled.isEmpty())
            //: A row of a figure and its cells: "top row left and middle".
            parts << Words::tr("%1 %2").arg(Words::tr(rows[a]), joined(filled));
    }
    if (cells == 0)
        //: A figure without cells.
        return Words::tr("none");
    // English says "1 cell" whether or not a translation is loaded.
    const QString list = parts.join(QStringLiteral("; "));
    return cells == 1 ? Words::tr("1 cell: %1").arg(list)
                      : Words::tr("%n cells: %1", nullptr, cells).arg(list);
}

QString boardName(const Board &board)
{
    int filled = 0;
    for (int a = 1; a <= 10; ++a)
        for (int b = 1; b <= 10; ++b)
            filled += board[a][b] == 1 ? 1 : 0;
    return filled == 1 ? Words::tr("Board, 10 by 10, 1 cell filled")
                       : Words::tr("Board, 10 by 10, %n cells filled", nullptr, filled);
}

void boardChanged(const FormControls &ui, const Board &board)
{
    // The board holds the keyboard in play: what changed is said through
    // its description (announce), so its name follows without a word.
    ui.Image1->setProperty(quietNameProperty, boardName(board));
}

void figureChanged(const FormControls &ui, const Figure &figure)
{
    setNameIfChanged(ui.Image2, Words::tr("Figure to place: %1").arg(figureWords(figure)));
}

void nextFigureChanged(const FormControls &ui, const Figure &figure)
{
    setNameIfChanged(ui.Image6, Words::tr("Next figure: %1").arg(figureWords(figure)));
}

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

Quiet::Quiet() : m_previous(QAccessible::installUpdateHandler([](QAccessibleEvent *) {})) {}

Quiet::~Quiet()
{
    QAccessible::installUpdateHandler(m_previous);
}

} // namespace Accessibility

} // namespace tessarin
