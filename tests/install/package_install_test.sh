#!/bin/bash
# SPDX-FileCopyrightText: 2026 Tessarin developers
# SPDX-License-Identifier: GPL-3.0-or-later
# package_install_test.sh <package dir> <source dir> <app id>
#
# Runs the package's own installed test with autopkgtest (on this machine, as
# a normal user), installs the Debian package with dpkg, plays the installed
# game through the launcher on the PATH and removes the package again,
# whatever happens. Runs only as root and only where no tessarin package is
# installed already; skipped otherwise.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

source=$2
app_id=$3
version=$(dpkg-parsechangelog -l "$source/debian/changelog" -S Version)
deb="$1/tessarin_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || deb=
[ -n "$deb" ] || fail "no package in $1"

if [ "$(id -u)" -ne 0 ]; then
    note "SKIP: installing a package needs root"
    exit "$SKIP"
fi
if dpkg-query -W -f='${Status}' tessarin 2>/dev/null | grep -q 'installed'; then
    note "SKIP: a tessarin package is installed already; leaving it alone"
    exit "$SKIP"
fi

# dpkg_waiting <dpkg arguments>: dpkg once no other package operation runs.
# dpkg itself gives up at once when another holds the lock; here the lock that
# apt and dpkg take first is waited for (10 minutes at most) and held for
# dpkg, which is told so.
dpkg_waiting() {
    /usr/bin/python3 -c '
import fcntl, os, signal, sys
fd = os.open("/var/lib/dpkg/lock-frontend", os.O_RDWR | os.O_CREAT, 0o640)
os.set_inheritable(fd, True)
signal.alarm(600)
fcntl.lockf(fd, fcntl.LOCK_EX)
signal.alarm(0)
os.environ["DPKG_FRONTEND_LOCKED"] = "1"
os.execvp("dpkg", ["dpkg"] + sys.argv[1:])
' "$@"
}

log=$(mktemp "${TMPDIR:-/tmp}/tessarin-dpkg.XXXXXX")
tests=$(mktemp -d "${TMPDIR:-/tmp}/tessarin-autopkgtest.XXXXXX")
installed=0
remove() {
    if [ "$installed" -eq 1 ] || dpkg-query -W tessarin >/dev/null 2>&1; then
        dpkg_waiting --purge tessarin >>"$log" 2>&1 || printf 'dpkg --purge tessarin failed: %s\n' "$(cat "$log")" >&2
    fi
    rm -rf "$log" "$tests"
}
trap remove EXIT

# The package's installed test as Debian's CI runs it (here on this machine):
# autopkgtest installs the package and what the test needs, and runs it. Only
# debian/ is handed over, not the build folders beside it.
mkdir -p "$tests/source"
cp -r "$source/debian" "$tests/source/debian"
# Others may be running apt on this machine: wait for its lock.
printf 'DPkg::Lock::Timeout "600";\n' >"$tests/apt.conf"
installed=1
status=0
APT_CONFIG=$tests/apt.conf autopkgtest --no-built-binaries --output-dir "$tests/out" "$deb" "$tests/source" -- null \
    >"$tests/autopkgtest.log" 2>&1 || status=$?
[ "$status" -eq 0 ] || fail "autopkgtest failed (exit $status): $(tail -n 60 "$tests/autopkgtest.log")"
note "autopkgtest: $(cat "$tests/out/summary")"
dpkg_waiting --purge tessarin >"$log" 2>&1 || fail "dpkg --purge after autopkgtest failed: $(cat "$log")"
installed=0

installed=1
dpkg_waiting -i "$deb" >"$log" 2>&1 || fail "dpkg -i failed: $(cat "$log")"
note "installed $(dpkg-query -W -f='${Package} ${Version}' tessarin)"

expect_executable /usr/games/tessarin
expect_executable /usr/lib/games/tessarin/tessarin
expect_file "/usr/share/applications/$app_id.desktop"
launcher=$(PATH=/usr/local/bin:/usr/bin:/bin:/usr/games command -v tessarin)
expect_equal "$launcher" /usr/games/tessarin "launcher found on the PATH"

"$here/play_check.sh" "$launcher" "/usr/share/applications/$app_id.desktop"

dpkg_waiting --purge tessarin >"$log" 2>&1 || fail "dpkg --purge failed: $(cat "$log")"
installed=0
[ ! -e /usr/games/tessarin ] && [ ! -e /usr/lib/games/tessarin ] && [ ! -e /usr/share/games/tessarin ] ||
    fail "files left behind after removal"
note "package installed, played and removed"
