#!/bin/bash
# SPDX-FileCopyrightText: 2026 Tessarin developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# program_start_test.sh <program> <data folder>
#
# The program as a shell starts it: --help, --version and mistakes answer without
# a display and without a window; Qt's own options still reach Qt; a start
# outside a data folder says so in one line, a display that is not there too;
# on a Wayland session with an X display the game asks for xcb, then wayland.
set -eu
program=$1
data=$2

. "$(cd "$(dirname "$0")" && pwd)/../install/lib.sh"

tmp=$(mktemp -d "${TMPDIR:-/tmp}/tessarin-start.XXXXXX")
xvfb_pid=
cleanup() {
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    rm -rf "$tmp"
}
trap cleanup EXIT

# Nothing of the caller's session leaks in.
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM QT_QPA_PLATFORM_PLUGIN_PATH XDG_SESSION_TYPE
export XDG_RUNTIME_DIR="$tmp/runtime"
mkdir -m 0700 "$XDG_RUNTIME_DIR"

empty="$tmp/empty dir"
play="$tmp/data dir"
mkdir -p "$empty" "$play"
cp -r "$data/mms" "$play/mms"

# answer <folder> <expected status> <args...>: runs to its end with no display at
# all and xcb asked for, so a window system touched would abort the program.
answer() {
    local dir=$1 want=$2
    shift 2
    status=0
    (cd "$dir" && QT_QPA_PLATFORM=xcb timeout 10 "$program" "$@" >"$tmp/out" 2>"$tmp/err") ||
        status=$?
    [ "$status" -eq "$want" ] ||
        fail "$*: exit status $status, expected $want; stderr: $(cat "$tmp/err")"
}

note "--help and --version: exit 0, text on standard output, nothing else"
for args in --help -h; do
    answer "$empty" 0 $args
    head -n 1 "$tmp/out" | grep -qx 'Usage: tessarin \[OPTION\]\.\.\.' || fail "$args: $(cat "$tmp/out")"
    [ ! -s "$tmp/err" ] || fail "$args wrote on stderr: $(cat "$tmp/err")"
done
for args in --version -v; do
    answer "$empty" 0 $args
    [ "$(cat "$tmp/out")" = "tessarin 1.2.0" ] || fail "$args printed: $(cat "$tmp/out")"
    [ ! -s "$tmp/err" ] || fail "$args wrote on stderr: $(cat "$tmp/err")"
done
answer "$empty" 0 -platform offscreen -style fusion --version
[ "$(cat "$tmp/out")" = "tessarin 1.2.0" ] || fail "--version after Qt options: $(cat "$tmp/out")"
[ -z "$(ls -A "$empty")" ] || fail "something was written where --help/--version ran: $(ls -A "$empty")"

note "the data folder is not looked at by --help or --version"
answer "$play" 0 --version
answer "$play" 0 --help
[ ! -e "$play/mms/set.ini" ] || fail "--help or --version made mms/set.ini"

note "an unknown option or a stray argument: exit 2, a clear message on stderr"
answer "$empty" 2 --no-such-option
grep -qF "tessarin: unknown option '--no-such-option'" "$tmp/err" || fail "message: $(cat "$tmp/err")"
grep -qF "tessarin --help" "$tmp/err" || fail "no pointer to --help: $(cat "$tmp/err")"
[ ! -s "$tmp/out" ] || fail "an error wrote on stdout: $(cat "$tmp/out")"
answer "$empty" 2 stray
grep -qF "tessarin: unexpected argument 'stray'" "$tmp/err" || fail "message: $(cat "$tmp/err")"
[ -z "$(ls -A "$empty")" ] || fail "a refused command line left files: $(ls -A "$empty")"

# runs <folder> <args...>: the game is started and must still be running after
# two seconds (a window up, waiting for the player); it is stopped then.
runs() {
    local dir=$1
    shift
    status=0
    (cd "$dir" && timeout 2 "$@" >"$tmp/out" 2>"$tmp/err") || status=$?
    [ "$status" -eq 124 ] || fail "$*: ended with status $status; stderr: $(cat "$tmp/err")"
}

note "Qt's own options still reach Qt"
status=0
(cd "$play" && timeout 10 "$program" -platform no-such-platform >"$tmp/out" 2>"$tmp/err") || status=$?
[ "$status" -ne 0 ] || fail "-platform no-such-platform started"
grep -qF 'Could not find the Qt platform plugin "no-such-platform"' "$tmp/err" ||
    fail "-platform did not reach Qt: $(cat "$tmp/err")"
runs "$play" "$program" -platform offscreen -style fusion -reverse
if grep -q '^tessarin:' "$tmp/err"; then fail "a start in a data folder complained: $(cat "$tmp/err")"; fi

