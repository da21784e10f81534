// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/boardpainter.h"
#include "app/contextmenu.h"
#include "app/errorreport.h"
#include "app/formcontrols.h"
#include "app/gamepadinput.h"
#include "app/latecontrols.h"
#include "app/outerframe.h"
#include "app/playactions.h"
#include "app/playkeys.h"
#include "app/resultbook.h"
#include "app/sidepanels.h"
#include "app/soundoutlet.h"
#include "app/touchinput.h"
#include "game/game.h"
#include "game/random.h"
#include "save/closeguard.h"
#include "save/savedgame.h"

#include <QWidget>

#include <memory>
#include <optional>

class QMenu;

namespace tessarin {

struct ProbeConfig;

// The game's one window. It owns the controls (FormControls, made by
// createFormControls), the game and the parts that do the window's jobs, each
// in the file named for it:
//   boardpainter.*     BoardPainter: the board, figure and preview pictures
//                      (read by BackgroundFile, app/pictures/)
//   playactions.*      PlayActions: the one way into the rules for play, fed
//                      by every input; figureinput.* the figure image in
//                      hand and its landing; playspeaker.* what play says
//   playkeys.*         PlayKeys: the keys as shortcuts, and the focus
//   touchinput.*       TouchInput: a finger on the figure and the pictures
//   sidepanels.*       SidePanels: the loss, name and help panels;
//                      panelkeyboard.cpp their keyboard and focus
//   latecontrols.*     LateControls: what the first frame leaves out
//   soundoutlet.*      SoundOutlet: the cues, the "Sound effects" gate and
//                      the sound engine's life
//   outerframe.*       OuterFrame: the fixed outer size and the centring
//   gamepadinput.*     GamepadInput: the pads (the module app/gamepad/)
//   contextmenu.*      ContextMenu: "Hint" and "Best games"
//   resultbook.*       ResultBook: the best games
//   errorreport.*      ErrorReport: the error box every handler reports to
//   accessibility.h    names, descriptions and spoken lines for a screen reader
// Here are the construction, the wiring, FormCreate (the window's own
// geometry) and the life cycle (first activation loads the saved game,
// closing stores it); every handler and GameView method named by the game is
// a short forward to the part that does the work.
//
// Every event handler is an entry point of its own: an error that ends it is
// reported through the ErrorReport, and the state it had already changed
// stays changed. No exception leaves a handler.
class TForm1 : public QWidget, public GameView
{
    Q_OBJECT
public:
    // The outer size of the window, frame and title bar included, as FormCreate
    // fixes it. The loss and name panels are placed from it, not from the
    // client area.
    static constexpr int outerWidth = 727;
    static constexpr int outerHeight = 540;
    QSize outerSize() const { return m_frame.size(); }
    // Where the loss panel rests while no game is lost.
    static constexpr int lossPanelRest = SidePanels::lossPanelRest;

    // Creates every control and runs FormCreate. The saved game is loaded at
    // the first activation after the window is first shown, once per run.
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    // Replaces the error box; `text` is already ErrorReport::boxText(message).
    void setErrorReporter(ErrorReport::Reporter reporter)
    {
        m_report.setReporter(std::move(reporter));
    }

    // Where START with the name "+" sends the probe (the build's score host
    // unless changed). The window only hands the settings to the probe
    // module: it neither links Qt Network nor reads its headers.
    void setProbeConfig(std::shared_ptr<const ProbeConfig> config) { m_probe = std::move(config); }

    Game &game() { return m_game; }
    // The best games: their file, the dialog, Ctrl+H.
    ResultBook &records() { return m_records; }
    // Whether the first activation (the load of the saved game) has run.
    bool activated() const { return m_activated; }

    // The controls, named as the window lays them out (see FormControls), all
    // of them: those left out of the first frame are made now if they are not
    // yet.
    const FormControls &ui()
    {
        m_late.complete();
        return m_ui;
    }

    // Event handlers.
    void FormCreate();
    void FormActivate();
    // Saves the game; false (after the error box) when the save failed and the
    // window must stay open. A failure again asks whether to quit without saving.
    bool FormClose();
    CloseGuard &closeGuard() { return m_closeGuard; }
    // Saves with no box (signals, the end of the session); false with *why.
    bool saveForExit(QString *why);
    // The player's requests, from any input (the keys, a gamepad, the
    // window's menu): see PlayActions::act and SidePanels::act.
    void act(PlayAction action, bool autoRepeat = false) { m_play.act(action, autoRepeat); }
    void actPanel(PanelAction action) { m_panels.act(action); }

