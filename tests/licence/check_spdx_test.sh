#!/bin/bash
# SPDX-FileCopyrightText: 2026 Tessarin developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# check_spdx_test.sh <tools/check-spdx>
#
# The licence check on a small work tree of its own: headers in several comment
# styles, a binary file covered by REUSE.toml, files without licence
# information and a licence whose text is missing.
set -eu
check=$1
fail() {
    printf 'FAIL: %s\n' "$*" >&2
    exit 1
}

tmp=$(mktemp -d "${TMPDIR:-/tmp}/tessarin-spdx.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
repo=$tmp/repo
mkdir -p "$repo/LICENSES" "$repo/src" "$repo/data/sub"
cd "$repo"
git init -q .
# The fixtures' own SPDX lines are data, not this file's licence information.
# REUSE-IgnoreStart
printf 'text\n' >LICENSES/GPL-3.0-or-later.txt
printf 'text\n' >LICENSES/CC0-1.0.txt
printf '// SPDX-FileCopyrightText: 2026 A\n// SPDX-License-Identifier: GPL-3.0-or-later\nint x;\n' >src/a.cpp
printf '#!/bin/sh\n# SPDX-FileCopyrightText: 2026 A\n# SPDX-License-Identifier: GPL-3.0-or-later\n' >src/run
printf '<?xml version="1.0"?>\n<!-- SPDX-FileCopyrightText: 2026 A -->\n<!-- SPDX-License-Identifier: CC0-1.0 -->\n<x/>\n' >src/meta.xml
printf '.\\" SPDX-FileCopyrightText: 2026 A\n.\\" SPDX-License-Identifier: GPL-3.0-or-later\n.TH X 6\n' >src/x.6
printf 'BM\0\0binary' >data/sub/fon.bmp
printf '// SPDX-License-Identifier: GPL-3.0-or-later\n' >src/no-copyright.cpp
printf 'int y;\n' >src/bare.cpp
printf '# SPDX-FileCopyrightText: 2026 A\n# SPDX-License-Identifier: MIT\n' >src/mit.cmake
printf 'BM\0\0binary' >data/outside.bmp
mkdir .reuse
cat >.reuse/dep5 <<'DEP5'
Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/

Files: data/sub/*
Copyright: 2026 A
License: GPL-3.0-or-later
DEP5
# REUSE-IgnoreEnd
git add -A

status=0
"$check" --root "$repo" >"$tmp/out" 2>/dev/null || status=$?
[ "$status" -eq 1 ] || fail "exit status $status with files lacking headers"
sort "$tmp/out" >"$tmp/got"
printf '%s\n' "no licence information: data/outside.bmp" "no licence information: src/bare.cpp" \
    "no licence information: src/no-copyright.cpp" "no licence text: LICENSES/MIT.txt" |
    sort >"$tmp/want"
diff -u "$tmp/want" "$tmp/got" || fail "the check reported other files than expected"
[ "$("$check" --root "$repo" --count 2>/dev/null || true)" = 3 ] || fail "--count"

# Once every file has its information, the check passes.
rm src/bare.cpp src/no-copyright.cpp data/outside.bmp
printf 'text\n' >LICENSES/MIT.txt
git add -A
"$check" --root "$repo" >"$tmp/out" 2>&1 || fail "a complete tree was refused: $(cat "$tmp/out")"
printf 'check-spdx: all cases passed\n'