note "a killed save's temporary files go at start; a live copy's are left alone"
printf '[sets]\ndot1=' >"$play/mms/set.ini.tmp-Ab3xQ9"
printf '[sets]\ndot1=' >"$play/mms/best.ini.k3J9aQ"
printf 'mine' >"$play/mms/set.ini.backup"
runs "$play" "$program" -platform offscreen
[ ! -e "$play/mms/set.ini.tmp-Ab3xQ9" ] && [ ! -e "$play/mms/best.ini.k3J9aQ" ] ||
    fail "stale temporary files left: $(ls "$play/mms")"
[ "$(cat "$play/mms/set.ini.backup")" = mine ] || fail "set.ini.backup was removed"
rm "$play/mms/set.ini.backup"
# A copy that finds the folder locked (it says so in a box and waits)
# touches nothing in it.
(cd "$play" && exec timeout 20 "$program" -platform offscreen >"$tmp/first.out" 2>&1) &
first=$!
for _ in $(seq 1 400); do
    [ -e "$play/mms/tessarin.lock" ] && break
    kill -0 "$first" 2>/dev/null || break
    sleep 0.05
done
[ -e "$play/mms/tessarin.lock" ] || fail "the first copy took no lock: $(cat "$tmp/first.out")"
printf '[sets]\n' >"$play/mms/set.ini.tmp-Zz9yY8"
status=0
(cd "$play" && timeout 3 "$program" -platform offscreen >"$tmp/out" 2>"$tmp/err") || status=$?
[ "$status" = 1 ] || [ "$status" = 124 ] || fail "the second copy: status $status: $(cat "$tmp/err")"
[ -e "$play/mms/set.ini.tmp-Zz9yY8" ] || fail "the second copy removed a live copy's temporary file"
kill "$first" 2>/dev/null || true
wait "$first" 2>/dev/null || true
rm -f "$play/mms/set.ini.tmp-Zz9yY8"

note "outside a data folder: one line naming the folder and the file, the window stays up"
runs "$empty" "$program" -platform offscreen
lines=$(grep -c '^tessarin:' "$tmp/err" || true)
[ "$lines" = 1 ] || fail "expected one line from the game, got $lines: $(cat "$tmp/err")"
line=$(grep '^tessarin:' "$tmp/err")
case $line in
*"$empty/mms"*"$empty/mms/fon.bmp"*) ;;
*) fail "the line does not name $empty/mms and its fon.bmp: $line" ;;
esac

note "--scores: a stray argument is refused; a bad best.ini is only read"
answer "$play" 2 --scores extra
grep -qF "tessarin: unexpected argument 'extra'" "$tmp/err" || fail "--scores extra: $(cat "$tmp/err")"
[ ! -s "$tmp/out" ] || fail "--scores extra printed a table: $(cat "$tmp/out")"
printf 'not a table\n' >"$play/mms/best.ini"
answer "$play" 0 --scores
grep -q '^tessarin: .*best.ini cannot be read' "$tmp/err" || fail "bad best.ini: $(cat "$tmp/err")"
if grep -qi 'kept as\|\.bad' "$tmp/err"; then fail "--scores promises to move the file: $(cat "$tmp/err")"; fi
[ "$(cat "$play/mms/best.ini")" = "not a table" ] || fail "--scores changed best.ini"
[ -z "$(ls "$play/mms" | grep '\.bad')" ] || fail "--scores wrote $(ls "$play/mms" | grep '\.bad')"

note "--scores marks the last game in ASCII where the locale is not UTF-8"
# One game (Ann, 40 points) that is also the last one ended.
printf '[best]\nrows=1\nrow1=3,40,1,20,3,2026-12-01 10:00:00,QW5u\n[game]\nserial=4\nname=QW5u\npeak=0\nlevel=0\nplacements=0\nlines=0\nscore=0\nlast=3\nended=0\n' \
    >"$play/mms/best.ini"
for locale in C POSIX C.UTF-8; do
    status=0
    (cd "$play" && env -u LC_ALL -u LC_CTYPE LANG=$locale "$program" --scores >"$tmp/out" 2>"$tmp/err") ||
        status=$?
    [ "$status" = 0 ] || fail "LANG=$locale --scores: status $status: $(cat "$tmp/err")"
    row=$(grep 'Ann' "$tmp/out") || fail "LANG=$locale: no row for Ann: $(cat "$tmp/out")"
    case $locale in
    C.UTF-8) [ "${row# ▶ 1  Ann}" != "$row" ] || fail "LANG=$locale: row '$row'" ;;
    *)
        LC_ALL=C grep -q '[^ -~]' "$tmp/out" && fail "LANG=$locale printed bytes that are not ASCII: $row"
        [ "${row# > 1  Ann}" != "$row" ] || fail "LANG=$locale: row '$row'"
        ;;
    esac
