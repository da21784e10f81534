#!/bin/bash
# SPDX-FileCopyrightText: 2026 Tessarin developers
# SPDX-License-Identifier: GPL-3.0-or-later
# launcher_test.sh <configured launcher> <bindir> <gamedir> <datadir>
#
# The launcher of the installed game, driven with a stand-in game in a scratch
# installation whose path holds spaces and glob characters. The directories are
# relative to the prefix, as the install rules use them.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

launcher_src=$1
bindir=$2
gamedir=$3
datadir=$4
expect_executable "$launcher_src"

tmp=$(mktemp -d "${TMPDIR:-/tmp}/tessarin-launcher.XXXXXX")
trap 'rm -rf "$tmp"' EXIT

prefix="$tmp/pre fix \$(touch HACKED) *[x]"
shipped="$prefix/$datadir/mms"
mkdir -p "$prefix/$bindir" "$prefix/$gamedir" "$shipped"
cp "$launcher_src" "$prefix/$bindir/tessarin"
launcher="$prefix/$bindir/tessarin"
for f in fon.bmp CartoonBoing.wav Pop.wav; do
    printf 'v1 %s\n' "$f" >"$shipped/$f"
done

# The stand-in game logs its working folder, its arguments and what it reads
# through mms/, and adds a line to mms/set.ini the way a save would.
cat >"$prefix/$gamedir/tessarin" <<'GAME'
#!/bin/bash
set -eu
{
    printf 'pwd=%s\n' "$(pwd -P)"
    printf 'argc=%s\n' "$#"
    for a in "$@"; do printf 'arg=%s\n' "$a"; done
    printf 'fon=%s\n' "$(cat mms/fon.bmp 2>/dev/null || echo none)"
} >"$STANDIN_LOG"
[ ! -d mms ] || printf 'run\n' >>mms/set.ini
exit "${STANDIN_EXIT:-0}"
GAME
chmod +x "$prefix/$gamedir/tessarin"

home="$tmp/home dir"
data_home="$tmp/data home"
start="$tmp/start dir"
mkdir -p "$home" "$start"
log="$tmp/game.log"

# run <XDG_DATA_HOME or "-" for unset> <launcher> [args...]: starts from $start
run() {
    local xdg=$1
    shift
    rm -f "$log"
    if [ "$xdg" = - ]; then
        (cd "$start" && env -u XDG_DATA_HOME HOME="$home" STANDIN_LOG="$log" "$@")
    else
        (cd "$start" && env HOME="$home" XDG_DATA_HOME="$xdg" STANDIN_LOG="$log" "$@")
    fi
}

user="$data_home/tessarin"

note "first start: per-user folder made, shipped files linked, arguments passed on"
run "$data_home" "$launcher" "two words" '*' || fail "first start failed"
expect_equal "$(sed -n 's/^pwd=//p' "$log")" "$(cd "$user" && pwd -P)" "working folder of the game"
expect_equal "$(sed -n 's/^argc=//p' "$log")" 2 "argument count"
expect_equal "$(sed -n 's/^arg=//p' "$log" | tr '\n' '|')" "two words|*|" "arguments"
expect_equal "$(sed -n 's/^fon=//p' "$log")" "v1 fon.bmp" "background read through mms/"
for f in fon.bmp CartoonBoing.wav Pop.wav; do
    [ -L "$user/mms/$f" ] || fail "$f is not a link"
    expect_equal "$(readlink "$user/mms/$f")" "$(cd "$shipped" && pwd -P)/$f" "link of $f"
done
[ -f "$user/mms/set.ini" ] && [ ! -L "$user/mms/set.ini" ] || fail "set.ini is not the player's own file"
expect_empty_dir "$start"
[ ! -e "$prefix/HACKED" ] && [ ! -e "$start/HACKED" ] || fail "a path was evaluated as a command"

note "second start: the saved game is kept, nothing left over"
run "$data_home" "$launcher" || fail "second start failed"
expect_equal "$(cat "$user/mms/set.ini")" "$(printf 'run\nrun')" "saved game after two runs"
leftovers=$(find "$user/mms" -name '.*' -print)
[ -z "$leftovers" ] || fail "temporary links left behind: $leftovers"

note "upgrade: links follow the installed data; the player's own files stay"
rm "$shipped/Pop.wav"
printf 'v2 fon.bmp\n' >"$shipped/fon.bmp"
printf 'v2 New.wav\n' >"$shipped/New.wav"
printf 'mine\n' >"$user/mms/notes.txt"
ln -s "$tmp/elsewhere/gone.wav" "$user/mms/own-link.wav"
run "$data_home" "$launcher" || fail "start after upgrade failed"
expect_equal "$(sed -n 's/^fon=//p' "$log")" "v2 fon.bmp" "background after upgrade"
[ ! -e "$user/mms/Pop.wav" ] && [ ! -L "$user/mms/Pop.wav" ] || fail "link to the removed Pop.wav kept"
[ -L "$user/mms/New.wav" ] || fail "new shipped file not linked"
expect_equal "$(cat "$user/mms/notes.txt")" mine "player's own file"
[ -L "$user/mms/own-link.wav" ] || fail "player's own link removed"
expect_equal "$(cat "$user/mms/set.ini")" "$(printf 'run\nrun\nrun')" "saved game after upgrade"

note "a replaced shipped file in mms/ becomes a link again"
rm "$user/mms/CartoonBoing.wav"
printf 'stale copy\n' >"$user/mms/CartoonBoing.wav"
run "$data_home" "$launcher" || fail "start over a stale copy failed"
[ -L "$user/mms/CartoonBoing.wav" ] || fail "stale copy of a shipped file not replaced by a link"

