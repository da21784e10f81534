#!/bin/bash
# SPDX-FileCopyrightText: 2026 Tessarin developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the uk_UA.UTF-8 locale where the machine lacks it (Debian's locales
# package holds its source), as root or through sudo, so that the tests meet
# the C library as a Ukrainian desktop has it (its messages, its codeset).
set -euo pipefail

have() { locale -a 2>/dev/null | grep -qix 'uk_UA\.utf-\?8'; }

have && exit 0
[ -r /usr/share/i18n/locales/uk_UA ] || {
    echo "no locale source /usr/share/i18n/locales/uk_UA: apt-get install locales" >&2
    exit 1
}
if [ "$(id -u)" -eq 0 ]; then
    localedef -i uk_UA -c -f UTF-8 uk_UA.UTF-8
else
    sudo -n localedef -i uk_UA -c -f UTF-8 uk_UA.UTF-8
fi
have || {
    echo "uk_UA.UTF-8 still missing after localedef" >&2
    exit 1
}