    // The figure image's mouse events go to the action layer's drag.
    void Image2MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int x, int y)
    {
        m_play.press(x, y);
    }
    void Image2MouseMove(Qt::KeyboardModifiers, int x, int y) { m_play.move(x, y); }
    void Image2MouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int, int) { m_play.release(); }
    // The refresh picture's click, through the action layer.
    void Image3Click() { m_play.click(PlayAction::Refresh); }
    void Button1Click();
    void CheckBox1Click();
    void Button3Click();
    void Label11Click();
    void Image4Click();
    void Label12Click();
    void Image5Click();
    void Label2Click();
    void Label3Click();

    // Whether a drag by the keys is in progress (the mouse drag is tik).
    bool keyboardDrag() const { return m_play.keyboardDrag(); }
    // Whether the loss, name or help panel lies over the board.
    bool panelCoversBoard() const { return m_panels.panelCoversBoard(); }
    // The hint (H, or "Hint" in the window's context menu): see
    // PlayActions::act.
    void hint() { m_play.act(PlayAction::Hint); }
    // Where the last hint put the figure image, while it is still there in a
    // keyboard drag.
    std::optional<Point> hintShown() const { return m_play.hintShown(); }
    // The window's context menu (owned by the caller): "Hint", enabled when a
    // hint can be given, and "Best games". Anywhere on the window but the
    // figure image.
    QMenu *createContextMenu() { return ContextMenu::create(this, m_play, m_records); }

    // The pads' presses as play and panel actions (act, actPanel).
    GamepadInput &gamepad() { return m_pad; }

    // The cues' way out; the program block takes the sound engine from it
    // as the window goes (SoundOutlet::detach).
    SoundOutlet &sound() { return m_sound; }
    // Whether the sound engine has been created (or its module tried).
    bool soundStarted() const { return m_sound.started(); }
    // Whether the sound engine has been created and has loaded its files.
    bool soundSettled() const { return m_sound.settled(); }

    // Fills the help panel with the English text.
    void engclk();
    // The score server probe; the reply text or "".
    QString settoinet();

    // GameView
    void showScore(std::int32_t score) override;
    void showRecord(std::int32_t record) override;
    void showLevel(std::int32_t level) override;
    void draw_poligon() override;
    void draw_fig() override;
    void malpredfig() override;
    void playCue(Cue cue) override;
    void setFigureTop(std::int32_t top) override;
    void setFigureLeft(std::int32_t left) override;
    void showLossPanel() override { m_panels.showLossPanel(); }
    void restLossPanel() override { m_panels.restLossPanel(); }
    void setNewGameEnabled(bool enabled) override { m_panels.setNewGameEnabled(enabled); }

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    // Tab goes round an open panel's controls only (PlayKeys).
    bool focusNextPrevChild(bool next) override
    {
        return m_keys.tabTaken(next) || QWidget::focusNextPrevChild(next);
    }

private:
    void wireEvents();
    void firstActivation();
    // Runs a panel's handler: the late controls first (the name box and the
    // help text), then its body, guarded.
    template <typename Body> void onPanel(Body &&body)
    {
        m_late.complete();
        m_report.guarded(std::forward<Body>(body));
    }

    FormControls m_ui;
    ClockRandom m_random;
    Game m_game;
    ErrorReport m_report{this};
    SoundOutlet m_sound;
    SavedGame m_fini;
    CloseGuard m_closeGuard;
    ResultBook m_records;
    std::shared_ptr<const ProbeConfig> m_probe; // null: the build's endpoint
    bool m_activationQueued = false;
    bool m_activated = false;
    OuterFrame m_frame{this, QSize(outerWidth, outerHeight)};
    BoardPainter m_painter{m_ui, m_game.s};
    SidePanels m_panels{m_ui, [this] { m_play.newGame(); }, this};
    PlayActions m_play{m_ui, m_game, m_report, m_panels};
    PlayKeys m_keys{this, m_ui, m_play, m_panels};
    std::optional<TouchInput> m_touch; // made with the controls
    LateControls m_late{m_ui};
    GamepadInput m_pad{this, [this](PlayAction a, bool repeat) { act(a, repeat); },
                       [this](PanelAction a) { actPanel(a); },
                       [this] { return panelCoversBoard(); }};
};

} // namespace tessarin
