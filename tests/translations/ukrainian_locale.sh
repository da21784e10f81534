#!/bin/bash
# SPDX-FileCopyrightText: 2026 Tessarin developers
# SPDX-License-Identifier: GPL-3.0-or-later
# ukrainian_locale.sh FOLDER
#
# Makes the uk_UA.UTF-8 locale into FOLDER, from the source Debian's locales
# package holds, as any user and whatever locales the machine has made: the
# tests that need it set LOCPATH=FOLDER and meet the C library as a Ukrainian
# desktop has it (its messages, its codeset).
set -euo pipefail

dir=$1
[ -r /usr/share/i18n/locales/uk_UA ] || {
    echo "no locale source /usr/share/i18n/locales/uk_UA: apt-get install locales" >&2
    exit 1
}
rm -rf "$dir"
mkdir -p "$dir"
# Exit status 1 is "made, with warnings" (the Debian source gives some); the
# check below is what counts.
status=0
localedef -i uk_UA -c -f UTF-8 "$dir/uk_UA.UTF-8" || status=$?
[ "$status" -le 1 ] || {
    echo "localedef failed (exit $status)" >&2
    exit 1
}
charmap=$(LOCPATH=$dir LC_ALL=uk_UA.UTF-8 locale charmap 2>&1)
[ "$charmap" = UTF-8 ] || {
    echo "uk_UA.UTF-8 not usable from $dir: locale charmap says \"$charmap\"" >&2
    exit 1
}
month=$(LOCPATH=$dir LC_ALL=uk_UA.UTF-8 date -d 2026-01-15 +%B)
[ "$month" = січня ] || {
    echo "uk_UA.UTF-8 from $dir names January \"$month\"" >&2
    exit 1
}
