#!/bin/bash
# SPDX-FileCopyrightText: 2026 Tessarin developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# manual_page_test.sh <program> <manual page> <compressed manual page>
#
# The manual page renders without warnings, in section 6, and says what the
# program's --help and --version say: the same options, the same keys, the same
# version.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

program=$1
page=$2
compressed=$3
expect_executable "$program"
expect_file "$page"
expect_file "$compressed"

tmp=$(mktemp -d "${TMPDIR:-/tmp}/tessarin-man.XXXXXX")
trap 'rm -rf "$tmp"' EXIT

for source in "$page" "$compressed"; do
    MANWIDTH=80 man --warnings -E UTF-8 -l "$source" >"$tmp/page.txt" 2>"$tmp/warnings" ||
        fail "man could not render $source: $(cat "$tmp/warnings")"
    [ ! -s "$tmp/warnings" ] || fail "man --warnings on $source: $(cat "$tmp/warnings")"
done
cmp -s "$page" <(gzip -dc "$compressed") || fail "the compressed page is not the source page"
expect_contains "$(head -n 1 "$tmp/page.txt")" "TESSARIN(6)" "section of the page"

help=$(env -u DISPLAY -u WAYLAND_DISPLAY "$program" --help)
version=$(env -u DISPLAY -u WAYLAND_DISPLAY "$program" --version)
expect_equal "${version%% *}" tessarin "name in --version"
expect_contains "$(grep '^\.TH ' "$page")" "\"$version\"" "version in the page header"

# section <name>: the rendered section of the manual page.
section() { awk -v want="$1" '/^[A-Z]/ { on = ($0 == want); next } on' "$tmp/page.txt"; }
# Options as "-h, --help": from --help, and from the page's OPTIONS section.
help_options=$(printf '%s\n' "$help" | sed -n 's/^  \(-[a-zA-Z], --[a-z-]*\) .*/\1/p' | sort)
page_options=$(section OPTIONS | sed -n 's/^ *\(-[a-zA-Z], --[a-z-]*\)$/\1/p' | sort)
[ -n "$help_options" ] || fail "no options found in --help: $help"
expect_equal "$page_options" "$help_options" "options of the manual page against --help"

# Every key of --help has its entry in the page's KEYS section.
help_keys=$(printf '%s\n' "$help" | awk '/^Keys/ { on = 1; next } /^$/ { on = 0 } on { print $1 }')
[ -n "$help_keys" ] || fail "no keys found in --help: $help"
page_keys=$(section KEYS)
for key in $help_keys; do
    printf '%s\n' "$page_keys" | awk -v key="$key" '$1 == key { found = 1 } END { exit !found }' ||
        fail "key $key of --help missing from the page"
done
note "manual page: renders cleanly; options, keys and version as --help and --version say"
