#!/bin/bash
# SPDX-FileCopyrightText: 2026 Tessarin developers
# SPDX-License-Identifier: GPL-3.0-or-later
# play_check.sh <launcher> <desktop file>
#
# Starts the installed game through its launcher under a private X server with a
# window manager, from an unrelated folder and with HOME and XDG_DATA_HOME in a
# scratch folder (names with spaces). Waits for the window, checks that its
# WM_CLASS matches the desktop entry's StartupWMClass, closes it through the window
# manager and checks that the saved game landed in the per-user folder and nothing
# in the folder the game was started from.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

launcher=$1
desktop=$2
expect_executable "$launcher"
expect_file "$desktop"

tmp=$(mktemp -d "${TMPDIR:-/tmp}/tessarin-play.XXXXXX")
xvfb_pid=
wm_pid=
game_pid=
cleanup() {
    for pid in "$game_pid" "$wm_pid" "$xvfb_pid"; do
        [ -n "$pid" ] || continue
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$tmp"
}
trap cleanup EXIT

# Xvfb picks a free display itself and reports it.
start_xvfb "$tmp"
export DISPLAY=":$display"
unset XAUTHORITY WAYLAND_DISPLAY QT_QPA_PLATFORM
note "X server on $DISPLAY"

start_openbox "$tmp"

home="$tmp/home dir"
data_home="$tmp/data home"
start="$tmp/start dir"
mkdir -p "$home" "$start"

(cd "$start" && HOME="$home" XDG_DATA_HOME="$data_home" exec "$launcher") >"$tmp/game.log" 2>&1 &
game_pid=$!

window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Tessarin v 1\.2$' | head -n 1) ||
    fail "no window 'Tessarin v 1.2' within 30 s; game output: $(cat "$tmp/game.log")"
note "window $window"

wm_class=$(xprop -id "$window" WM_CLASS)
startup_class=$(sed -n 's/^StartupWMClass=//p' "$desktop")
[ -n "$startup_class" ] || fail "the desktop entry has no StartupWMClass"
expect_contains "$wm_class" "\"$startup_class\"" "StartupWMClass against the window's WM_CLASS"
note "$wm_class"

# The first play key (S, which only reads the score out) starts the sound, and
# with it loads the sound module beside the installed program.
xdotool windowactivate --sync "$window" key s
module="$(dirname "$(readlink "/proc/$game_pid/exe")")/libtessarin-sound.so"
for _ in $(seq 300); do
    grep -qF " $module" "/proc/$game_pid/maps" 2>/dev/null && break
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended: $(cat "$tmp/game.log")"
    grep -q 'cannot be loaded' "$tmp/game.log" && fail "a module did not load: $(cat "$tmp/game.log")"
    sleep 0.1
done
grep -qF " $module" "/proc/$game_pid/maps" ||
    fail "the sound module $module was not loaded within 30 s of a key: $(cat "$tmp/game.log")"
note "sound module loaded from $module"

wmctrl -i -c "$(printf '0x%08x' "$window")"
for _ in $(seq 100); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$game_pid" 2>/dev/null; then
    fail "the game did not end within 10 s of closing its window"
fi
status=0
wait "$game_pid" || status=$?
game_pid=
[ "$status" -eq 0 ] || fail "the game ended with status $status: $(cat "$tmp/game.log")"

if grep -q 'cannot be loaded' "$tmp/game.log"; then
    fail "a module beside the installed program did not load: $(cat "$tmp/game.log")"
fi

mms="$data_home/tessarin/mms"
[ -f "$mms/set.ini" ] && [ ! -L "$mms/set.ini" ] || fail "no saved game at $mms/set.ini"
grep -q '^\[sets\]' "$mms/set.ini" || fail "saved game has no [sets] section: $(cat "$mms/set.ini")"
[ -L "$mms/fon.bmp" ] || fail "fon.bmp in the per-user folder is not a link to the installed data"
expect_empty_dir "$start"
note "window seen and closed; saved game in $mms; start folder untouched"
