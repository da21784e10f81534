// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/boardpainter.h"
#include "app/cueoutput.h"
#include "app/figureinput.h"
#include "app/formcontrols.h"
#include "app/guarded.h"
#include "app/resultbook.h"
#include "app/sidepanels.h"
#include "game/game.h"
#include "game/random.h"
#include "net/probeconfig.h"
#include "save/closeguard.h"
#include "save/savedgame.h"

#include <QWidget>

#include <array>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

class QMenu;

namespace tessarin {

// The game's one window. It owns the controls (FormControls, made by
// createFormControls), the game and the parts that do the window's jobs: the
// board painter, the figure input (mouse and keys) and the side panels. Here
// are the construction, the wiring, the window's own geometry (FormCreate, the
// fixed outer size, centring) and its life cycle (first activation loads the
// saved game, closing stores it); every handler and GameView method named by
// the game is a short forward to the part that does the work.
//
// Every event handler is an entry point of its own: an error that ends it is
// reported through the error reporter (by default a critical message box
// captioned with the application title), and the state it had already changed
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
    QSize outerSize() const { return m_outer; }
    // Where the loss panel rests while no game is lost.
    static constexpr int lossPanelRest = SidePanels::lossPanelRest;

    // "Tessarin v1.2": the application title, caption of the error box.
    static QString applicationTitle();
    // The error box text: the message, with a full stop appended when its last
    // character sorts after "." (a letter or a digit, for example).
    static QString errorBoxText(const QString &message);

    // Creates every control and runs FormCreate. The saved game is loaded at
    // the first activation after the window is first shown, once per run.
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    using ErrorReporter = std::function<void(const QString &text)>;
    // Replaces the error box; `text` is already errorBoxText(message).
    void setErrorReporter(ErrorReporter reporter);

    // Where START with the name "+" sends the probe (the build's score host
    // unless changed). Inline: the program itself does not link Qt Network.
    void setProbeConfig(const ProbeConfig &config)
    {
        m_probe = std::make_shared<const ProbeConfig>(config);
    }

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
        completeControls();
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
    void Image2MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void Image2MouseMove(Qt::KeyboardModifiers shift, int x, int y);
    void Image2MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void Image3Click();
    void Button1Click();
    void CheckBox1Click();
    void Button3Click();
    void Label11Click();
    void Image4Click();
    void Label12Click();
    void Image5Click();
    void Label2Click();
    void Label3Click();

    // Keyboard play (FigureInput::key): whether the key was the game's.
    bool gameKey(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat);
    // Whether a drag by the keys is in progress (the mouse drag is tik).
    bool keyboardDrag() const;
    // Whether the loss, name or help panel lies over the board.
    bool panelCoversBoard() const;
    // The hint (H, or "Hint" in the window's context menu): see
    // FigureInput::hint.
    void hint();
    // The tooltip text of a hint to refresh.
    static QString refreshAdvice() { return FigureInput::refreshAdvice(); }
    // Where the last hint put the figure image, while it is still there in a
    // keyboard drag.
    std::optional<Point> hintShown() const { return m_input.hintShown(); }
    // The window's context menu (owned by the caller): "Hint", enabled when a
    // hint can be given, and "Best games". Anywhere on the window but the
    // figure image.
    QMenu *createContextMenu();

    // Whether the sound engine has been created (or its module tried).
    bool soundStarted() const { return m_soundStarted; }
    // Whether the sound engine has been created and has loaded its files.
    bool soundSettled() const { return m_sound && m_sound->settled(); }
    // Hands the sound engine (null when none was made) to the program block,
    // which lets a cue raised just before the close play out once the window
    // is gone.
    std::unique_ptr<CueOutput> takeSound() { return std::move(m_sound); }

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
    void showLossPanel() override;
    void restLossPanel() override;
    void setNewGameEnabled(bool enabled) override;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void wireEvents();
    void centreOnScreen();
    // Keeps the outer size at 727 x 540 whatever frame the platform reports.
    void fitOuterSize();
    void firstActivation();
    // Creates the sound engine if there is none yet; returns it, or null
    // where the sound module cannot be loaded.
    CueOutput *sound();
    void report(const std::exception &error);
    // Makes the controls left out of the first frame (the name box and the
    // help text), once.
    void completeControls();

    // Runs one handler body; an error ends it and is reported.
    template <typename Body> void guarded(Body &&body)
    {
        tessarin::guarded(m_report, std::forward<Body>(body));
    }

    FormControls m_ui;
    ClockRandom m_random;
    Game m_game;
    // Made at the player's first press or key in the loaded game (or at the
    // first cue, should one come sooner): Qt Multimedia's backend, its
    // threads and the connection to the audio server stay out of the start.
    std::unique_ptr<CueOutput> m_sound;
    bool m_soundStarted = false;
    bool m_soundQueued = false;
    SavedGame m_fini;
    CloseGuard m_closeGuard;
    ResultBook m_records;
    ErrorReporter m_reportError;
    ErrorSink m_report;
    std::shared_ptr<const ProbeConfig> m_probe; // null: the build's endpoint
    // After the first activation, when the window makes the name box and the
    // help text unless something needed them sooner: well after the first
    // frame is out.
    static constexpr int nameBoxDelayMs = 500;
    bool m_activationQueued = false;
    bool m_activated = false;
    QSize m_outer{outerWidth, outerHeight};
    BoardPainter m_painter{m_ui, m_game.s};
    FigureInput m_input;
    SidePanels m_panels;
};

} // namespace tessarin
