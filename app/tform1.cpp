// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/tform1.h"

#include "app/accessibility.h"
#include "app/builtinpictures.h"
#include "app/clicklabel.h"
#include "app/framewatch.h"
#include "app/gamefonts.h"
#include "app/imagecontrol.h"
#include "app/landingoverlay.h"
#include "app/lateparts.h"
#include "app/panelcontrol.h"
#include "app/quitquestion.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QWindow>

#include <algorithm>

namespace tessarin {

QString TForm1::applicationTitle()
{
    return QStringLiteral("Tessarin v1.2");
}

QString TForm1::errorBoxText(const QString &message)
{
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}

TForm1::TForm1(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      m_game(*this, m_random), m_input(m_ui, m_game,
                                       {[this](const std::exception &e) { report(e); },
                                        [this] { return m_activated && !panelCoversBoard(); },
                                        [this] { guarded([&] { m_game.Image3Click(); }); }}),
      m_panels(m_ui, m_game,
               {this, [this] { return m_outer; }, [this] { settoinet(); },
                [this](const QString &name) { m_records.startingAs(name); },
                [this](bool newGame) { m_input.backToPlay(newGame); }})
{
    m_reportError = [this](const QString &text) {
        QMessageBox::critical(this, applicationTitle(), text);
    };
    m_report = [this](const std::exception &e) { report(e); };
    m_closeGuard.setAsk([this](const QString &reason, const QString &path) {
        return askQuitWithoutSaving(this, reason, path);
    });
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Tessarin v 1.2"));
    setWindowIcon(gameIcon());
    setFont(GameFonts::font(QStringLiteral("Tahoma"), 11));
    Accessibility::install();
    m_ui = createFormControls(this);
    Accessibility::nameControls(m_ui);
    m_input.controlsMade();
    m_panels.controlsMade();
    wireEvents();
    FormCreate();
    Accessibility::boardChanged(m_ui, m_game.s.poligon);
    Accessibility::figureChanged(m_ui, m_game.s.fig);
    Accessibility::nextFigureChanged(m_ui, m_game.s.fig2);
    centreOnScreen();
    // A frame reported (or changed) after the last move or resize still
    // counts: the outer size is fitted to it again.
    new FrameWatch(this, [this] { fitOuterSize(); });
    m_game.setObserver(&m_records);
    m_records.attach(this, {m_ui.Label6, m_ui.Label7});
    // The game's keys are taken before any control sees them, so that a
    // focused check box does not eat the arrows (Space still ticks it).
    qApp->installEventFilter(this);
}

TForm1::~TForm1()
{
    qApp->removeEventFilter(this);
}

CueOutput *TForm1::sound()
{
    // A cue raised while the files are still loading plays once they are.
    if (!m_soundStarted) {
        m_soundStarted = true;
        m_sound = LateParts::makeCueOutput();
    }
    return m_sound.get();
}

void TForm1::completeControls()
{
    if (m_ui.makeLateControls())
        Accessibility::nameLateControls(m_ui);
}

void TForm1::setErrorReporter(ErrorReporter reporter)
{
    m_reportError = std::move(reporter);
}

void TForm1::report(const std::exception &error)
{
    if (m_reportError)
        m_reportError(errorBoxText(QString::fromUtf8(error.what())));
}

void TForm1::wireEvents()
{
    connect(m_ui.Image2, &ImageControl::pressed, this, &TForm1::Image2MouseDown);
    connect(m_ui.Image2, &ImageControl::moved, this, &TForm1::Image2MouseMove);
    connect(m_ui.Image2, &ImageControl::released, this, &TForm1::Image2MouseUp);
    connect(m_ui.Image3, &ImageControl::clicked, this, &TForm1::Image3Click);
    connect(m_ui.Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(m_ui.CheckBox1, &QCheckBox::clicked, this, &TForm1::CheckBox1Click);
    connect(m_ui.CheckBox3, &QCheckBox::toggled, this,
            [this] { guarded([&] { m_input.updateLanding(); }); });
    connect(m_ui.Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    connect(m_ui.Label11, &ClickLabel::clicked, this, &TForm1::Label11Click);
    connect(m_ui.Image4, &ImageControl::clicked, this, &TForm1::Image4Click);
    connect(m_ui.Label12, &ClickLabel::clicked, this, &TForm1::Label12Click);
    connect(m_ui.Image5, &ImageControl::clicked, this, &TForm1::Image5Click);
    connect(m_ui.Label2, &ClickLabel::clicked, this, &TForm1::Label2Click);
    connect(m_ui.Label3, &ClickLabel::clicked, this, &TForm1::Label3Click);

    // The desktop's game keys. F1 and Ctrl+N do what a click on the
    // information picture and the NEW badge does, and only while such a click
    // could reach the picture (not under the loss or the help panel); the
    // panel takes the keyboard as it opens (SidePanels). Ctrl+Q closes
    // the window as its close button does: the game is saved first.
    auto shortcut = [this](const QKeySequence &keys, auto slot) {
        auto *s = new QShortcut(keys, this);
        s->setContext(Qt::WindowShortcut);
        connect(s, &QShortcut::activated, this, slot);
    };
    shortcut(QKeySequence(Qt::Key_F1), [this] {
        if (!clickReaches(m_ui.Image5))
            return;
        Image5Click();
    });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_N), [this] {
        if (!clickReaches(m_ui.Image4))
            return;
        Image4Click();
    });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), [this] { close(); });
}

