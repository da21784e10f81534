// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/trace.h"

#include "game/nullview.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <istream>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace tessarin::sim {

namespace {

// Writes the text trace of a game and checks such a trace by playing it again. GameTrace builds
// the text in order: the constructor writes the game line, action() one line before each move is
// carried out, finish() the end line. replay() reads the file line by line, sets up each game from
// its seeds, compares every action line with its own game and then carries the move out, throwing
// at the first difference. Both sides share state_hash(), so a change to what it hashes, or in
// what order, makes traces written earlier fail.
constexpr std::string_view kFirstLine = "# tessarin-sim trace, format 1";

// Takes the value a byte at a time, lowest first, by shifts, so the hash does not depend on the
// byte order of the machine. The cast to unsigned keeps negative scores well defined: -1 goes in
// as four bytes of FF.
void add(std::uint64_t &h, std::int32_t v)
{
    const auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i) {
        h ^= (u >> (8 * i)) & 0xFFu;
        h *= 0x100000001B3ULL;
    }
}

std::string hex(std::uint64_t v)
{
    // Sixteen digits and the terminating zero. The padding matters, as hash_field() refuses
    // anything but 16 digits: 255 is written as 00000000000000ff.
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
    return buf;
}

// The fields of a line, split at single spaces; nullopt when the line holds
// anything else between or around its fields (a tab, two spaces, a space at
// either end).
std::optional<std::vector<std::string_view>> fields(std::string_view line)
{
    // The parts are views into the caller's line and go stale as soon as that line is changed.
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (true) {
        const std::size_t j = std::min(line.find(' ', i), line.size());
        // An empty field is how a misplaced space shows itself: for "a b " the last round starts
        // at the end of the line, so j equals i. An empty line is refused the same way.
        if (j == i || line.substr(i, j - i).find('\t') != std::string_view::npos)
            return std::nullopt;
        out.push_back(line.substr(i, j - i));
        if (j == line.size())
            return out;
        i = j + 1;
    }
}

// A state hash as the trace writes it: 16 lower-case hexadecimal digits.
std::optional<std::uint64_t> hash_field(std::string_view text)
{
    // Checked by hand because from_chars would also take upper-case digits and shorter numbers.
    // Sixteen hexadecimal digits fill 64 bits exactly, so the conversion below cannot fail or
    // overflow.
    if (text.size() != 16 || text.find_first_not_of("0123456789abcdef") != std::string_view::npos)
        return std::nullopt;
    std::uint64_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value, 16);
    return value;
}

// Reads one line of at most `limit` characters (the line end not counted).
enum class LineRead
{
    // A line was read, possibly an empty one; a last line without a line end counts too.
    Line,
    // Nothing was left to read.
    End,
    // The limit was passed; the rest of the line is still unread.
    TooLong
};

// Reads from the stream buffer character by character, so that the string cannot grow past the
// limit whatever the file holds. A carriage return is kept and counts towards the limit.
LineRead read_line(std::istream &in, std::string &line, std::size_t limit)
{
    line.clear();
    std::streambuf &buf = *in.rdbuf();
    while (true) {
        const int c = buf.sbumpc();
        if (c == std::char_traits<char>::eof()) {
            // Reading from the buffer directly does not touch the state of the stream, so the end
            // is recorded here.
            in.setstate(std::ios::eofbit);
            return line.empty() ? LineRead::End : LineRead::Line;
        }
        if (c == '\n')
            return LineRead::Line;
        // Tested before the character is added: with a limit of 1024, a line of 1024 characters
        // passes and the 1025th character ends the reading.
        if (line.size() == limit)
            return LineRead::TooLong;
        line.push_back(static_cast<char>(c));
    }
}

// The whole text must be the number: "12x", "+5", " 5" and values too large for T give nullopt,
// and so does "-1" for an unsigned T.
template <typename T> std::optional<T> number(std::string_view text, int base = 10)
{
    T value{};
    const char *end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value, base);
    if (text.empty() || ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

} // namespace

