// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "save/bestgamesfile.h"

#include "save/atomicfile.h"
#include "save/boundedfile.h"
#include "save/inifile.h"

#include <QFile>
#include <QStringDecoder>

#include <limits>
#include <set>

#include <fcntl.h>
#include <sys/stat.h>

namespace tessarin {

namespace {

// [best] and [game] must be present; [saved] may be absent, and its serial key tells parse()
// whether it is there.
const QByteArray kBest = QByteArrayLiteral("best");
const QByteArray kGame = QByteArrayLiteral("game");
const QByteArray kSaved = QByteArrayLiteral("saved");
// No value can hold a line feed: a key that reads back as this is missing.
const QString kMissing = QStringLiteral("\n");

// Counts and serial numbers stay far below what a 64-bit integer holds.
constexpr std::int64_t kMaxCount = 999'999'999'999'999;

// Accepts an optional minus and then only the digits 0 to 9, so an empty text, a lone minus, a
// plus sign or a space gives nullopt. Leading zeros count towards the 19 digits.
std::optional<std::int64_t> number(const QString &text, std::int64_t min, std::int64_t max)
{
    qsizetype i = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    if (i == text.size() || text.size() - i > 19)
        return std::nullopt;
    std::uint64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        magnitude = magnitude * 10 + (c - u'0'); // 19 digits cannot overflow 64 bits
    }
    // Nineteen digits can still pass the signed range: 9999999999999999999 fits the unsigned type
    // but not the signed one. The check must come before the cast.
    if (magnitude > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
        return std::nullopt;
    const auto value = static_cast<std::int64_t>(magnitude);
    const std::int64_t signedValue = text.startsWith(QLatin1Char('-')) ? -value : value;
    if (signedValue < min || signedValue > max)
        return std::nullopt;
    return signedValue;
}

// Base64 has no comma or line feed, so a name cannot split a row or end its line: "A,B" is stored
// as QSxC. nameOf() turns it back.
QByteArray nameField(const std::string &name)
{
    return QByteArray::fromStdString(name).toBase64();
}

std::optional<std::string> nameOf(const QString &field)
{
    const auto decoded = QByteArray::fromBase64Encoding(
        field.toLatin1(), QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || field.contains(QChar(u'\uFFFD')))
        return std::nullopt;
    // The name is kept as its bytes; they must be UTF-8 text.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoder converts only when its result becomes a QString, so this variable is needed for
    // hasError() to report on the name. Being stateless, it counts a sequence cut off at the end
    // as an error.
    const QString text = utf8(decoded.decoded);
    if (utf8.hasError())
        return std::nullopt;
    return decoded.decoded.toStdString();
}

// Reads the rows and the running game; the first fault found is the reason.
struct Reader
{
    const IniFile &file;
    // Empty until something fails; later faults do not replace it, so the message names the
    // earliest.
    QString why;

    // A missing key gives kMissing and records the reason, so callers must compare before using
    // the text.
    QString value(const QByteArray &section, const QByteArray &key)
    {
        const QString v = file.readString(section, key, kMissing);
        if (v == kMissing && why.isEmpty())
            //: %1 is a key, %2 a section of the file.
            why = BestGamesFile::tr("no %1 in [%2]")
                      .arg(QString::fromLatin1(key), QString::fromLatin1(section));
        return v;
    }
    // This form looks the key up; the other takes text already in hand, such as one field of a
    // row. Both leave `to` untouched on failure.
    template <typename T>
    bool take(const QByteArray &section, const QByteArray &key, T &to, std::int64_t min,
              std::int64_t max)
    {
        const QString v = value(section, key);
        if (v == kMissing)
            return false;
        return take(v, QString::fromLatin1(key), to, min, max);
    }
    template <typename T>
    bool take(const QString &v, const QString &what, T &to, std::int64_t min, std::int64_t max)
    {
        const auto n = number(v, min, max);
        if (!n) {
            if (why.isEmpty())
                //: %1 is a key of the file.
                why = BestGamesFile::tr("%1 out of range or not a number").arg(what);
            return false;
        }
        // The caller's bounds must fit T, since the cast itself checks nothing.
        to = static_cast<T>(*n);
        return true;
    }
    bool fail(const QString &reason)
    {
        if (why.isEmpty())
            why = reason;
        return false;
    }