void TForm1::FormCreate()
{
    const FormControls &ui = m_ui;
    GameState &s = m_game.s;
    s.step = 50;
    s.tik = false;
    const int step = s.step;

    ui.Image1->setGeometry(ui.Image1->x(), 0, 13 * step + 53, 10 * step + 13);

    // Qt paints every window double-buffered.
    ui.Image2->move(ui.Image1->x() + ui.Image1->width() - 3 * step - 3, ui.Image2->y());
    ui.Image2->move(ui.Image2->x(), ui.Image1->y());
    ui.Image2->resize(3 * step, 3 * step);

    ui.Image3->move(ui.Image3->x(), 3);
    ui.Image3->move(ui.Image2->x() - 40, ui.Image3->y());

    ui.Label6->move(ui.Image3->x(), ui.Label6->y());
    ui.Label7->move(ui.Label6->x() + ui.Label6->width() + 5, ui.Label7->y());
    ui.Label4->move(ui.Image3->x(), ui.Label4->y());
    ui.Label5->move(ui.Label6->x() + ui.Label6->width() + 5, ui.Label5->y());
    ui.Label8->move(ui.Image3->x(), ui.Label8->y());
    ui.Label9->move(ui.Label6->x() + ui.Label6->width() + 5, ui.Label9->y());
    ui.Label14->move(ui.Label9->x() + ui.Label9->width() + 9, ui.Label14->y());
    for (QWidget *w : {static_cast<QWidget *>(ui.Image4), static_cast<QWidget *>(ui.Image6),
                       static_cast<QWidget *>(ui.Image5), static_cast<QWidget *>(ui.CheckBox1),
                       static_cast<QWidget *>(ui.CheckBox2), static_cast<QWidget *>(ui.CheckBox3)})
        w->move(ui.Image3->x(), w->y());

    // The size constraints: the outer size, frame included, is the board
    // image's size plus the frame the design allows for (727 x 540).
    m_outer = QSize(ui.Image1->width() + 24, ui.Image1->height() + 27);
    fitOuterSize();

    QCoreApplication::setApplicationName(applicationTitle());

    ui.Panel2->hide();
    ui.Panel3->hide();
    ui.Button3->setEnabled(false);

    for (int a = 1; a <= 3; ++a)
        for (int b = 1; b <= 3; ++b)
            s.fig2[a][b] = 0;

    m_game.image1 = {ui.Image1->y(), ui.Image1->x(), ui.Image1->width(), ui.Image1->height()};
    ui.landing->setGeometry(ui.Image1->geometry());
}

void TForm1::centreOnScreen()
{
    const QScreen *s = screen();
    if (!s)
        return;
    const QRect desk = s->availableGeometry();
    // A top-level widget's position is that of its frame. On a screen smaller
    // than the window the frame's top-left corner stays on it, so that the
    // title bar can still be taken to move the window.
    move(desk.x() + std::max(0, (desk.width() - m_outer.width()) / 2),
         desk.y() + std::max(0, (desk.height() - m_outer.height()) / 2));
}

void TForm1::fitOuterSize()
{
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    const QSize client(m_outer.width() - frame.left() - frame.right(),
                       m_outer.height() - frame.top() - frame.bottom());
    if (minimumSize() != client || maximumSize() != client)
        setFixedSize(client);
}

