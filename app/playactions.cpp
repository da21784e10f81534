// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/playactions.h"

#include "app/errorreport.h"
#include "app/formcontrols.h"
#include "app/imagecontrol.h"
#include "app/playspeech.h"
#include "app/sidepanels.h"
#include "game/keyboardmove.h"
#include "game/players.h"

#include <QCoreApplication>
#include <QToolTip>

namespace tessarin {

PlayActions::PlayActions(const FormControls &ui, Game &game, const ErrorReport &report,
                         const SidePanels &panels)
    : m_ui(ui), m_game(game), m_report(report), m_panels(panels), m_figure(ui, game), m_speaker(ui),
      m_hintBot(std::make_unique<BotPlayer>())
{
    // The game keeps a bare pointer to a member of this object, so the destructor has to take it
    // back.
    m_game.addListener(&m_speaker);
}

PlayActions::~PlayActions()
{
    // The game is held by reference and can outlive this object, while m_speaker is destroyed as
    // soon as this body ends.
    m_game.removeListener(&m_speaker);
}

bool PlayActions::allowed() const
{
    // Stays false until gameLoaded() has run, since load() alone does not set m_loaded.
    return m_loaded && !m_panels.panelCoversBoard();
}

bool PlayActions::hintAllowed() const
{
    return allowed() && !m_game.s.tik;
}

// Sorts a request in three stages: the two panel openers first, then the common refusals, then the
// dispatch. The signal goes out before any of them, so a request that is ignored still counts as
// the player acting.
void PlayActions::act(PlayAction action, bool autoRepeat)
{
    emit playerActed();
    // Tested ahead of allowed(), because the name panel covers the board and help must still open
    // from there. Going through click() emits playerActed a second time.
    if (action == PlayAction::NewGame || action == PlayAction::OpenHelp) {
        const bool help = action == PlayAction::OpenHelp;
        if (clickReaches(help ? m_ui.Image5 : m_ui.Image4))
            click(action);
        return;
    }
    const bool step = action == PlayAction::MoveUp || action == PlayAction::MoveDown ||
                      action == PlayAction::MoveLeft || action == PlayAction::MoveRight;
    // s.tik marks a pointer drag in progress, which the keys must not disturb. Auto-repeat passes
    // for the four steps alone.
    if (!allowed() || m_game.s.tik || (!step && autoRepeat))
        return;
    switch (action) {
    case PlayAction::MoveUp:
        // The arguments are rows down and columns right, so up is (-1, 0) and left is (0, -1).
        keyMove(-1, 0, autoRepeat);
        break;
    case PlayAction::MoveDown:
        keyMove(1, 0, autoRepeat);
        break;
    case PlayAction::MoveLeft:
        keyMove(0, -1, autoRepeat);
        break;
    case PlayAction::MoveRight:
        keyMove(0, 1, autoRepeat);
        break;
    case PlayAction::Drop:
        // Ended here because afterRule() ends a keyboard drag only when the result reports a
        // return to the tray.
        m_figure.setKeyboardDrag(false);
        release();
        break;
    case PlayAction::Cancel: {
        // Noted before the cancel, so that the return is spoken only if a keyboard drag was under
        // way.
        const bool away = m_figure.keyboardDrag();
        keyCancel();
        if (away)
            m_speaker.say(PlaySpeech::backInTray());
        break;
    }
    case PlayAction::Refresh:
        keyCancel();
        refresh();
        break;
    case PlayAction::Hint:
        hint();
        break;
    case PlayAction::ReadBoard:
        m_speaker.say(PlaySpeech::boardRows(m_game.s.poligon));
        break;
    case PlayAction::ReadStatus:
        m_speaker.say(PlaySpeech::status(m_game.s.score, m_game.s.maxscore, m_game.s.level));
        break;
    case PlayAction::ReadFigures:
        m_speaker.sayFigures(m_game.s);
        break;
    case PlayAction::ToggleDetail:
        m_speaker.toggleDetail();
        break;
    // Both returned above; they are listed so that the switch names every PlayAction without a
    // default.
    case PlayAction::NewGame:
    case PlayAction::OpenHelp:
        break;
    }
}

void PlayActions::click(PlayAction action)
{
    emit playerActed();
    switch (action) {
    case PlayAction::Refresh:
        refresh();
        break;
    case PlayAction::NewGame:
        // An opener that was never set is skipped, as calling an empty std::function throws.
        if (m_openNewGame)
            m_openNewGame();
        break;
    case PlayAction::OpenHelp:
        if (m_openHelp)
            m_openHelp();
        break;
    default:
        break;
    }
}

void PlayActions::press(int x, int y)
{
    emit playerActed();
    m_figure.setHint(std::nullopt);
    m_report.guarded([&] {
        // The pointer takes a keyboard drag over from where the keys left it.
        m_figure.setKeyboardDrag(false);
        m_game.Image2MouseDown(x, y);
        m_figure.updateLanding();
    });
}

void PlayActions::move(int x, int y)
{
    // Once release() has cleared the flag, a late pointer move no longer shifts the figure.
    if (!m_game.s.tik)
        return;
    m_report.guarded([&] {
        m_figure.moveTo(m_game.dragTarget(m_figure.at(), x, y));
        m_figure.updateLanding();
        // A release waiting here, and with it a whole placement, runs now.
        QCoreApplication::processEvents();
    });
}

void PlayActions::release()
{
    m_figure.setHint(std::nullopt);
    m_report.guarded([&] {
        // Cleared before the rule runs, so the drag is over even if check_fig throws.
        m_game.s.tik = false;
        const Point at = m_figure.at();
        m_game.check_fig(at.top, at.left);
    });
    // Outside the guard, so the hand and the landing are brought up to date after an error too.
    afterRule();
}

void PlayActions::refresh()
{
    m_report.guarded([&] { m_game.Image3Click(); });
    afterRule();
}

// Not guarded, unlike the other rules: the display is updated on both paths and the same exception
// then goes on to the caller.
void PlayActions::newGame()
{
    try {
        m_game.newgame();
    } catch (...) {
        afterRule();
        throw;
    }
    afterRule();
}

void PlayActions::load(const std::function<bool()> &read)
{
    // read() is called inside the guard, so an error while reading is reported as well and
    // resumeLoaded() is then not reached.
    m_report.guarded([&] { m_game.resumeLoaded(read()); });
    afterRule();
}

void PlayActions::gameLoaded()
{
    m_loaded = true;
    m_speaker.gameLoaded(m_game.s);
}

void PlayActions::afterRule()
{
    const PlayResult result = m_game.result();
    // Settled before the landing is redrawn and the result spoken.
    if (result.backToTray)
        m_figure.setKeyboardDrag(false);
    // Also after a rule that failed half-way: the drag is over.
    m_figure.updateLanding();
    m_speaker.spoken(result, m_game.s);
}

void PlayActions::keyMove(int down, int right, bool autoRepeat)
{
    m_figure.setHint(std::nullopt);
    m_report.guarded([&] {
        const Point from = m_figure.at();
        const Point to = keyboardTarget(m_game, from, down, right);
        m_figure.setKeyboardDrag(true);
        m_figure.moveTo(to);
        m_figure.updateLanding();
        // A held move against the edge says nothing more; a new press there
        // says where the figure stands again.
        if (to == from && autoRepeat)
            return;
        m_speaker.say(PlaySpeech::position(m_game, to));
    });
}

// No game rule runs here, so afterRule() is not called; the caller does the speaking.
void PlayActions::keyCancel()
{
    m_report.guarded([&] {
        m_figure.backToTray();
        m_figure.updateLanding();
    });
}

QString PlayActions::refreshAdvice()
{
    // The bot's choice, not a fact about the board: it may prefer the refresh
    // where a placement exists, for the sake of the game after it.
    //: Tooltip at the refresh picture when the hint (H) advises a refresh
    return tr("The bot would refresh here: the next figure for 5 points");
}

void PlayActions::hint()
{
    if (!hintAllowed())
        return;
    m_report.guarded([&] {
        const Action a = m_hintBot->choose(m_game);
        ImageControl *refresh = m_ui.Image3;
        // The tooltip opens at the picture's bottom-left corner and, given its rectangle, goes
        // away when the mouse leaves the picture. The return ends only the lambda, with the figure
        // unmoved.
        if (a.refresh) {
            // Advice only: the refresh is the player's click.
            QToolTip::showText(refresh->mapToGlobal(QPoint(0, refresh->height())), refreshAdvice(),
                               refresh, refresh->rect());
            m_speaker.say(PlaySpeech::hintRefresh());
            return;
        }
        // From here it is an ordinary keyboard drag: nothing is placed until Drop, and Cancel
        // sends the figure back. The hint is set before updateLanding() so that the landing shows
        // for it.
        m_figure.setKeyboardDrag(true);
        m_figure.setHint(a.position);
        m_figure.moveTo(a.position);
        m_figure.updateLanding();
        m_speaker.say(PlaySpeech::hintPlace(PlaySpeech::position(m_game, a.position)));
    });
}

} // namespace tessarin
