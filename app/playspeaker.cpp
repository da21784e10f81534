// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/playspeaker.h"

#include "app/accessibility.h"
#include "app/formcontrols.h"
#include "app/imagecontrol.h"
#include "app/playspeech.h"
#include "app/speechoptions.h"

#include <QStringList>

namespace tessarin {

namespace {

// Sentences one after the other, the empty ones left out.
QString sentences(QStringList parts)
{
    // An empty QString also equals a null one, so both kinds go. In brief speech afterwards()
    // often returns nothing, and joining that would leave a trailing space.
    parts.removeAll(QString());
    return parts.join(QLatin1Char(' '));
}

} // namespace

void PlaySpeaker::heard(const PlayResult &result, const GameState &)
{
    // The loss panel's "New GAME" is about to take the keyboard: it tells
    // what the game ended with.
    if (result.kind == PlayResult::Kind::Lost)
        Accessibility::gameLost(m_ui, PlaySpeech::finalScore(result.score));
}

void PlaySpeaker::spoken(const PlayResult &r, const GameState &s)
{
    const bool few = brief();
    switch (r.kind) {
    case PlayResult::Kind::Refused:
        say(PlaySpeech::refused());
        break;
    case PlayResult::Kind::Placed:
        say(sentences({few ? PlaySpeech::placedBrief(r.lines, r.points, r.score)
                           : PlaySpeech::placed(r.lines, r.points, r.score),
                       afterwards(r, s)}));
        break;
    case PlayResult::Kind::Refreshed:
        say(sentences({few ? PlaySpeech::refreshedBrief(r.score) : PlaySpeech::refreshed(r.score),
                       afterwards(r, s)}));
        break;
    default:
        // A lost game is heard on "New GAME"; a new game and a load as the
        // keyboard comes back to the board.
        break;
    }
}

// Not a plain getter: it sets m_recordSaid when it adds the record sentence, so call it once per
// result and only for text that is then spoken.
QString PlaySpeaker::afterwards(const PlayResult &r, const GameState &s)
{
    QStringList said;
    const bool few = brief();
    if (r.level != r.levelBefore)
        said << (few ? PlaySpeech::levelChangedBrief(r.level, r.levelRose())
                     : PlaySpeech::levelChanged(r.level, r.levelRose()));
    // The score must itself be the record, and beat the one the game began with. From 200, a drop
    // to 200 says nothing, one to 210 is announced, and a later 215 stays silent because the flag
    // is set.
    if (!m_recordSaid && r.record > m_recordToBeat && r.score == r.record) {
        said << (few ? PlaySpeech::newRecordBrief() : PlaySpeech::newRecord(r.record));
        m_recordSaid = true;
    }
    if (!few)
        said << PlaySpeech::figures(s.fig, s.fig2);
    return said.join(QLatin1Char(' '));
}

void PlaySpeaker::say(const QString &text)
{
    Accessibility::announce(m_ui.Image1, text);
}

// Asked of SpeechOptions each time, with no copy kept here, so a switch holds from the next
// sentence on.
bool PlaySpeaker::brief() const
{
    return SpeechOptions::detail() == SpeechOptions::Detail::Brief;
}

void PlaySpeaker::toggleDetail()
{
    const bool nowBrief = !brief();
    SpeechOptions::setDetail(nowBrief ? SpeechOptions::Detail::Brief : SpeechOptions::Detail::Full);
    say(PlaySpeech::detailChanged(nowBrief));
}

// Speaks the figures in brief speech too, where afterwards() leaves them out.
void PlaySpeaker::sayFigures(const GameState &s)
{
    say(PlaySpeech::figures(s.fig, s.fig2));
}

void PlaySpeaker::controlsMade()
{
    say(PlaySpeech::keysHelp());
}

void PlaySpeaker::gameLoaded(const GameState &s)
{
    // The baseline is the loaded record, even if this game set it: loaded at 300 with a record of
    // 300, reaching 301 is announced again.
    m_recordToBeat = s.maxscore;
    m_recordSaid = false;
    say(QStringList{PlaySpeech::figures(s.fig, s.fig2), PlaySpeech::keysHelp()}.join(
        QLatin1Char(' ')));
}

void PlaySpeaker::backToPlay(bool newGame, const GameState &s)
{
    // The same game goes on, so its record baseline and flag must stay, or a record already
    // announced could be said twice.
    if (!newGame)
        return;
    // heard() may have left the finished game's score here; it must not outlast that game.
    Accessibility::gameLost(m_ui, QString());
    m_recordToBeat = s.maxscore;
    m_recordSaid = false;
    say(brief() ? PlaySpeech::newGame()
                : QStringList{PlaySpeech::newGame(), PlaySpeech::figures(s.fig, s.fig2)}.join(
                      QLatin1Char(' ')));
}

} // namespace tessarin