done
rm "$play/mms/best.ini"

note "--stats: the numbers of the finished games, display-free, nothing written"
answer "$play" 0 --stats
[ "$(head -n 1 "$tmp/out")" = "No game finished yet" ] || fail "--stats, no history: $(cat "$tmp/out")"
# Two games summed up (best 3000, longest 5000 s, 4 refreshes, levels 0 and 1)
# and three listed.
cat >"$play/mms/history.ini" <<'HISTORY'
[history]
version=1
earlier=2,3000,5000,4,100,1,1,0,0,0,0,0,0,0,0,0,0,0
[games]
1,2025-03-07 18:04:09,-3,45,0,30,4,2,300,Olena
2,2025-03-07 18:20:00,12,1600,2,90,20,5,1200,"Ада", the 2nd
3,2025-03-08 09:00:00,-1,20,0,15,1,1,90,Olena
[end]
games=3
HISTORY
(cd "$play" && env -u LC_ALL -u LANGUAGE LANG=C.UTF-8 QT_QPA_PLATFORM=xcb "$program" --stats \
    >"$tmp/out" 2>"$tmp/err") || fail "--stats: $(cat "$tmp/err")"
expected='Last 3 games: best 1,600, mean 555

Games played                    5
Best score                      3,000
Mean score of the last 3 games  555
Longest game                    1:23:20
Refreshes per game              2.4
Last game ended                 2025-03-08 09:00

Games by peak level:
Level 0                         3
Level 1                         1
Level 2                         1'
[ "$(cat "$tmp/out")" = "$expected" ] || fail "--stats printed: $(cat "$tmp/out")"
[ ! -s "$tmp/err" ] || fail "--stats wrote on stderr: $(cat "$tmp/err")"
(cd "$play" && env -u LC_ALL -u LANGUAGE LANG=C.UTF-8 QT_QPA_PLATFORM=xcb "$program" --stats --csv \
    >"$tmp/out" 2>"$tmp/err") || fail "--stats --csv: $(cat "$tmp/err")"
