// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/figureinput.h"

#include "app/accessibility.h"
#include "app/errorreport.h"
#include "app/focusring.h"
#include "app/formcontrols.h"
#include "app/imagecontrol.h"
#include "app/landingoverlay.h"
#include "app/playspeech.h"
#include "app/speechoptions.h"
#include "game/players.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QStringList>

namespace tessarin {

FigureInput::FigureInput(const FormControls &ui, Game &game, const ErrorReport &report,
                         const SidePanels &panels)
    : m_ui(ui), m_game(game), m_report(report), m_panels(panels),
      m_hintBot(std::make_unique<BotPlayer>())
{
}

namespace {

// Sentences one after the other, the empty ones left out.
QString sentences(QStringList parts)
{
    parts.removeAll(QString());
    return parts.join(QLatin1Char(' '));
}

} // namespace

FigureInput::~FigureInput()
{
    qApp->removeEventFilter(this);
}

const FocusRing *FigureInput::focusRing() const
{
    return m_focusRing.get();
}

void FigureInput::press(int x, int y)
{
    m_hintAt.reset();
    m_report.guarded([&] {
        // The mouse takes a keyboard drag over from where the keys left it.
        m_keyDrag = false;
        m_game.Image2MouseDown(x, y);
        updateLanding();
    });
}

void FigureInput::move(int x, int y)
{
    if (!m_game.s.tik)
        return;
    m_report.guarded([&] {
        ImageControl *image = m_ui.Image2;
        const Point target = m_game.dragTarget({image->y(), image->x()}, x, y);
        if (target.top != image->y())
            image->move(image->x(), target.top);
        if (target.left != image->x())
            image->move(target.left, image->y());
        updateLanding();
        // A release waiting here, and with it a whole placement, runs now.
        QCoreApplication::processEvents();
    });
}

void FigureInput::release()
{
    m_hintAt.reset();
    const Before b = before();
    m_report.guarded([&] {
        m_game.s.tik = false;
        m_game.check_fig(m_ui.Image2->y(), m_ui.Image2->x());
    });
    // Also after a drop that failed half-way: the drag is over.
    updateLanding();
    if (!b.drop.placement.fits) {
        say(PlaySpeech::refused());
        return;
    }
    const int lines = b.drop.lines.count();
    say(sentences({brief() ? PlaySpeech::placedBrief(lines, b.drop.points, m_game.s.score)
                           : PlaySpeech::placed(lines, b.drop.points, m_game.s.score),
                   afterwards(b)}));
}

void FigureInput::refresh()
{
    const Before b = before();
    // A refresh that loses puts the keyboard on "New GAME", which says so
    // with the final score: told before, as the keyboard moves during it.
    const bool loses = std::int64_t(b.score) - 5 < 0;
    if (loses)
        Accessibility::gameLost(m_ui, PlaySpeech::finalScore(b.score - 5));
    m_report.guarded([&] { m_game.Image3Click(); });
    if (m_game.s.score < 0)
        return;
    if (loses)
        Accessibility::gameLost(m_ui, QString());
    say(sentences({brief() ? PlaySpeech::refreshedBrief(m_game.s.score)
                           : PlaySpeech::refreshed(m_game.s.score),
                   afterwards(b)}));
}

bool FigureInput::brief() const
{
    return SpeechOptions::detail() == SpeechOptions::Detail::Brief;
}

void FigureInput::toggleDetail()
{
    const bool nowBrief = !brief();
    SpeechOptions::setDetail(nowBrief ? SpeechOptions::Detail::Brief : SpeechOptions::Detail::Full);
    say(PlaySpeech::detailChanged(nowBrief));
}

void FigureInput::sayFigures()
{
    say(PlaySpeech::figures(m_game.s.fig, m_game.s.fig2));
}

FigureInput::Before FigureInput::before() const
{
    Before b;
    b.score = m_game.s.score;
    b.level = m_game.s.level;
    b.at = {m_ui.Image2->y(), m_ui.Image2->x()};
    b.drop = m_game.previewDrop(b.at.top, b.at.left);
    return b;
}

QString FigureInput::afterwards(const Before &b)
{
    const GameState &s = m_game.s;
    QStringList said;
    const bool few = brief();
    if (s.level != b.level)
        said << (few ? PlaySpeech::levelChangedBrief(s.level, s.level > b.level)
                     : PlaySpeech::levelChanged(s.level, s.level > b.level));
    if (!m_recordSaid && s.maxscore > m_recordToBeat && s.score == s.maxscore) {
        said << (few ? PlaySpeech::newRecordBrief() : PlaySpeech::newRecord(s.maxscore));
        m_recordSaid = true;
    }
    if (!few)
        said << PlaySpeech::figures(s.fig, s.fig2);
    return said.join(QLatin1Char(' '));
}

void FigureInput::say(const QString &text)
{
    Accessibility::announce(m_ui.Image1, text);
}

void FigureInput::controlsMade()
{
    // The board is where the play is, for the keyboard and a screen reader:
    // first in the Tab order, then the pictures that take clicks (refresh,
    // NEW, information), then the check boxes. The pictures take the keyboard
    // from Tab only: a click on them leaves it on the board.
    m_ui.Image1->setFocusPolicy(Qt::StrongFocus);
    for (QWidget *picture : {m_ui.Image3, m_ui.Image4, m_ui.Image5})
        picture->setFocusPolicy(Qt::TabFocus);
    QWidget::setTabOrder(m_ui.Button1, m_ui.Image1);
    QWidget::setTabOrder(m_ui.Image1, m_ui.Image3);
    QWidget::setTabOrder(m_ui.Image3, m_ui.Image4);
    QWidget::setTabOrder(m_ui.Image4, m_ui.Image5);
    QWidget::setTabOrder(m_ui.Image5, m_ui.CheckBox2);
    m_ui.Image1->setFocus(Qt::OtherFocusReason);
    // Round the board's cells, as the window lays them out.
    m_focusRing = std::make_unique<FocusRing>(m_ui.Image1->window(), m_ui.Image1,
                                              BoardGeometry{}.boardWidth());
    say(PlaySpeech::keysHelp());
    qApp->installEventFilter(this);
}

void FigureInput::gameLoaded()
{
    m_loaded = true;
    m_recordToBeat = m_game.s.maxscore;
    m_recordSaid = false;
    say(QStringList{PlaySpeech::figures(m_game.s.fig, m_game.s.fig2), PlaySpeech::keysHelp()}.join(
        QLatin1Char(' ')));
}

void FigureInput::backToPlay(bool newGame)
{
    // The board is heard by its name first, then what is new.
    m_ui.Image1->setFocus(Qt::OtherFocusReason);
    if (newGame) {
        Accessibility::gameLost(m_ui, QString());
        m_recordToBeat = m_game.s.maxscore;
        m_recordSaid = false;
        say(brief() ? PlaySpeech::newGame()
                    : QStringList{PlaySpeech::newGame(),
                                  PlaySpeech::figures(m_game.s.fig, m_game.s.fig2)}
                          .join(QLatin1Char(' ')));
    }
}

void FigureInput::updateLanding()
{
    if ((m_ui.CheckBox3->isChecked() && (m_game.s.tik || m_keyDrag)) || hintShown()) {
        m_ui.landing->setPreview(m_game.previewDrop(m_ui.Image2->y(), m_ui.Image2->x()),
                                 m_game.geometry());
        m_ui.landing->show();
    } else {
        m_ui.landing->hide();
    }
}

void FigureInput::setFigureTop(int top)
{
    m_keyDrag = false;
    m_ui.Image2->move(m_ui.Image2->x(), top);
    updateLanding();
}

void FigureInput::setFigureLeft(int left)
{
    m_keyDrag = false;
    m_ui.Image2->move(left, m_ui.Image2->y());
    updateLanding();
}

} // namespace tessarin
