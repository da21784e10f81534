// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/tform1.h"

#include "app/accessibility.h"
#include "app/builtinpictures.h"
#include "app/clicklabel.h"
#include "app/gamefonts.h"
#include "app/imagecontrol.h"
#include "app/landingoverlay.h"
#include "app/lateparts.h"
#include "app/panelcontrol.h"
#include "app/quitquestion.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QIcon>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QWindow>

namespace tessarin {

TForm1::TForm1(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      m_game(*this, m_random)
{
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
    OuterFrame::offerStayOnTop(m_ui.CheckBox1);
    m_sound.setGate(m_ui.CheckBox2);
    // The keys play while no panel covers the board, the panels' own keys
    // while one does (PlayKeys). A finger plays as the mouse does; until its
    // input comes with the late controls, Qt makes mouse events of it.
    m_keys.controlsMade();
    m_play.speaker().controlsMade();
    m_panels.controlsMade();
    m_late.alsoMake([this] { m_touch.emplace(m_ui, m_play); });
    m_late.controlsMade();
    wireEvents();
    FormCreate();
    Accessibility::boardChanged(m_ui, m_game.s.poligon);
    Accessibility::figureChanged(m_ui, m_game.s.fig);
    Accessibility::nextFigureChanged(m_ui, m_game.s.fig2);
    m_frame.centre();
    m_game.addListener(&m_records);
    m_records.attach(this, {m_ui.Label6, m_ui.Label7});
}

TForm1::~TForm1() = default;

void TForm1::wireEvents()
{
    connect(m_ui.Image2, &ImageControl::pressed, this, &TForm1::Image2MouseDown);
    connect(m_ui.Image2, &ImageControl::moved, this, &TForm1::Image2MouseMove);
    connect(m_ui.Image2, &ImageControl::released, this, &TForm1::Image2MouseUp);
    // The pictures' clicks (mouse, Enter or Space, a screen reader's Press)
    // go through the action layer, which opens the panels through the
    // window's handlers.
    connect(m_ui.Image3, &ImageControl::clicked, this, &TForm1::Image3Click);
    connect(m_ui.Image4, &ImageControl::clicked, this,
            [this] { m_play.click(PlayAction::NewGame); });
    connect(m_ui.Image5, &ImageControl::clicked, this,
            [this] { m_play.click(PlayAction::OpenHelp); });
    m_play.setPanelOpeners([this] { Image4Click(); }, [this] { Image5Click(); });
    connect(&m_play, &PlayActions::playerActed, &m_sound, &SoundOutlet::playerActed);
    connect(m_ui.Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(m_ui.CheckBox1, &QCheckBox::clicked, this, &TForm1::CheckBox1Click);
    connect(m_ui.CheckBox3, &QCheckBox::toggled, this,
            [this] { m_report.guarded([&] { m_play.updateLanding(); }); });
    connect(m_ui.Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    connect(m_ui.Label11, &ClickLabel::clicked, this, &TForm1::Label11Click);
    connect(m_ui.Label12, &ClickLabel::clicked, this, &TForm1::Label12Click);
    connect(m_ui.Label2, &ClickLabel::clicked, this, &TForm1::Label2Click);
    connect(m_ui.Label3, &ClickLabel::clicked, this, &TForm1::Label3Click);
    connect(&m_panels, &SidePanels::probeRequested, this, [this] { settoinet(); });
    connect(&m_panels, &SidePanels::starting, &m_records, &ResultBook::startingAs);
    // The board is heard by its name first, then what is new.
    connect(&m_panels, &SidePanels::backToPlay, this, [this](bool newGame) {
        m_keys.focusBoard();
        m_play.speaker().backToPlay(newGame, m_game.s);
    });

    // Ctrl+Q closes the window as its close button does: the game is saved
    // first. The play's keys are PlayKeys'.
    auto *quit = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), this);
    quit->setContext(Qt::WindowShortcut);
    connect(quit, &QShortcut::activated, this, [this] { close(); });
}

void TForm1::FormCreate()
{
    const FormControls &ui = m_ui;
    const auto imageOf = [](const QWidget *w) {
        return BoardImage{w->y(), w->x(), w->width(), w->height()};
    };
    m_game.setUp(BoardGeometry{}.step);

    // The board image keeps its Left from the form; the rest comes from step.
    const BoardImage image1 = BoardGeometry::laidOut(m_game.s.step);
    ui.Image1->setGeometry(ui.Image1->x(), image1.top, image1.width, image1.height);
    const BoardGeometry laid{m_game.s.step, imageOf(ui.Image1)};

    // Qt paints every window double-buffered.
    ui.Image2->move(laid.tray().left, ui.Image2->y());
    ui.Image2->move(ui.Image2->x(), laid.tray().top);
    ui.Image2->resize(laid.figureSize(), laid.figureSize());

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
    m_frame.setSize(QSize(ui.Image1->width() + 24, ui.Image1->height() + 27));
    m_panels.setOuterSize(m_frame.size());

    QCoreApplication::setApplicationName(ErrorReport::title());

    ui.Panel2->hide();
    ui.Panel3->hide();
    ui.Button3->setEnabled(false);

    m_game.setBoardImage(imageOf(ui.Image1));
    ui.landing->setGeometry(ui.Image1->geometry());
}

bool TForm1::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        firstActivation();
    return QWidget::event(event);
}

void TForm1::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Activation needs focus, which no window manager may give: the first
    // show also queues the first activation.
    if (!m_activationQueued) {
        m_activationQueued = true;
        // Queued, so the load runs from the event loop and not inside the show event. If
        // WindowActivate came first, the queued call finds m_activated set and does nothing.
        QMetaObject::invokeMethod(this, &TForm1::firstActivation, Qt::QueuedConnection);
    }
}