    // The field order is the one text() writes: serial, peak, level, placements, lines, date,
    // name. Fields are stored as they pass, so after a failure r may be partly filled and must be
    // dropped.
    bool row(const QString &text, GameRecord &r, const QString &what)
    {
        const QStringList f = text.split(QLatin1Char(','));
        // Empty parts are counted, so a row with an empty name still has seven.
        if (f.size() != 7)
            return fail(BestGamesFile::tr("%1 does not have seven fields").arg(what));
        constexpr std::int64_t maxInt = std::numeric_limits<std::int32_t>::max();
        if (!take(f[0], what, r.serial, 1, kMaxCount) || !take(f[1], what, r.peak, 0, maxInt) ||
            !take(f[2], what, r.level, 0, 12) || !take(f[3], what, r.placements, 0, kMaxCount) ||
            !take(f[4], what, r.lines, 0, kMaxCount))
            return false;
        if (!LocalDateTime::parse(f[5].toStdString(), r.ended))
            return fail(BestGamesFile::tr("%1 has no valid date").arg(what));
        const auto name = nameOf(f[6]);
        if (!name)
            return fail(BestGamesFile::tr("%1 has no valid name").arg(what));
        r.name = *name;
        return true;
    }
};

// The keys must match those readGame() asks for. The ended flag is left to the caller, just as
// readGame() leaves it to parse().
QByteArray gameText(const RunningGame &g, std::int32_t score)
{
    QByteArray t;
    t += "serial=" + QByteArray::number(g.serial) + '\n';
    t += "name=" + nameField(g.name) + '\n';
    t += "peak=" + QByteArray::number(g.peak) + '\n';
    t += "level=" + QByteArray::number(g.level) + '\n';
    t += "placements=" + QByteArray::number(g.placements) + '\n';
    t += "lines=" + QByteArray::number(g.lines) + '\n';
    t += "score=" + QByteArray::number(score) + '\n';
    t += "refreshes=" + QByteArray::number(g.refreshes) + '\n';
    t += "played=" + QByteArray::number(g.played) + '\n';
    return t;
}

// A game's keys in `section` (score included); false at the first fault.
bool readGame(Reader &in, const QByteArray &section, RunningGame &g, std::int32_t &score)
{
    constexpr std::int64_t maxInt = std::numeric_limits<std::int32_t>::max();
    constexpr std::int64_t minInt = std::numeric_limits<std::int32_t>::min();
    bool ok = in.take(section, "serial", g.serial, 1, kMaxCount);
    if (ok) {
        const QString v = in.value(section, "name");
        // When the key is missing, value() has already noted that, and fail() below keeps the
        // earlier reason.
        const auto name = v == kMissing ? std::nullopt : nameOf(v);
        ok = name.has_value() || in.fail(BestGamesFile::tr("the game has no valid name"));
        if (ok)
            g.name = *name;
    }
    ok = ok && in.take(section, "peak", g.peak, 0, maxInt);
    ok = ok && in.take(section, "level", g.level, 0, 12);
    ok = ok && in.take(section, "placements", g.placements, 0, kMaxCount);
    ok = ok && in.take(section, "lines", g.lines, 0, kMaxCount);
    ok = ok && in.take(section, "score", score, minInt, maxInt);
    // Written since the history of games was kept: a file of an earlier
    // version has neither.
    for (auto [key, to] : {std::pair{"refreshes", &g.refreshes}, std::pair{"played", &g.played}}) {
        // Read straight from the file, because Reader::value() would record a missing key as a
        // fault. Without the key, the field keeps the value it had.
        const QString v = in.file.readString(section, key, kMissing);
        ok = ok && (v == kMissing || in.take(v, QString::fromLatin1(key), *to, 0, kMaxCount));
    }
    return ok;
}

} // namespace

BestGamesFile::BestGamesFile(QString path) : m_file(std::move(path), maxSize, true) {}

// The inverse of parse(): what is written here must pass the key names and ranges checked there,
// or the next load rejects the whole file.
QByteArray BestGamesFile::text(const BestGamesRecord &record)
{
    QByteArray t = "; Tessarin: the ten best games, and the game being played\n";
    if (record.saved) {
        t += "[saved]\n";
        t += gameText(record.saved->running, record.saved->score);
        t += QByteArray("ended=") + (record.saved->running.ended ? '1' : '0') + '\n';
    }
    t += "[best]\n";
    // parse() refuses a count above the capacity, so surplus rows are left out and the count
    // written is the reduced one.
    const std::size_t count = std::min(record.rows.size(), BestGames::capacity);
    t += "rows=" + QByteArray::number(static_cast<qulonglong>(count)) + '\n';
    for (std::size_t i = 0; i < count; ++i) {
        const GameRecord &r = record.rows[i];
        t += "row" + QByteArray::number(static_cast<qulonglong>(i + 1)) + '=' +
             QByteArray::number(r.serial) + ',' + QByteArray::number(r.peak) + ',' +
             QByteArray::number(r.level) + ',' + QByteArray::number(r.placements) + ',' +
             QByteArray::number(r.lines) + ',' + QByteArray::fromStdString(r.ended.text()) + ',' +
             nameField(r.name) + '\n';
    }
    t += "[game]\n";
    t += gameText(record.running, record.score);
    t += "last=" + QByteArray::number(record.lastEnded) + '\n';
    t += QByteArray("ended=") + (record.running.ended ? '1' : '0') + '\n';
    return t;
}

// All or nothing: a fault gives nullopt and, when why is given, the first reason. On success *why
// is left alone.
std::optional<BestGamesRecord> BestGamesFile::parse(const QByteArray &text, QString *why)
{
    const IniFile file(text);
    Reader in{file, {}};
    BestGamesRecord record;
    RunningGame &g = record.running;

    bool ok = true;
    std::size_t rows = 0;
    // Sets how many rows are looked for: with rows=3, row1 to row3 must all exist and a row4 is
    // ignored.
    ok = ok && in.take(kBest, "rows", rows, 0, BestGames::capacity);
    std::set<std::int64_t> serials;
    for (std::size_t i = 1; ok && i <= rows; ++i) {
        const QByteArray key = "row" + QByteArray::number(static_cast<qulonglong>(i));
        const QString v = in.value(kBest, key);
        GameRecord r;
        ok = v != kMissing && in.row(v, r, QString::fromLatin1(key));
        // A serial stands for one game, so a second row with the same one makes the file invalid.
        if (ok && !serials.insert(r.serial).second)
            ok = in.fail(tr("%1 repeats a game").arg(QString::fromLatin1(key)));
        if (ok)
            record.rows.push_back(r);
    }
    ok = ok && readGame(in, kGame, g, record.score);
    ok = ok && in.take(kGame, "last", record.lastEnded, 0, kMaxCount);
    int ended = 0;
    ok = ok && in.take(kGame, "ended", ended, 0, 1);
    g.ended = ended == 1;
    // Only the serial decides: a [saved] section without it is passed over, but once it is there
    // the other required keys must be valid too.
    if (ok && file.readString(kSaved, "serial", kMissing) != kMissing) {
        PairedGame saved;
        int savedEnded = 0;
        ok = readGame(in, kSaved, saved.running, saved.score) &&
             in.take(kSaved, "ended", savedEnded, 0, 1);
        saved.running.ended = savedEnded == 1;
        record.saved = saved;
    }

    if (!ok) {
        if (why)
            *why = in.why;
        return std::nullopt;
    }
    // Written in table order; a file put together by hand is put in order.
    BestGames ordered;
    ordered.assign(record.rows);
    record.rows = ordered.rows();
    return record;
}

BestGamesFile::Status BestGamesFile::load(BestGamesRecord &to)
{
    // Cleared first, so a text that does not parse leaves the caller with an empty record rather
    // than its old contents.
    to = BestGamesRecord();
    auto parsed = [&to](const QByteArray &text, QString *why) {
        auto record = parse(text, why);
        if (record)
            to = std::move(*record);
        return record.has_value();
    };
    return m_file.load(parsed, [this](const QString &why) {
        //: %1 and %3 are file names, %2 the reason.
        return tr("%1 cannot be read as the table of best games (%2); the table starts empty "
                  "and the file will be kept as %3")
            .arg(path(), why, asidePath());
    });
}

bool BestGamesFile::store(const BestGamesRecord &record)
{
    // The whole file is rebuilt from the record; the callback only words the message for the
    // reason it is given.
    return m_file.store(text(record), [this](const QString &why) {
        //: %1 is a file name, %2 the reason.
        return tr("the table of best games could not be written to %1 (%2)").arg(path(), why);
    });
}

} // namespace tessarin