expected='serial,ended,name,score,peak,level,placements,lines,refreshes,seconds
1,2025-03-07 18:04:09,"Olena",-3,45,0,30,4,2,300
2,2025-03-07 18:20:00,"""Ада"", the 2nd",12,1600,2,90,20,5,1200
3,2025-03-08 09:00:00,"Olena",-1,20,0,15,1,1,90'
[ "$(cat "$tmp/out")" = "$expected" ] || fail "--stats --csv printed: $(cat "$tmp/out")"
# Ukrainian words, Ukrainian digit groups (a no-break space).
(cd "$play" && env -u LC_ALL -u LANGUAGE LANG=uk_UA.UTF-8 QT_QPA_PLATFORM=xcb "$program" --stats \
    >"$tmp/out" 2>"$tmp/err") || fail "--stats in Ukrainian: $(cat "$tmp/err")"
if locale -a 2>/dev/null | grep -qix 'uk_UA.utf8'; then
    [ "$(head -n 1 "$tmp/out")" = "$(printf 'Останні 3 гри: найкращий 1\302\240600, середній 555')" ] ||
        fail "--stats in Ukrainian printed: $(head -n 1 "$tmp/out")"
fi
printf 'garbage\n' >"$play/mms/history.ini"
answer "$play" 0 --stats
grep -qF 'cannot be read as the history of games' "$tmp/err" || fail "--stats, bad file: $(cat "$tmp/err")"
[ "$(cat "$play/mms/history.ini")" = "garbage" ] || fail "--stats changed history.ini"
[ -z "$(ls "$play/mms" | grep '\.bad')" ] || fail "--stats kept history.ini aside"
rm "$play/mms/history.ini"
[ "$(ls "$play/mms" | grep -c history)" = 0 ] || fail "--stats left $(ls "$play/mms")"

note "no display: one line saying so, exit 1, no core dump"
for platform in "" xcb; do
    status=0
    (cd "$play" && env ${platform:+QT_QPA_PLATFORM=$platform} timeout 10 "$program" >"$tmp/out" 2>"$tmp/err") ||
        status=$?
    [ "$status" = 1 ] || fail "no DISPLAY (QT_QPA_PLATFORM=$platform): status $status: $(cat "$tmp/err")"
    [ "$(wc -l <"$tmp/err")" = 1 ] || fail "no DISPLAY: more than one line: $(cat "$tmp/err")"
    grep -q '^tessarin: no display could be opened' "$tmp/err" || fail "no DISPLAY: $(cat "$tmp/err")"
    grep -qF 'DISPLAY' "$tmp/err" || fail "no DISPLAY: the line says nothing of DISPLAY"
done
note "a DISPLAY naming a server that is gone: one line saying so, exit 1, mms/ untouched"
before=$(cd "$play/mms" && ls -la --time-style=full-iso)
gone=":$((RANDOM % 1000 + 3000))"
gone2=":$((RANDOM % 1000 + 4000))"
# gone_start <display named> <args...>
gone_start() {
    local want=$1
    shift
    status=0
    (cd "$play" && timeout 10 "$@" >"$tmp/out" 2>"$tmp/err") || status=$?
    [ "$status" = 1 ] || fail "$*: status $status (Qt's abort is 134): $(cat "$tmp/err")"
    [ "$(wc -l <"$tmp/err")" = 1 ] || fail "$*: not one line: $(cat "$tmp/err")"
    grep -qF "tessarin: no display could be opened: nothing answers at $want." "$tmp/err" ||
        fail "$*: $(cat "$tmp/err")"
}
gone_start "$gone" env DISPLAY="$gone" "$program"
gone_start "$gone" env DISPLAY="$gone" QT_QPA_PLATFORM=xcb "$program"
gone_start "$gone2" env DISPLAY="$gone" XDG_SESSION_TYPE=x11 "$program" -display "$gone2"
# A Wayland session where neither the X display nor the compositor answers.
gone_start "$gone, wayland-tessarin-gone" env DISPLAY="$gone" \
    WAYLAND_DISPLAY=wayland-tessarin-gone XDG_SESSION_TYPE=wayland "$program"
[ "$(cd "$play/mms" && ls -la --time-style=full-iso)" = "$before" ] ||
    fail "a start with no display touched mms/"

# Platforms that need no X display are still Qt's to try.
runs "$play" env QT_QPA_PLATFORM=offscreen "$program"
runs "$play" "$program" -platform offscreen
answer "$play" 0 --scores
answer "$play" 0 --help

note "a lock in a data folder made read-only, for a normal user: play, and say so once"
play_ro="$tmp/read-only data"
cp -r "$play" "$play_ro"
rm -f "$play_ro/mms/set.ini"
printf '2147483646\ntessarin\n%s\n' "$(hostname)" >"$play_ro/mms/tessarin.lock"
chmod 0755 "$tmp"
chmod 0555 "$play_ro/mms"
user=()
if [ "$(id -u)" = 0 ]; then user=(setpriv --reuid=65534 --regid=65534 --clear-groups); fi
runs "$play_ro" "${user[@]}" env QT_QPA_PLATFORM=offscreen "$program"
lines=$(grep -c '^tessarin:' "$tmp/err" || true)
[ "$lines" = 1 ] || fail "read-only folder: expected one line, got $lines: $(cat "$tmp/err")"
grep -q '^tessarin: no lock can be made in .*read-only data/mms' "$tmp/err" ||
    fail "read-only folder: $(cat "$tmp/err")"
chmod 0755 "$play_ro/mms"
chmod 0700 "$tmp"

note "Wayland session: xcb when an X display is there"
start_xvfb "$tmp"
x11=":$display"

# Qt names the platform it was asked for in its plugin log.
asked() { sed -n 's/.*init_platform called with pluginNamesWithArguments "\([^"]*\)".*/\1/p' "$tmp/err"; }
export QT_LOGGING_RULES="qt.qpa.plugin=true"
# No compositor listens on this name: a Wayland attempt would fail.
session=(env WAYLAND_DISPLAY=wayland-tessarin-test XDG_SESSION_TYPE=wayland)

runs "$play" "${session[@]}" DISPLAY="$x11" "$program"
[ "$(asked)" = "xcb;wayland" ] ||
    fail "Wayland with an X display: asked for '$(asked)', expected xcb;wayland"

# Without an X display only the compositor is tried; none listens here.
gone_start wayland-tessarin-test "${session[@]}" "$program"

runs "$play" "${session[@]}" DISPLAY="$x11" QT_QPA_PLATFORM=offscreen "$program"
[ "$(asked)" = offscreen ] || fail "QT_QPA_PLATFORM=offscreen: asked for '$(asked)'"

runs "$play" "${session[@]}" DISPLAY="$x11" "$program" -platform offscreen
[ "$(asked)" = offscreen ] || fail "-platform offscreen: asked for '$(asked)'"

runs "$play" env DISPLAY="$x11" "$program"
[ "$(asked)" = xcb ] || fail "X session: asked for '$(asked)'"
note "program start: all cases passed"