void TForm1::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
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
    m_play.gameLoaded();
    m_sound.gameLoaded();
    m_late.gameLoaded();
    m_pad.gameLoaded();
}

void TForm1::FormActivate()
{
    m_play.load([&] { return m_fini.load(m_game.s); });
    m_records.savedGameLoaded(m_game.s);
}

bool TForm1::FormClose()
{
    // The best games go first, with the figures of both the game now and the
    // saved game still on disk, so that a close cut short between the two
    // writes loses neither.
    m_records.store(m_game.s);
    const bool closing = m_closeGuard.close(m_fini, m_game.s, std::cref(m_report));
    if (closing && m_closeGuard.failures() == 0)
        m_records.savedGameStored(m_game.s);
    return closing;
}

bool TForm1::saveForExit(QString *why)
{
    m_records.store(m_game.s);
    const bool saved = CloseGuard::saveNow(m_fini, m_game.s, why);
    if (saved)
        m_records.savedGameStored(m_game.s);
    return saved;
}

void TForm1::contextMenuEvent(QContextMenuEvent *event)
{
    // The figure image's presses belong to the drag.
    if (m_ui.Image2->geometry().contains(event->pos())) {
        event->ignore();
        return;
    }
    QMenu *menu = createContextMenu();
    // popup() returns at once with the menu still open, so the menu must delete itself when it
    // closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void TForm1::Button1Click()
{
    onPanel([&] { m_panels.Button1Click(); });
}

void TForm1::CheckBox1Click()
{
    m_report.guarded([&] {
        // Only the stacking changes: setWindowFlags() would re-create the window.
        Qt::WindowFlags flags = windowFlags();
        flags.setFlag(Qt::WindowStaysOnTopHint, m_ui.CheckBox1->isChecked());
        overrideWindowFlags(flags);
        // overrideWindowFlags() changes only the widget's own record, so the native window is told
        // separately. Before it exists there is no handle, and it is later created with the
        // recorded flags.
        if (windowHandle())
            windowHandle()->setFlags(windowFlags());
    });
}

void TForm1::Button3Click()
{
    onPanel([&] { m_panels.Button3Click(); });
}

void TForm1::Label11Click()
{
    onPanel([&] { m_panels.Label11Click(); });
}

void TForm1::Image4Click()
{
    onPanel([&] { m_panels.Image4Click(); });
}

void TForm1::Label12Click()
{
    onPanel([&] { m_panels.Label12Click(); });
}

void TForm1::Image5Click()
{
    onPanel([&] { m_panels.Image5Click(); });
}

void TForm1::Label2Click()
{
    onPanel([&] { m_panels.Label2Click(); });
}

void TForm1::Label3Click()
{
    onPanel([&] { m_panels.Label3Click(); });
}

void TForm1::engclk()
{
    // This does not go through onPanel(), so the late controls, the help text among them, are
    // completed here.
    m_late.complete();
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

// The accessible description is updated before the picture, so an error in painting cannot leave
// it behind the game; draw_fig() and malpredfig() keep the same order.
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
    // The game raises its cues whether or not sound is wanted; the check box given to setGate() is
    // consulted in the outlet.
    m_sound.raise(cue);
}

void TForm1::setFigureTop(std::int32_t top)
{
    m_ui.Image2->move(m_ui.Image2->x(), top);
}

void TForm1::setFigureLeft(std::int32_t left)
{
    m_ui.Image2->move(left, m_ui.Image2->y());
}

} // namespace tessarin
