#!/bin/bash
# SPDX-FileCopyrightText: 2026 Tessarin developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# program_start_test.sh <program> <data folder>
#
# The program as a shell starts it: --help, --version and mistakes answer without
# a display and without a window; Qt's own options still reach Qt; a start
# outside a data folder says so in one line; on a Wayland session with an X
# display the game runs on xcb.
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

note "outside a data folder: one line naming the folder and the file, the window stays up"
runs "$empty" "$program" -platform offscreen
lines=$(grep -c '^tessarin:' "$tmp/err" || true)
[ "$lines" = 1 ] || fail "expected one line from the game, got $lines: $(cat "$tmp/err")"
line=$(grep '^tessarin:' "$tmp/err")
case $line in
*"$empty/mms"*"$empty/mms/fon.bmp"*) ;;
*) fail "the line does not name $empty/mms and its fon.bmp: $line" ;;
esac

note "Wayland session: xcb when an X display is there"
start_xvfb "$tmp"
x11=":$display"

# Qt names the platform it was asked for in its plugin log.
asked() { sed -n 's/.*init_platform called with pluginNamesWithArguments "\([^"]*\)".*/\1/p' "$tmp/err"; }
export QT_LOGGING_RULES="qt.qpa.plugin=true"
# No compositor listens on this name: a Wayland attempt would fail.
session=(env WAYLAND_DISPLAY=wayland-tessarin-test XDG_SESSION_TYPE=wayland)

runs "$play" "${session[@]}" DISPLAY="$x11" "$program"
[ "$(asked)" = xcb ] || fail "Wayland with an X display: asked for '$(asked)', expected xcb"

status=0
(cd "$play" && timeout 10 "${session[@]}" "$program" >"$tmp/out" 2>"$tmp/err") || status=$?
case $(asked) in
xcb) fail "Wayland without an X display: xcb asked for" ;;
*wayland*) ;;
*) fail "Wayland without an X display: asked for '$(asked)'" ;;
esac

runs "$play" "${session[@]}" DISPLAY="$x11" QT_QPA_PLATFORM=offscreen "$program"
[ "$(asked)" = offscreen ] || fail "QT_QPA_PLATFORM=offscreen: asked for '$(asked)'"

runs "$play" "${session[@]}" DISPLAY="$x11" "$program" -platform offscreen
[ "$(asked)" = offscreen ] || fail "-platform offscreen: asked for '$(asked)'"

runs "$play" env DISPLAY="$x11" "$program"
[ "$(asked)" = xcb ] || fail "X session: asked for '$(asked)'"
note "program start: all cases passed"