note "a folder named like a shipped file is moved aside, said once, and the game plays"
rm -f "$user/mms/fon.bmp"
mkdir -p "$user/mms/Pop.wav/inside" "$user/mms/fon.bmp"
printf 'mine\n' >"$user/mms/Pop.wav/inside/kept.txt"
# Kept aside by an earlier start: never replaced.
mkdir "$user/mms/fon.bmp.bad"
printf 'older\n' >"$user/mms/fon.bmp.bad/kept.txt"
printf 'v2 Pop.wav\n' >"$shipped/Pop.wav"
status=0
err=$(run "$data_home" "$launcher" 2>&1) || status=$?
expect_equal "$status" 0 "exit status over folders in the way"
expect_equal "$(sed -n 's/^fon=//p' "$log")" "v2 fon.bmp" "background read over a folder in its way"
for f in fon.bmp Pop.wav; do
    [ -L "$user/mms/$f" ] || fail "$f is not a link after its folder was moved aside"
    expect_equal "$(readlink "$user/mms/$f")" "$(cd "$shipped" && pwd -P)/$f" "link of $f"
done
expect_equal "$(cat "$user/mms/Pop.wav.bad/inside/kept.txt")" mine "the folder kept aside"
[ -d "$user/mms/fon.bmp.bad.1" ] || fail "the second folder is not kept as fon.bmp.bad.1"
expect_equal "$(cat "$user/mms/fon.bmp.bad/kept.txt")" older "a folder kept aside before"
expect_equal "$(printf '%s\n' "$err" | sort)" "$(printf '%s\n' \
    "tessarin: $user/mms/Pop.wav is a folder where a file of the game belongs; it is kept as $user/mms/Pop.wav.bad" \
    "tessarin: $user/mms/fon.bmp is a folder where a file of the game belongs; it is kept as $user/mms/fon.bmp.bad.1" |
    sort)" "lines on standard error"
run "$data_home" "$launcher" 2>"$tmp/err" || fail "the start after folders were moved aside failed"
[ ! -s "$tmp/err" ] || fail "the next start said: $(cat "$tmp/err")"
rm -rf "$user/mms/Pop.wav.bad" "$user/mms/fon.bmp.bad" "$user/mms/fon.bmp.bad.1"
rm "$shipped/Pop.wav"

note "XDG_DATA_HOME unset, empty or relative: ~/.local/share is used"
for xdg in - "" relative/path; do
    rm -rf "$home/.local"
    run "$xdg" "$launcher" || fail "start with XDG_DATA_HOME='$xdg' failed"
    expect_equal "$(sed -n 's/^pwd=//p' "$log")" "$(cd "$home/.local/share/tessarin" && pwd -P)" \
        "working folder with XDG_DATA_HOME='$xdg'"
    expect_empty_dir "$start"
done

note "started through a link on the PATH"
mkdir -p "$tmp/bin"
ln -s "$launcher" "$tmp/bin/tessarin"
(cd "$start" && PATH="$tmp/bin:$PATH" HOME="$home" XDG_DATA_HOME="$data_home" STANDIN_LOG="$log" \
    tessarin) || fail "start through PATH failed"
expect_equal "$(sed -n 's/^pwd=//p' "$log")" "$(cd "$user" && pwd -P)" "working folder via PATH"

note "the game's exit status comes back"
status=0
STANDIN_EXIT=3 run "$data_home" "$launcher" || status=$?
expect_equal "$status" 3 "exit status"

note "--help and --version go to the game unchanged, and no per-user folder is made"
for args in "--version" "-platform xcb --help" "-v" "-style fusion -h"; do
    fresh="$tmp/fresh data"
    rm -rf "$fresh"
    # shellcheck disable=SC2086
    run "$fresh" "$launcher" $args || fail "launcher $args failed"
    expect_equal "$(sed -n 's/^arg=//p' "$log" | tr '\n' ' ')" "$args " "arguments of $args"
    [ ! -e "$fresh" ] || fail "launcher $args made the per-user folder"
    expect_empty_dir "$start"
done

note "Qt's own options reach the game for a normal start"
run "$data_home" "$launcher" -platform xcb -style fusion || fail "start with Qt options failed"
expect_equal "$(sed -n 's/^arg=//p' "$log" | tr '\n' ' ')" "-platform xcb -style fusion " "Qt options"

note "game missing: an error, and no per-user folder made"
mv "$prefix/$gamedir/tessarin" "$tmp/game.moved"
status=0
err=$(run "$tmp/other data" "$launcher" 2>&1) || status=$?
[ "$status" -ne 0 ] || fail "a missing game reported success"
expect_contains "$err" "not installed" "message for a missing game"
[ ! -e "$tmp/other data" ] || fail "per-user folder made although the game is missing"
mv "$tmp/game.moved" "$prefix/$gamedir/tessarin"

note "per-user folder not writable: an error, the game not started"
if [ "$(id -u)" -ne 0 ]; then
    mkdir -p "$tmp/locked"
    chmod 0555 "$tmp/locked"
    status=0
    run "$tmp/locked" "$launcher" 2>/dev/null || status=$?
    chmod 0755 "$tmp/locked"
    [ "$status" -ne 0 ] || fail "an unwritable per-user folder reported success"
    [ ! -e "$log" ] || fail "the game started without its folder"
else
    # root writes anywhere: a file in the way of the folder does the same.
    printf 'x\n' >"$tmp/afile"
    status=0
    run "$tmp/afile" "$launcher" 2>/dev/null || status=$?
    [ "$status" -ne 0 ] || fail "a per-user folder that cannot be made reported success"
    [ ! -e "$log" ] || fail "the game started without its folder"
fi
note "launcher: all cases passed"
