#pragma once

#include "app/resultbook.h"
#include "app/sound/soundplayer.h"
#include "game/game.h"
#include "game/random.h"
#include "net/scoreprobe.h"
#include "save/closeguard.h"
#include "save/savedgame.h"

#include <QWidget>

#include <array>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;

namespace tessarin {

class BotPlayer;
class ClickLabel;
class ImageControl;
class LandingOverlay;
class PanelControl;

// The game's one window. It owns every control and the game, lays the playing
// area out from the cell size, paints the board and the figures, runs the drag
// and the side panels, and wires the rules to the controls.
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
    static constexpr int lossPanelRest = 1000;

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
    // unless changed).
    void setProbeConfig(const ProbeConfig &config) { m_probe = config; }

    Game &game() { return m_game; }
    // The best games: their file, the dialog, Ctrl+H.
    ResultBook &records() { return m_records; }
    // Whether the first activation (the load of the saved game) has run.
    bool activated() const { return m_activated; }

    // The controls, named and stacked as the window lays them out.
    ImageControl *Image1 = nullptr;  // the board
    ImageControl *Image2 = nullptr;  // the current figure, dragged
    ImageControl *Image3 = nullptr;  // refresh
    PanelControl *Panel1 = nullptr;  // loss panel
    ClickLabel *Label1 = nullptr;    // "You LOST!"
    QPushButton *Button1 = nullptr;  // "New GAME"
    QCheckBox *CheckBox1 = nullptr;  // "Stay On Top"
    QCheckBox *CheckBox2 = nullptr;  // "Sound effects"
    QCheckBox *CheckBox3 = nullptr;  // "Show landing", off at every start
    ClickLabel *Label4 = nullptr;    // "Score:"
    ClickLabel *Label5 = nullptr;    // score
    ClickLabel *Label6 = nullptr;    // "Record: "
    ClickLabel *Label7 = nullptr;    // record
    ClickLabel *Label8 = nullptr;    // "Level: "
    ClickLabel *Label9 = nullptr;    // level
    PanelControl *Panel2 = nullptr;  // name panel
    QLineEdit *Edit1 = nullptr;      // player name
    QPushButton *Button3 = nullptr;  // "START"
    ClickLabel *Label10 = nullptr;   // name prompt
    ClickLabel *Label11 = nullptr;   // "close" of the name panel
    ImageControl *Image4 = nullptr;  // "NEW" badge
    ImageControl *Image5 = nullptr;  // information
    PanelControl *Panel3 = nullptr;  // help panel
    QPlainTextEdit *Memo1 = nullptr; // help text
    ClickLabel *Label12 = nullptr;   // "close" of the help panel
    ClickLabel *Label13 = nullptr;   // help heading
    ClickLabel *Label14 = nullptr;   // "of 12"
    ClickLabel *Label2 = nullptr;    // "eng"
    ClickLabel *Label3 = nullptr;    // "ukr"
    ImageControl *Image6 = nullptr;  // preview of the next figure
    // Above the board image, below the figure image: what the drop would do,
    // shown while "Show landing" is ticked and a drag is in progress.
    LandingOverlay *landing = nullptr;

    // Event handlers.
    void FormCreate();
    void FormActivate();
    // Saves the game; false (after the error box) when the save failed and the
    // window must stay open. A failure again asks whether to quit without saving.
    bool FormClose();
    CloseGuard &closeGuard() { return m_closeGuard; }
    // Saves with no box (signals, the end of the session); false with *why.
    bool saveForExit(QString *why)
    {
        const bool saved = CloseGuard::saveNow(m_fini, m_game.s, why);
        if (saved)
            m_records.store(m_game.s);
        return saved;
    }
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

    // Keyboard play. Arrows move the figure image one band pitch (step + 1)
    // within the drag bounds (keyboardTarget), starting a keyboard drag; Enter
    // and Space release it (tik := false, check_fig); Escape sends it back to
    // the tray; R is the refresh button. Keys act while no loss, name or help
    // panel covers the board, and not during a mouse drag. Returns whether the
    // key was the game's.
    bool gameKey(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat);
    // Whether a drag by the keys is in progress (the mouse drag is tik).
    bool keyboardDrag() const { return m_keyDrag; }
    // Whether the loss, name or help panel lies over the board.
    bool panelCoversBoard() const;

    // The hint (H, or "Hint" in the window's context menu): the bot's choice
    // for the state as it is. A placement moves the figure image there as the
    // arrow keys would, starting a keyboard drag (Enter drops it, Escape sends
    // it back), and shows the landing there even with "Show landing" off; a
    // refresh is advised in a tooltip at the refresh picture. Nothing else
    // changes. Ignored where the game's keys are.
    void hint();
    // The tooltip text of a hint to refresh.
    static QString refreshAdvice();
    // Where the last hint put the figure image, while it is still there in a
    // keyboard drag.
    std::optional<Point> hintShown() const;
    // The window's context menu (owned by the caller), with its one entry,
    // "Hint", enabled when a hint can be given.
    QMenu *createContextMenu();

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
    void createControls();
    // Gives the loss panel's (Panel1), the name panel's (Panel2) or the help
    // panel's (Panel3) children their fonts and sizes the labels to them; once
    // per panel, before it is first shown (Panel1: first painted or laid out
    // for a loss), so that no font of a panel out of sight is loaded at start.
    void applyPanelFonts(PanelControl *panel);
    void wireEvents();
    void centreOnScreen();
    // Keeps the outer size at 727 x 540 whatever frame the platform reports.
    void fitOuterSize();
    void firstActivation();
    // Adds the lines to the help text, one memo line each.
    void fillHelp(const std::array<const char *, 11> &lines);
    // Shows, updates or hides the landing overlay for the figure image where
    // it stands now.
    void updateLanding();
    void keyMove(int down, int right);
    // Ends a keyboard drag with the image in the tray.
    void keyCancel();
    void paintFigure(ImageControl *image, const Figure &grid, int cell, const QColor &fill);
    void report(const std::exception &error);

    // Runs one handler body; an error ends it and is reported.
    template <typename Body> void guarded(Body &&body)
    {
        try {
            body();
        } catch (const std::exception &error) {
            report(error);
        }
    }

    ClockRandom m_random;
    Game m_game;
    SoundPlayer m_sound;
    SavedGame m_fini;
    CloseGuard m_closeGuard;
    ResultBook m_records;
    ErrorReporter m_reportError;
    ProbeConfig m_probe = ProbeConfig::forBuild();
    bool m_activationQueued = false;
    bool m_activated = false;
    bool m_helpAligned = false;
    bool m_lossPanelFonts = false; // applyPanelFonts has run for Panel1
    bool m_namePanelFonts = false; // for Panel2
    bool m_helpPanelFonts = false; // and for Panel3
    bool m_keyDrag = false;
    std::unique_ptr<BotPlayer> m_hintBot;
    std::optional<Point> m_hintAt; // set by a hint, cleared by any other move
    QSize m_outer{outerWidth, outerHeight};
};

} // namespace tessarin
