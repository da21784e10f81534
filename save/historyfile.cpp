// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "save/historyfile.h"

#include <QList>
#include <QStringDecoder>

#include <limits>

namespace tessarin {

namespace {

// Converts the history of games to a line-based text and back, and hands both conversions to the
// kept file for loading and storing. text() writes a version, the summary of earlier games, a line
// for each listed game and a closing count; parse() goes through the same sections in that order
// and refuses the whole text at the first line that does not fit. What text() writes has to stay
// within the ranges and the name limit that parse() checks, or the next load would refuse the
// file.
constexpr std::int64_t kMaxHistoryCount = 999'999'999'999'999;
constexpr std::int64_t kMaxHistoryInt = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kMinHistoryInt = std::numeric_limits<std::int32_t>::min();

// The whole field must be one decimal number from min to max, both included. An empty field gives
// nullopt, so a missing figure is not taken for 0.
std::optional<std::int64_t> number(const QByteArray &text, std::int64_t min, std::int64_t max)
{
    bool ok = false;
    const qlonglong v = text.toLongLong(&ok);
    // toLongLong takes spaces and a plus sign; the file's numbers have neither.
    if (!ok || text.isEmpty() || text.front() == '+' || text.front() == ' ' || text.back() == ' ' ||
        v < min || v > max)
        return std::nullopt;
    return v;
}

// Control characters are escaped so that a line break in a name cannot end the game's line, and %
// itself so that unescapeName() can tell an escape from plain text: "50%" becomes "50%25". Commas
// stay as they are, since the name is the last field.
QByteArray escapeName(const std::string &name)
{
    QByteArray out;
    for (const char ch : name) {
        // Unsigned, because a plain char may be negative, and the UTF-8 bytes from 0x80 up would
        // then pass for control characters below 0x20.
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7f || c == '%')
            out += '%' + QByteArray::number(c, 16).rightJustified(2, '0').toUpper();
        else
            out += ch;
    }
    return out;
}

std::optional<std::string> unescapeName(const QByteArray &field)
{
    QByteArray out;
    for (qsizetype i = 0; i < field.size(); ++i) {
        const auto c = static_cast<unsigned char>(field[i]);
        if (c < 0x20 || c == 0x7f)
            return std::nullopt;
        if (c != '%') {
            out += field[i];
            continue;
        }
        bool ok = false;
        const int v = field.mid(i + 1, 2).toInt(&ok, 16);
        // mid() returns whatever is left when the field ends early: for "%2" it gives "2", which
        // converts well, and only the length test (0 + 2 >= 2) refuses it.
        if (!ok || i + 2 >= field.size())
            return std::nullopt;
        out += static_cast<char>(v);
        i += 2;
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoder does its work when the result is turned into a QString, so hasError() has
    // nothing to tell before this line. The QString is then dropped and the bytes themselves are
    // returned.
    [[maybe_unused]] const QString text = utf8(out);
    if (utf8.hasError() || out.size() > qsizetype(GameHistory::nameLimit))
        return std::nullopt;
    return out.toStdString();
}

QByteArray n(std::int64_t v)
{
    return QByteArray::number(static_cast<qlonglong>(v));
}

bool parseGame(const QByteArray &line, PlayedGame &g)
{
    // Nine fields, then the name (which may hold commas).
    QList<QByteArray> f;
    qsizetype from = 0;
    for (int i = 0; i < 9; ++i) {
        const qsizetype comma = line.indexOf(',', from);
        if (comma < 0)
            return false;
        f << line.mid(from, comma - from);
        from = comma + 1;
    }
    const auto name = unescapeName(line.mid(from));
    const auto serial = number(f[0], 1, kMaxHistoryCount);
    const auto score = number(f[2], kMinHistoryInt, kMaxHistoryInt);
    const auto peak = number(f[3], 0, kMaxHistoryInt);
    const auto level = number(f[4], 0, 12);
    const auto placements = number(f[5], 0, kMaxHistoryCount);
    const auto lines = number(f[6], 0, kMaxHistoryCount);
    const auto refreshes = number(f[7], 0, kMaxHistoryCount);
    const auto seconds = number(f[8], 0, kMaxHistoryCount);
    // One bad field refuses the line before the figures are copied into g. The ranges checked
    // above also make the narrowing casts below lossless.
    if (!name || !serial || !score || !peak || !level || !placements || !lines || !refreshes ||
        !seconds || !LocalDateTime::parse(f[1].toStdString(), g.ended))
        return false;
    g.serial = *serial;
    g.name = *name;
    g.score = static_cast<std::int32_t>(*score);
    g.peak = static_cast<std::int32_t>(*peak);
    g.level = static_cast<std::int32_t>(*level);
    g.placements = *placements;
    g.lines = *lines;
    g.refreshes = *refreshes;
    g.seconds = *seconds;
    return true;
}

// Five totals, then one count for each level from 0 to 12, 18 fields in all. On failure e may be
// left half filled; parse() then discards the history it belongs to.
bool parseEarlier(const QByteArray &value, EarlierGames &e)
{
    const QList<QByteArray> f = value.split(',');
    if (f.size() != 5 + 13)
        return false;
    const auto games = number(f[0], 0, kMaxHistoryCount);
    const auto best = number(f[1], 0, kMaxHistoryInt);
    const auto longest = number(f[2], 0, kMaxHistoryCount);
    const auto refreshes = number(f[3], 0, kMaxHistoryCount);
    const auto seconds = number(f[4], 0, kMaxHistoryCount);
    if (!games || !best || !longest || !refreshes || !seconds)
        return false;
    e.games = *games;
    e.best = static_cast<std::int32_t>(*best);
    e.longest = *longest;
    e.refreshes = *refreshes;
    e.seconds = *seconds;
    for (std::size_t i = 0; i < 13; ++i) {
        const auto count = number(f[qsizetype(5 + i)], 0, kMaxHistoryCount);
        if (!count)
            return false;
        e.byLevel[i] = *count;
    }
    return true;
}

} // namespace

HistoryFile::HistoryFile(QString path) : m_file(std::move(path), maxSize, false) {}

QByteArray HistoryFile::text(const GameHistory &h)
{
    QByteArray t = "; Tessarin: every game played to its end, the oldest first. A line a game:\n"
                   "; serial,ended,score,peak,level,placements,lines,refreshes,seconds,name\n";
    t += "[history]\nversion=" + n(version) + '\n';
    const EarlierGames &e = h.earlier;
    t += "earlier=" + n(e.games) + ',' + n(e.best) + ',' + n(e.longest) + ',' + n(e.refreshes) +
         ',' + n(e.seconds);
    for (const std::int64_t c : e.byLevel)
        t += ',' + n(c);
    t += "\n[games]\n";
    // The name is cut here as well as in add(), because games is a public list that can be filled
    // directly, and one name over the limit would make parse() refuse the whole file.
    for (const PlayedGame &g : h.games)
        t += n(g.serial) + ',' + QByteArray::fromStdString(g.ended.text()) + ',' + n(g.score) +
             ',' + n(g.peak) + ',' + n(g.level) + ',' + n(g.placements) + ',' + n(g.lines) + ',' +
             n(g.refreshes) + ',' + n(g.seconds) + ',' + escapeName(cutName(g.name)) + '\n';
    // The count comes last so that a file cut exactly between two lines, where no single line
    // looks damaged, is still noticed.
    t += "[end]\ngames=" + n(static_cast<std::int64_t>(h.games.size())) + '\n';
    return t;
}

std::optional<GameHistory> HistoryFile::parse(const QByteArray &text, QString *why)
{
    auto fail = [why](const QString &reason) -> std::optional<GameHistory> {
        if (why)
            *why = reason;
        return std::nullopt;
    };
    GameHistory h;
    enum
    {
        Before,
        History,
        Games,
        End
    } part = Before;
    std::optional<std::int64_t> versionSeen, endCount;
    bool earlierSeen = false;
    qsizetype at = 0, lineNo = 0;
    while (at < text.size()) {
        qsizetype end = text.indexOf('\n', at);
        if (end < 0)
            return fail(tr("the last line is cut"));
        QByteArray line = text.mid(at, end - at);
        at = end + 1;
        ++lineNo;
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.isEmpty() || line.startsWith(';'))
            continue;
        // part moves forward one section at a time, so a repeated or misplaced heading matches
        // none of these three tests and is refused further down.
        if (line == "[history]" && part == Before) {
            part = History;
        } else if (line == "[games]" && part == History) {
            part = Games;
        } else if (line == "[end]" && part == Games) {
            part = End;
        } else if (part == History && line.startsWith("version=")) {
            versionSeen = number(line.mid(8), 0, kMaxHistoryCount);
            // An optional without a value differs from any number, so an unreadable version is
            // refused here too.
            if (versionSeen != version)
                //: %1 is the version a file says it is.
                return fail(tr("version %1 is not one this version reads")
                                .arg(QString::fromLatin1(line.mid(8))));
        } else if (part == History && line.startsWith("earlier=")) {
            if (!parseEarlier(line.mid(8), h.earlier))
                return fail(tr("line %1 is not a summary").arg(lineNo));
            earlierSeen = true;
        } else if (part == Games) {
            PlayedGame g;
            if (!parseGame(line, g))
                return fail(tr("line %1 is not a game").arg(lineNo));
            // Tested before adding: the 10,000th game is taken and the next one fails the file.
            if (h.games.size() >= GameHistory::capacity)
                return fail(tr("more than %1 games").arg(GameHistory::capacity));
            h.games.push_back(std::move(g));
        } else if (part == End && line.startsWith("games=") && !endCount) {
            endCount = number(line.mid(6), 0, kMaxHistoryCount);
        } else {
            return fail(tr("line %1 is not understood").arg(lineNo));
        }
    }
    if (!versionSeen || !earlierSeen)
        return fail(tr("no version or summary"));
    // With two game lines and "games=3" the file is refused, as it is when the count is absent or
    // not a number.
    if (!endCount || *endCount != static_cast<std::int64_t>(h.games.size()))
        return fail(tr("the file is cut short"));
    return h;
}

HistoryFile::Status HistoryFile::load(GameHistory &to)
{
    // Emptied first and filled only from a text that parsed to its end, so a failed load leaves no
    // old games and no partial list.
    to = GameHistory();
    auto parsed = [&to](const QByteArray &text, QString *why) {
        auto h = parse(text, why);
        if (h)
            to = std::move(*h);
        return h.has_value();
    };
    return m_file.load(parsed, [this](const QString &why) {
        //: %1 and %3 are file names, %2 the reason.
        return tr("%1 cannot be read as the history of games (%2); the history starts empty "
                  "and the file will be kept as %3")
            .arg(path(), why, asidePath());
    });
}

bool HistoryFile::store(const GameHistory &history)
{
    // The complete history is turned into text at each store; nothing is appended to the text
    // stored before.
    return m_file.store(text(history), [this](const QString &why) {
        //: %1 is a file name, %2 the reason.
        return tr("the history of games could not be written to %1 (%2)").arg(path(), why);
    });
}

} // namespace tessarin
