# SPDX-FileCopyrightText: 2026 Tessarin developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the tools/ commands: installs the Debian packages named in
# tools/deps/*.txt (one package a line, "#" comments) that are not installed yet.
# Quiet and quick when everything is there.

tessarin_missing_packages() {
    local list pkg
    list=$(sed -e 's/#.*//' "$@" | tr -s ' \t' '\n' | grep -v '^$' | sort -u)
    for pkg in $list; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
            echo "$pkg"
        fi
    done
}

tessarin_ensure_packages() {
    local missing sudo=""
    missing=$(tessarin_missing_packages "$@")
    [ -z "$missing" ] && return 0
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    echo "Installing missing packages:" $missing
    export DEBIAN_FRONTEND=noninteractive
    $sudo apt-get update -qq
    # shellcheck disable=SC2086
    $sudo apt-get install -y -qq --no-install-recommends $missing >/dev/null
}