std::uint64_t state_hash(const GameState &s)
{
    std::uint64_t h = 0xCBF29CE484222325ULL;
    // The order of these calls is part of the trace format, since each step mixes into the result
    // of the one before.
    add(h, s.score);
    add(h, s.maxscore);
    add(h, s.level);
    add(h, s.fg1);
    add(h, s.fg2);
    // The arrays are read from index 1; whatever stands at index 0 does not enter the hash.
    for (int a = 1; a <= 3; ++a)
        for (int b = 1; b <= 3; ++b)
            add(h, s.fig[a][b]);
    for (int a = 1; a <= 3; ++a)
        for (int b = 1; b <= 3; ++b)
            add(h, s.fig2[a][b]);
    for (int r = 1; r <= BoardGeometry::rows; ++r)
        for (int c = 1; c <= BoardGeometry::columns; ++c)
            add(h, s.poligon[r][c]);
    return h;
}

// Each line starts with '#', so replay() passes over them, except the first, which it compares
// word for word. The options must hold no line break, or the rest of them would stand on a line of
// its own.
std::string trace_header(const std::string &options)
{
    std::string out(kFirstLine);
    out += "\n# run: tessarin-sim " + options +
           "\n# game INDEX player NAME seed SEED draws DRAWSEED"
           "\n# ACTION STATEHASH SCORE drop TOP LEFT POINTS | ACTION STATEHASH SCORE refresh -5"
           "\n# end actions N peak PEAK lost 0|1\n";
    return out;
}

// The draw seed follows from seed and index, but is written as well so that replay() can check the
// three against each other. The player's name must hold no space, as replay() expects exactly
// eight fields.
GameTrace::GameTrace(std::string_view player, std::uint64_t seed, std::uint64_t index)
{
    m_text = "game " + std::to_string(index) + " player " + std::string(player) + " seed " +
             std::to_string(seed) + " draws " + std::to_string(game_seed(seed, index)) + "\n";
}

void GameTrace::action(const Game &game, const Action &action)
{
    // Actions are numbered from 1, and replay() insists on an unbroken sequence.
    ++m_actions;
    m_text += std::to_string(m_actions);
    m_text += ' ';
    // Hash and score are those before the move, so the call has to come before the game carries it
    // out; replay() compares them at the same point.
    m_text += hex(state_hash(game.s));
    m_text += ' ';
    m_text += std::to_string(game.s.score);
    if (action.refresh) {
        m_text += " refresh -5\n";
        return;
    }
    // The points as the rules give them for this drop, not as the player
    // predicted them.
    const DropPreview drop = game.previewDrop(action.position.top, action.position.left);
    m_text += " drop " + std::to_string(action.position.top) + ' ' +
              std::to_string(action.position.left) + ' ' + std::to_string(drop.points) + '\n';
}

// These figures come from the result of the game, not from the lines above, so replay() can hold
// them against its own count, peak and loss.
void GameTrace::finish(const GameResult &result)
{
    m_text += "end actions " + std::to_string(result.actions) + " peak " +
              std::to_string(result.peak) + " lost " + (result.lost ? "1" : "0") + "\n";
}

