#!/bin/bash
# SPDX-FileCopyrightText: 2026 Tessarin developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The program under a Ukrainian desktop (LANG=uk_UA.UTF-8 from CTest), started
# from a shell: what it prints before any window is in Ukrainian, whole lines,
# the system's reasons included; --version and the program name stay as they are.
# Our translations are inside the program: a damaged tessarin_uk.qm where the
# program used to look for one changes nothing.
#   ukrainian_command_line.sh PROGRAM QM_FOLDER
set -uo pipefail

program=$1
qm_folder=$2
work=$(mktemp -d)
game=""
cleanup() {
    [ -z "$game" ] || kill "$game" 2>/dev/null
    rm -rf -- "$work"
}
trap cleanup EXIT
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# expect_line NAME FILE LINE: FILE holds LINE as a whole line.
expect_line() {
    grep -qxF -- "$3" "$2" || {
        fail "$1: no line \"$3\" in:"
        sed 's/^/    /' "$2" >&2
    }
}

cd "$work" || exit 1

"$program" --help >help.txt 2>&1
expect_line "--help" help.txt "  -h, --help     показати цю довідку й вийти"
expect_line "--help" help.txt "Клавіші у вікні гри:"
expect_line "--help" help.txt "Використання: tessarin [ПАРАМЕТР]..."
# Every key of the window, in English as on the keyboard, in the help's order.
keys=$(sed -n '/^Клавіші у вікні гри:$/,/^$/s/^  \([^ ].*[^ ]\|[^ ]\)  \+[^ ].*$/\1/p' help.txt | paste -sd '|')
expected="Arrows|Enter, Space|Escape|R|H|B|S|F|D|F1|Ctrl+N|Ctrl+H|Ctrl+T|Ctrl+Q|Tab|Shift+Tab|Menu"
[ "$keys" = "$expected" ] || fail "--help lists the keys \"$keys\", not \"$expected\""

# A copy of the program with damaged files of ours beside it, where it once
# looked for them: cut short, zeroed, and bytes flipped all through.
mkdir -p bin/translations
cp -- "$program" bin/tessarin
good=$qm_folder/tessarin_uk.qm
size=$(stat -c %s "$good")
for damage in cut zeroed flipped; do
    case $damage in
    cut) head -c $((size / 2)) "$good" ;;
    zeroed) python3 -c 'import sys; sys.stdout.buffer.write(bytes(int(sys.argv[1])))' "$size" ;;
    flipped) python3 -c 'import sys; b = bytearray(open(sys.argv[1], "rb").read())
for i in range(16, len(b), 97): b[i] ^= 0xff
sys.stdout.buffer.write(b)' "$good" ;;
    esac >bin/translations/tessarin_uk.qm
    cp bin/translations/tessarin_uk.qm bin/translations/tessarin_uk_UA.qm
    status=0
    bin/tessarin --help >damaged.txt 2>&1 || status=$?
    [ "$status" -eq 0 ] || fail "--help beside a $damage tessarin_uk.qm: exit status $status"
    expect_line "--help beside a $damage tessarin_uk.qm" damaged.txt "Клавіші у вікні гри:"
done

"$program" --version >version.txt 2>&1
expect_line "--version" version.txt "tessarin 1.2.0"

"$program" --scores >scores.txt 2>&1
expect_line "--scores" scores.txt "У таблиці найкращих ігор ще немає жодної гри."

"$program" --frob >unknown.txt 2>&1
status=$?
[ "$status" -eq 2 ] || fail "--frob: exit status $status, not 2"
expect_line "--frob" unknown.txt "tessarin: невідомий параметр «--frob»"
expect_line "--frob" unknown.txt "Докладніше — «tessarin --help»."

# Qt's own complaint, from Qt's Ukrainian translation.
"$program" -platform >missing-value.txt 2>&1
expect_line "-platform" missing-value.txt "tessarin: відсутнє значення після '-platform'"

# No display at all: the one line that says so, before any application
# with a window exists, is in Ukrainian too.
status=0
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 10 "$program" >no-display.out 2>no-display.err ||
    status=$?
[ "$status" -eq 1 ] || fail "no display: exit status $status, not 1"
expect_line "no display" no-display.err \
    "tessarin: не вдається відкрити дисплей: змінну DISPLAY не задано. Запустіть гру із сеансу стільниці або вкажіть X-дисплей через DISPLAY=:0 чи -display :0."

# No data folder: the line on standard error names the folder and the file,
# with the C library's reason in Ukrainian too. The game then opens its
# window as ever: Qt's backing-store category logs a line when the window gets
# its backing store, which is as far as an offscreen window can be seen.
mkfifo start.fifo
QT_LOGGING_RULES="qt.qpa.backingstore.debug=true" "$program" -platform offscreen \
    >start.out 2>start.fifo &
game=$!
exec 3<start.fifo
shown=""
: >start.err
# Until the window line, the game's end (end of file) or 20 s of nothing.
while IFS= read -r -t 20 line <&3; do
    printf '%s\n' "$line" >>start.err
    case $line in
    qt.qpa.backingstore:*) shown=1 && break ;;
    esac
done
expect_line "no data" start.err \
    "tessarin: немає даних гри в $work/mms: не вдається прочитати $work/mms/fon.bmp (Немає такого файла або каталогу)"
[ -n "$shown" ] || fail "the game did not go on to its window after the line"

[ "$failures" -eq 0 ] && echo "all passed"
exit $((failures > 0))
