# SPDX-FileCopyrightText: 2026 Tessarin developers
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Shared by the install tests: assertions that name what went wrong.
# Sourced; the caller runs with set -eu.

SKIP=77

fail() {
    printf 'FAIL: %s\n' "$*" >&2
    exit 1
}

note() {
    printf '%s\n' "$*"
}

# start_xvfb <scratch folder>: a private X server on a display it picks itself
# (no TCP). Sets xvfb_pid and display (the number); the caller stops it.
# -noreset: a server resets whenever its last client leaves, and a client
# that leaves just as the window manager connects (a wmctrl poll) would reset
# it under the window manager's feet ("Failed to open the display").
start_xvfb() {
    exec 3>"$1/display"
    Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 1024x768x24 >"$1/xvfb.log" 2>&1 &
    xvfb_pid=$!
    exec 3>&-
    for _ in $(seq 100); do
        [ -s "$1/display" ] && break
        kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start: $(cat "$1/xvfb.log")"
        sleep 0.1
    done
    display=$(tr -d '[:space:]' <"$1/display")
    [ -n "$display" ] || fail "Xvfb reported no display"
}

# start_openbox <scratch folder>: openbox on $DISPLAY, waited for until it runs.
# Sets wm_pid; the caller stops it. openbox names itself on the root window
# (what wmctrl -m reads) before it has taken over the windows already there,
# and a window mapped in between is never managed nor shown; its --startup
# command runs once it is running.
start_openbox() {
    rm -f "$1/openbox-ready"
    openbox --sm-disable --config-file /dev/null --startup "touch '$1/openbox-ready'" \
        >"$1/openbox.log" 2>&1 &
    wm_pid=$!
    for _ in $(seq 300); do
        [ -e "$1/openbox-ready" ] && return 0
        kill -0 "$wm_pid" 2>/dev/null || fail "openbox ended at start: $(cat "$1/openbox.log")"
        sleep 0.1
    done
    fail "openbox did not start within 30 s: $(cat "$1/openbox.log")"
}

expect_file() {
    [ -f "$1" ] || fail "missing file: $1"
}

expect_executable() {
    [ -f "$1" ] && [ -x "$1" ] || fail "missing or not executable: $1"
}

# expect_contains <text> <needle> <what>
expect_contains() {
    case $1 in
    *"$2"*) ;;
    *) fail "$3: '$2' not found in: $1" ;;
    esac
}

expect_equal() {
    [ "$1" = "$2" ] || fail "$3: expected '$2', got '$1'"
}

# expect_empty_dir <dir>: the folder exists and holds nothing, hidden files included.
expect_empty_dir() {
    [ -d "$1" ] || fail "folder is gone: $1"
    left=$(find "$1" -mindepth 1 -print)
    [ -z "$left" ] || fail "something was written into $1: $left"
}

# expect_version_record <program file>: the version record is readable with strings.
expect_version_record() {
    found=$(strings -a "$1")
    for entry in FileVersion=1.2.0.0 ProductVersion=1.0.0.0 FileDescription=Tessarin \
        ProductName=Tessarin; do
        printf '%s\n' "$found" | grep -qxF "$entry" || fail "version record of $1 lacks $entry"
    done
}
