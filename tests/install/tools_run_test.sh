#!/bin/bash
# SPDX-FileCopyrightText: 2026 Tessarin developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# tools_run_test.sh <source dir>
#
# tools/run on a player's bare machine: with stand-ins for dpkg-query (nothing
# installed), apt-get, cmake and the game, records what it would install and how
# it builds. Only what building and playing need may be installed.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
source=$1

tmp=$(mktemp -d "${TMPDIR:-/tmp}/tessarin-run.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/bin" "$tmp/build/app"

cat >"$tmp/bin/dpkg-query" <<'STUB'
#!/bin/sh
exit 1
STUB
cat >"$tmp/bin/apt-get" <<'STUB'
#!/bin/sh
printf '%s\n' "$*" >>"$RUN_LOG.apt"
STUB
cat >"$tmp/bin/sudo" <<'STUB'
#!/bin/sh
exec "$@"
STUB
cat >"$tmp/bin/cmake" <<'STUB'
#!/bin/sh
printf '%s\n' "$*" >>"$RUN_LOG.cmake"
STUB
cat >"$tmp/build/app/tessarin" <<'STUB'
#!/bin/sh
printf '%s\n' "$(pwd -P)" >"$RUN_LOG.game"
STUB
chmod +x "$tmp/bin/"* "$tmp/build/app/tessarin"

RUN_LOG="$tmp/log" PATH="$tmp/bin:$PATH" TESSARIN_BUILD_DIR="$tmp/build" \
    "$source/tools/run" >"$tmp/out" 2>&1 || fail "tools/run failed: $(cat "$tmp/out")"

install_line=$(grep '^install ' "$tmp/log.apt" || true)
[ -n "$install_line" ] || fail "tools/run installed nothing on a bare machine: $(cat "$tmp/log.apt")"
installed=" $(printf '%s\n' "$install_line" | tr ' ' '\n' | grep -v '^-' | grep -vx install | tr '\n' ' ')"
note "tools/run installs:$installed"

# What a player needs: the compiler and build tools, Qt with its widgets,
# multimedia and platform plugins, and the fonts of the window.
for pkg in g++ cmake ninja-build qt6-base-dev qt6-multimedia-dev qt6-qpa-plugins fonts-wine \
    fonts-okolaks fonts-sjfonts fonts-paratype fonts-roboto-slab fonts-comfortaa; do
    expect_contains "$installed" " $pkg " "package for building or playing"
done
# The test and benchmark tools stay off a player's machine.
for pkg in libgtest-dev googletest libbenchmark-dev valgrind xvfb xdotool openbox wmctrl \
    pulseaudio sox clang appstream desktop-file-utils; do
    case $installed in
    *" $pkg "*) fail "tools/run installs the test-only package $pkg" ;;
    esac
done

configure=$(head -n 1 "$tmp/log.cmake")
expect_contains "$configure" "-DBUILD_TESTING=OFF" "configure of tools/run"
expect_contains "$configure" "-DTESSARIN_BUILD_BENCH=OFF" "configure of tools/run"
expect_contains "$(sed -n 2p "$tmp/log.cmake")" "--target tessarin" "build of tools/run"
expect_equal "$(cat "$tmp/log.game")" "$(cd "$source/data" && pwd -P)" "folder the game starts in"
note "tools/run: only building and playing packages"
