#!/bin/bash
# SPDX-FileCopyrightText: 2026 Tessarin developers
# SPDX-License-Identifier: GPL-3.0-or-later
# runpath_check.sh <folder>...
#
# Every program and shared object under the folders: the library search path
# its dynamic section carries (RUNPATH or RPATH) has no empty entry, which the
# dynamic loader reads as the working folder, and no entry naming a folder
# that does not exist. $ORIGIN is read as the file's own folder. Fails when the
# folders hold no program at all.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

[ $# -gt 0 ] || fail "usage: runpath_check.sh <folder>..."
checked=0
problems=
while IFS= read -r -d '' file; do
    # Programs and shared objects only: ELF files of type EXEC or DYN.
    type=$(LC_ALL=C readelf -h "$file" 2>/dev/null | sed -n 's/^ *Type: *\([A-Z]*\).*/\1/p') || true
    case $type in EXEC | DYN) ;; *) continue ;; esac
    checked=$((checked + 1))
    dynamic=$(LC_ALL=C readelf -d "$file")
    for tag in RUNPATH RPATH; do
        line=$(printf '%s\n' "$dynamic" | grep "(${tag})" || true)
        [ -n "$line" ] || continue
        path=$(printf '%s\n' "$line" | sed -n 's/.*\[\(.*\)\]$/\1/p')
        # Split on ":" keeping empty entries (a leading, trailing or doubled ":").
        IFS=: read -r -a entries <<<"$path:"
        [ "$path" != "" ] || entries=("")
        for entry in "${entries[@]}"; do
            if [ -z "$entry" ]; then
                problems+="$file: $tag [$path] has an empty entry (the working folder)"$'\n'
                break
            fi
            dir=${entry//\$ORIGIN/$(dirname "$file")}
            dir=${dir//\$\{ORIGIN\}/$(dirname "$file")}
            [ -d "$dir" ] || problems+="$file: $tag entry $entry names no folder ($dir)"$'\n'
        done
    done
done < <(find "$@" -type f \( -perm -u+x -o -name '*.so' -o -name '*.so.*' \) -print0)

[ "$checked" -gt 0 ] || fail "no program or shared object under $*"
[ -z "$problems" ] || fail "library search paths:"$'\n'"$problems"
note "$checked programs and shared objects: no empty or missing library folders"