std::string replay(const std::string &path)
{
    // Opened as binary so that the bytes arrive unchanged on every platform; a carriage return
    // before the line end is taken off further down.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path + ": " + std::strerror(errno));

    std::string line;
    long lineNumber = 0;
    // This always throws, which the checks below rely on: after "if (!x) fail(...)" the optional x
    // holds a value and may be read.
    auto fail = [&](const std::string &what) {
        throw std::runtime_error(path + " line " + std::to_string(lineNumber) + ": " + what);
    };
    // The longest line a trace holds is well under this; a file with longer
    // ones is no trace, however long it goes on.
    constexpr std::size_t kLongestLine = 1024;
    // The number is raised before reading, so errors name the line just read, and those raised at
    // the end of the file name the one after the last.
    auto next = [&] {
        ++lineNumber;
        const LineRead r = read_line(in, line, kLongestLine);
        if (r == LineRead::TooLong)
            fail("longer than " + std::to_string(kLongestLine) + " characters");
        return r == LineRead::Line;
    };

    // The result can be ignored: an empty file leaves the line empty, and the comparison below
    // refuses it.
    next();
    if (line != kFirstLine)
        fail("not a tessarin-sim trace (the first line should read \"" + std::string(kFirstLine) +
             "\")");

    // The game being replayed.
    struct Replayed
    {
        std::uint64_t index = 0;
        // View and random source stand before the game that is built on them, because members are
        // destroyed in reverse order and these two thus outlive it.
        NullView view;
        std::unique_ptr<SeededRandom> random;
        std::unique_ptr<Game> game;
        std::unique_ptr<Player> player; // the one the game line names
        std::string name;
        int actions = 0;
        // Highest score reached after a drop, starting from 0.
        std::int32_t peak = 0;
        // Set once a refresh takes the score below zero.
        bool lost = false;
        std::string previous; // the last action, as the errors name it
    };
    // Empty between games: a game line fills it, an end line clears it.
    std::unique_ptr<Replayed> current;
    long games = 0, actions = 0;

    while (next()) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Blank lines and comments may stand anywhere, inside a game too.
        if (line.empty() || line[0] == '#')
            continue;
        const std::optional<std::vector<std::string_view>> split = fields(line);
        if (!split)
            fail(line.find_first_not_of(" \t") == std::string::npos
                     ? "a line of only spaces or tabs"
                     : "the fields of a line are parted by one space each, with none around them");
        // These are views into the line, valid until next() reads another; what has to last
        // longer, such as the player's name, is copied.
        const std::vector<std::string_view> &f = *split;
        if (f[0] == "game") {
            if (current)
                fail("game " + std::to_string(current->index) + " has no end line");
            // They stay empty if the field count or a keyword is wrong, so one test below covers a
            // bad layout and a bad number alike.
            std::optional<std::uint64_t> index, seed, draws;
            if (f.size() == 8 && f[2] == "player" && f[4] == "seed" && f[6] == "draws") {
                index = number<std::uint64_t>(f[1]);
                seed = number<std::uint64_t>(f[5]);
                draws = number<std::uint64_t>(f[7]);
            }
            if (!index || !seed || !draws)
                fail("a game line reads \"game INDEX player NAME seed SEED draws DRAWSEED\"");
            const std::optional<PlayerKind> kind = player_kind(f[3]);
            if (!kind)
                fail("game " + std::to_string(*index) + ": no player is named \"" +
                     std::string(f[3]) + "\"");
            // Ties the draws to the seed and index named, so a game line cannot claim a seed its
            // game was not drawn from.
            if (game_seed(*seed, *index) != *draws)
                fail("game " + std::to_string(*index) + ": draws " + std::to_string(*draws) +
                     " are not those of seed " + std::to_string(*seed));
            current = std::make_unique<Replayed>();
            current->index = *index;
            current->random = std::make_unique<SeededRandom>(*draws);
            current->game = std::make_unique<Game>(current->view, *current->random);
            first_start(*current->game);
            current->player = make_player(*kind, 0);
            // The player gets its seed from the draws, so that its choices can be repeated from
            // the game line alone.
            current->player->start_game(player_seed(*draws));
            current->name = std::string(f[3]);
            ++games;
            continue;
        }
        if (!current)
            fail("an action or end line before any game line");
        Game &game = *current->game;
        const std::string where = "game " + std::to_string(current->index);
        if (f[0] == "end") {
            std::optional<int> n, peak, lost;
            if (f.size() == 7 && f[1] == "actions" && f[3] == "peak" && f[5] == "lost") {
                n = number<int>(f[2]);
                peak = number<int>(f[4]);
                lost = number<int>(f[6]);
            }
            if (!n || !peak || !lost)
                fail("an end line reads \"end actions N peak PEAK lost 0|1\"");
            // The three figures are compared with what the replay counted itself, then the game is
            // closed so that another may begin.
            if (*n != current->actions)
                fail(where + ": the end line says " + std::to_string(*n) +
                     " actions, the game had " + std::to_string(current->actions));
            if (*peak != current->peak)
                fail(where + ": the end line says peak " + std::to_string(*peak) +
                     ", the rules give " + std::to_string(current->peak));
            if ((*lost != 0) != current->lost)
                fail(where + (current->lost ? ": the game was lost, the end line says not"
                                            : ": the game was not lost, the end line says it was"));
            current.reset();
            continue;
        }

        // An action.
        const int expected = current->actions + 1;
        // Fewer than four fields are refused here, which makes f[1] to f[3] valid below.
        const std::optional<int> n = number<int>(f[0]);
        if (!n || f.size() < 4)
            fail(where + ": an action line reads \"ACTION STATEHASH SCORE drop TOP LEFT POINTS\" "
                         "or \"ACTION STATEHASH SCORE refresh -5\"");
        // The move as errors name it: the line "12 HASH 30 drop 40 80 6" becomes "action 12 (drop
        // 40 80 6)".
        std::string action = "action " + std::to_string(*n);
        for (std::size_t i = 3; i < f.size(); ++i)
            action += (i == 3 ? " (" : " ") + std::string(f[i]);
        action += ")";
        if (*n != expected)
            fail(where + ", " + action + ": expected action " + std::to_string(expected));
        // After a losing refresh, the game can be followed by its end line but by no further
        // action.
        if (current->lost)
            fail(where + ", " + action + ": the game was already lost");
        const std::optional<std::uint64_t> hash = hash_field(f[1]);
        const std::optional<std::int32_t> score = number<std::int32_t>(f[2]);
        if (!hash)
            fail(where + ", " + action +
                 ": the state hash is not 16 lower-case hexadecimal digits");
        if (!score)
            fail(where + ", " + action + ": the score is not a number");
        // This is the state before the move, so a difference comes from the set-up or an earlier
        // action; hence the message names the previous one.
        if (*hash != state_hash(game.s))
            fail(where + ", " + action + ": the state before it is not the one the rules reach " +
                 (current->previous.empty() ? std::string("at the start")
                                            : "after " + current->previous) +
                 " (" + hex(state_hash(game.s)) + ")");
        if (*score != game.s.score)
            fail(where + ", " + action + ": score " + std::to_string(*score) + ", the rules give " +
                 std::to_string(game.s.score));
        const std::int32_t before = game.s.score;
        std::int32_t points = 0;
        // What the player named plays here; told after the rules have had
        // their say about the move in the trace.
        const Action chosen = current->player->choose(game);
        // For a refresh the position plays no part, so the caller passes zeros.
        auto playedBy = [&](bool refresh, std::int32_t top, std::int32_t left) {
            if (chosen.refresh == refresh &&
                (refresh || (chosen.position.top == top && chosen.position.left == left)))
                return;
            fail(where + ", " + action + ": " + current->name + " plays " +
                 (chosen.refresh ? std::string("refresh")
                                 : "drop " + std::to_string(chosen.position.top) + ' ' +
                                       std::to_string(chosen.position.left)) +
                 " here");
        };
        if (f[3] == "refresh" && f.size() == 5) {
            const std::optional<int> p = number<int>(f[4]);
            if (!p)
                fail(where + ", " + action + ": the points are not a number");
            points = *p;
            if (points != -5)
                fail(where + ", " + action + ": " + std::to_string(points) +
                     " points, the rules give -5");
            playedBy(true, 0, 0);
            game.Image3Click();
            if (game.s.score < 0)
                current->lost = true;
        } else if (f[3] == "drop" && f.size() == 7) {
            const std::optional<std::int32_t> top = number<std::int32_t>(f[4]);
            const std::optional<std::int32_t> left = number<std::int32_t>(f[5]);
            const std::optional<int> p = number<int>(f[6]);
            if (!top || !left || !p)
                fail(where + ", " + action + ": the position or the points are not numbers");
            points = *p;
            // The checks run from the rules to the player: whether the figure fits, what it
            // brings, whether the named player would do it. check_fig() then changes the game, so
            // they must all come first.
            if (!game.testPlacement(*top, *left).fits)
                fail(where + ", " + action + ": the game refuses this drop");
            if (game.previewDrop(*top, *left).points != points)
                fail(where + ", " + action + ": " + std::to_string(points) +
                     " points, the rules give " +
                     std::to_string(game.previewDrop(*top, *left).points));
            playedBy(false, *top, *left);
            game.check_fig(*top, *left);
            // A refresh needs no such line, as it lowers the score.
            current->peak = std::max(current->peak, game.s.score);
        } else {
            fail(where + ", " + action +
                 ": the move is neither \"drop TOP LEFT POINTS\" nor "
                 "\"refresh -5\"");
        }
        // Compares the points with what the move really did to the score, after the preview has
        // been checked: from 30 to 36 a trace must say 6.
        if (game.s.score - before != points)
            fail(where + ", " + action + ": " + std::to_string(points) +
                 " points, the rules give " + std::to_string(game.s.score - before));
        current->actions = expected;
        current->previous = action;
        ++actions;
    }
    if (in.bad())
        throw std::runtime_error("cannot read " + path + ": " + std::strerror(errno));
    // A file cut off in the middle of a game is refused, even if all its actions matched.
    if (current)
        fail("the trace ends inside game " + std::to_string(current->index));
    if (games == 0)
        fail("the trace holds no game");
    return path + ": " + std::to_string(games) + (games == 1 ? " game, " : " games, ") +
           std::to_string(actions) + " actions, all as the rules play them";
}

} // namespace tessarin::sim