bool TForm1::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::WindowStateChange:
        fitOuterSize();
        break;
    case QEvent::WindowActivate:
        firstActivation();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void TForm1::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    fitOuterSize();
    // Activation needs focus, which no window manager may give: the first
    // show also queues the first activation.
    if (!m_activationQueued) {
        m_activationQueued = true;
        QMetaObject::invokeMethod(this, &TForm1::firstActivation, Qt::QueuedConnection);
    }
}

void TForm1::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitOuterSize();
    m_panels.followFormSize();
}

void TForm1::closeEvent(QCloseEvent *event)
{
    if (FormClose())
        event->accept();
    else
        event->ignore();
}

void TForm1::firstActivation()
{
    if (m_activated)
        return;
    m_activated = true;
    FormActivate();
    m_input.gameLoaded();
    // The saved game is now on its way to the first frame; the name box and
    // the help text follow a moment after it, unless a panel needs them first.
    QTimer::singleShot(nameBoxDelayMs, this, [this] { completeControls(); });
}

void TForm1::FormActivate()
{
    guarded([&] { m_fini.load(m_game); });
    m_records.savedGameLoaded(m_game.s);
}

bool TForm1::FormClose()
{
    // The best games follow the saved game: written when it was, and not when
    // the player leaves without saving (its figures must match the saved game).
    const bool closing = m_closeGuard.close(m_fini, m_game.s,
                                            [this](const std::exception &error) { report(error); });
    if (closing && m_closeGuard.failures() == 0)
        m_records.store(m_game.s);
    return closing;
}

bool TForm1::saveForExit(QString *why)
{
    const bool saved = CloseGuard::saveNow(m_fini, m_game.s, why);
    if (saved)
        m_records.store(m_game.s);
    return saved;
}

void TForm1::Image2MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int x, int y)
{
    m_input.press(x, y);
}

void TForm1::Image2MouseMove(Qt::KeyboardModifiers, int x, int y)
{
    m_input.move(x, y);
}

void TForm1::Image2MouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int, int)
{
    m_input.release();
}

bool TForm1::gameKey(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat)
{
    return m_input.key(key, modifiers, autoRepeat);
}

bool TForm1::keyboardDrag() const
{
    return m_input.keyboardDrag();
}

bool TForm1::panelCoversBoard() const
{
    return m_panels.panelCoversBoard();
}

void TForm1::hint()
{
    m_input.hint();
}

QMenu *TForm1::createContextMenu()
{
    auto *menu = new QMenu(this);
    QAction *action = menu->addAction(tr("Hint"), this, &TForm1::hint);
    action->setObjectName(QStringLiteral("hintAction"));
    action->setShortcut(QKeySequence(Qt::Key_H));
    action->setShortcutVisibleInContextMenu(true);
    action->setEnabled(m_input.hintAllowed());
    QAction *best = menu->addAction(tr("Best games"), &m_records, &ResultBook::showDialog);
    best->setObjectName(QStringLiteral("bestGamesAction"));
    best->setShortcut(ResultBook::shortcut());
    best->setShortcutVisibleInContextMenu(true);
    return menu;
}

void TForm1::contextMenuEvent(QContextMenuEvent *event)
{
    // The figure image's presses belong to the drag.
    if (m_ui.Image2->geometry().contains(event->pos())) {
        event->ignore();
        return;
    }
    QMenu *menu = createContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show && (watched == m_ui.Panel2 || watched == m_ui.Panel3)) {
        completeControls();
        m_ui.applyPanelFonts(static_cast<QWidget *>(watched));
    }
    // The loss panel sits on the window at its design place until the first
    // activation moves it away; should it be painted there, it shows its real
    // fonts. Fonts given to its children now only post their repaints.
    else if (event->type() == QEvent::Paint && watched == m_ui.Panel1)
        m_ui.applyPanelFonts(m_ui.Panel1);
    // The sound engine (Qt Multimedia, its threads, the audio server) starts
    // at the player's first press or key in the loaded game, well after the
    // first complete frame and before the first placement's cue; a window
    // left alone never loads it. A cue raised sooner starts it too.
    else if ((event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress) &&
             m_activated && !m_soundQueued && watched->isWidgetType() &&
             static_cast<QWidget *>(watched)->window() == this) {
        m_soundQueued = true;
        QMetaObject::invokeMethod(
            this, [this] { sound(); }, Qt::QueuedConnection);
    }
    // While a panel is open the keyboard stays on it, however it was moved.
    if (event->type() == QEvent::FocusIn && watched->isWidgetType() &&
        static_cast<QWidget *>(watched)->window() == this)
        m_panels.focusArrived(static_cast<QWidget *>(watched));
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return QWidget::eventFilter(watched, event);
    auto *target = static_cast<QWidget *>(watched);
    if (target->window() != this)
        return QWidget::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    const bool plain =
        !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (!panelCoversBoard()) {
        // Space ticks a focused check box, as it does on every desktop; the
        // arrows and Enter still play.
        if (key->key() == Qt::Key_Space && plain && qobject_cast<QCheckBox *>(target))
            return QWidget::eventFilter(watched, event);
        return gameKey(key->key(), key->modifiers(), key->isAutoRepeat());
    }

    // Under a panel the panel's keyboard rules hold (SidePanels::key).
    if (m_panels.key(target, key->key(), key->modifiers(), key->isAutoRepeat()))
        return true;
    return QWidget::eventFilter(watched, event);
}

void TForm1::Image3Click()
{
    // Through the figure input, which says what the refresh did.
    m_input.refresh();
}

void TForm1::Button1Click()
{
    guarded([&] { m_panels.Button1Click(); });
}

void TForm1::CheckBox1Click()
{
    guarded([&] {
        // Only the stacking changes: setWindowFlags() would re-create the window.
        Qt::WindowFlags flags = windowFlags();
        flags.setFlag(Qt::WindowStaysOnTopHint, m_ui.CheckBox1->isChecked());
        overrideWindowFlags(flags);
        if (windowHandle())
            windowHandle()->setFlags(windowFlags());
    });
}

void TForm1::Button3Click()
{
    completeControls();
    guarded([&] { m_panels.Button3Click(); });
}

void TForm1::Label11Click()
{
    guarded([&] { m_panels.Label11Click(); });
}

void TForm1::Image4Click()
{
    completeControls();
    guarded([&] { m_panels.Image4Click(); });
}

void TForm1::Label12Click()
{
    guarded([&] { m_panels.Label12Click(); });
}

void TForm1::Image5Click()
{
    completeControls();
    guarded([&] { m_panels.Image5Click(); });
}

void TForm1::Label2Click()
{
    completeControls();
    guarded([&] { m_panels.Label2Click(); });
}

void TForm1::Label3Click()
{
    completeControls();
    guarded([&] { m_panels.Label3Click(); });
}

void TForm1::engclk()
{
    completeControls();
    m_panels.engclk();
}

QString TForm1::settoinet()
{
    return LateParts::probe(this, m_probe.get());
}

void TForm1::showScore(std::int32_t score)
{
    m_ui.Label5->setCaption(QString::number(score));
}

void TForm1::showRecord(std::int32_t record)
{
    m_ui.Label7->setCaption(QString::number(record));
}

void TForm1::showLevel(std::int32_t level)
{
    m_ui.Label9->setCaption(QString::number(level));
}

void TForm1::draw_poligon()
{
    Accessibility::boardChanged(m_ui, m_game.s.poligon);
    m_painter.draw_poligon();
}

void TForm1::draw_fig()
{
    Accessibility::figureChanged(m_ui, m_game.s.fig);
    m_painter.draw_fig();
}

void TForm1::malpredfig()
{
    Accessibility::nextFigureChanged(m_ui, m_game.s.fig2);
    m_painter.malpredfig();
}

void TForm1::playCue(Cue cue)
{
    if (!m_ui.CheckBox2->isChecked())
        return;
    if (CueOutput *output = sound())
        output->play(cue);
}

void TForm1::setFigureTop(std::int32_t top)
{
    m_input.setFigureTop(top);
}

void TForm1::setFigureLeft(std::int32_t left)
{
    m_input.setFigureLeft(left);
}

void TForm1::showLossPanel()
{
    m_panels.showLossPanel();
}

void TForm1::restLossPanel()
{
    m_panels.restLossPanel();
}

void TForm1::setNewGameEnabled(bool enabled)
{
    m_panels.setNewGameEnabled(enabled);
}

} // namespace tessarin
