#!/bin/bash
# SPDX-FileCopyrightText: 2026 Tessarin developers
# SPDX-License-Identifier: GPL-3.0-or-later
# package_test.sh <package dir> <source dir> <app id>
#
# The Debian package tools/package --source made: its control fields, its
# contents, a stripped and hardened program whose debugging information is in
# the -dbgsym package, no library search path that reaches the working folder
# or a missing folder, and the source package's upstream tarball.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

dir=$1
source=$2
app_id=$3
arch=$(dpkg --print-architecture)
version=$(dpkg-parsechangelog -l "$source/debian/changelog" -S Version)
deb="$dir/tessarin_${version}_$arch.deb"
dbgsym="$dir/tessarin-dbgsym_${version}_$arch.deb"
expect_file "$deb"
expect_file "$dbgsym"

tmp=$(mktemp -d "${TMPDIR:-/tmp}/tessarin-deb.XXXXXX")
trap 'rm -rf "$tmp"' EXIT

f() { dpkg-deb -f "$deb" "$1"; }
expect_equal "$(f Package)" tessarin "Package"
expect_equal "$(f Version)" "$version" "Version"
project=$(sed -n 's/^project(Tessarin VERSION \([0-9.]*\).*/\1/p' "$source/CMakeLists.txt")
expect_equal "${version%-*}" "$project" "upstream version of debian/changelog against project()"
expect_equal "$(f Section)" games "Section"
expect_equal "$(f Architecture)" "$arch" "Architecture"
expect_equal "$(f Maintainer)" "Tessarin developers <tessarin@users.noreply.github.com>" "Maintainer"
expect_equal "$(f Homepage)" "https://github.com/tessarin/tessarin" "Homepage"
# Every line of the long description fits an 80-column terminal.
long=$(f Description | tail -n +2)
[ -n "$long" ] || fail "no long description"
too_long=$(printf '%s\n' "$long" | awk 'length > 80')
[ -z "$too_long" ] || fail "description lines over 80 columns: $too_long"
depends=$(f Depends)
for pkg in fonts-wine fonts-okolaks fonts-sjfonts fonts-paratype fonts-roboto-slab fonts-comfortaa \
    libc6 libqt6widgets6 libqt6multimedia6 libqt6network6 libsdl2-2.0-0 libudev1; do
    case ", $depends," in
    *", $pkg "* | *", $pkg,"*) ;;
    *) fail "Depends lacks $pkg: $depends" ;;
    esac
done
note "control: $(f Package) $(f Version) section $(f Section)"
note "depends: $depends"
# Qt's own translations, for the standard buttons in the player's language.
expect_equal "$(f Recommends)" qt6-translations-l10n "Recommends"

dpkg-deb -c "$deb" >"$tmp/contents"
awk '$1 !~ /^d/ { p = $6; sub(/^\.\//, "", p); print p }' "$tmp/contents" | sort >"$tmp/files"
data=usr/share/games/tessarin/mms
{
    printf '%s\n' usr/games/tessarin usr/lib/games/tessarin/tessarin
    printf '%s\n' usr/lib/games/tessarin/libtessarin-sound.so usr/lib/games/tessarin/libtessarin-probe.so
    printf '%s\n' usr/lib/games/tessarin/libtessarin-gamepad.so
    for f in fon.bmp CartoonBoing.wav LevelDown.wav LevelUp.wav PenClicking.wav Pop.wav \
        TympaniBing.wav WoodPlankFlicks.wav; do
        printf '%s\n' "$data/$f"
    done
    printf '%s\n' "usr/share/applications/$app_id.desktop" "usr/share/metainfo/$app_id.metainfo.xml"
    for size in 16 32 48 64 128 256; do
        printf '%s\n' "usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png"
    done
    printf '%s\n' "usr/share/icons/hicolor/scalable/apps/$app_id.svg"
    printf '%s\n' usr/share/man/man6/tessarin.6.gz usr/share/doc/tessarin/copyright \
        usr/share/doc/tessarin/changelog.Debian.gz usr/share/lintian/overrides/tessarin
} | sort >"$tmp/expected"
diff -u "$tmp/expected" "$tmp/files" >"$tmp/files.diff" ||
    fail "package contents differ from the expected ones: $(cat "$tmp/files.diff")"
grep -q '^-rwxr-xr-x root/root .* \./usr/games/tessarin$' "$tmp/contents" ||
    fail "launcher not an executable owned by root: $(grep 'usr/games/tessarin$' "$tmp/contents")"
grep -q '^-rwxr-xr-x root/root .* \./usr/lib/games/tessarin/tessarin$' "$tmp/contents" ||
    fail "program not an executable owned by root"
grep -q '^-rw-r--r-- root/root .* \./usr/share/doc/tessarin/copyright$' "$tmp/contents" ||
    fail "copyright file not a plain root-owned file"
note "contents: $(wc -l <"$tmp/files") files as expected"

dpkg-deb -x "$deb" "$tmp/root"
dpkg-deb -x "$dbgsym" "$tmp/dbg"
game=$tmp/root/usr/lib/games/tessarin
for file in "$game/tessarin" "$game/libtessarin-sound.so" "$game/libtessarin-probe.so" \
    "$game/libtessarin-gamepad.so"; do
    case $(file -b "$file") in
    *"not stripped"* | *debug_info*) fail "not stripped: $file: $(file -b "$file")" ;;
    esac
    # Hardened: bound at start, read-only relocations, position-independent.
    dynamic=$(LC_ALL=C readelf -d "$file")
    expect_contains "$dynamic" "BIND_NOW" "dynamic section of ${file##*/}"
    LC_ALL=C readelf -lW "$file" | grep -q GNU_RELRO || fail "${file##*/} has no RELRO segment"
    # Stack protector: the functions with buffers on the stack check their
    # canary, and a smashed one ends in the C library's __stack_chk_fail.
    LC_ALL=C readelf --dyn-syms -W "$file" | grep -q ' UND __stack_chk_fail' ||
        fail "${file##*/} is built without the stack protector (no __stack_chk_fail)"
    # Its debugging information, found by build id in the -dbgsym package.
    id=$(LC_ALL=C readelf -n "$file" | sed -n 's/.*Build ID: *\([0-9a-f]*\).*/\1/p')
    [ -n "$id" ] || fail "${file##*/} has no build id"
    debug="$tmp/dbg/usr/lib/debug/.build-id/${id:0:2}/${id:2}.debug"
    expect_file "$debug"
    expect_contains "$(file -b "$debug")" "with debug_info" "debugging information of ${file##*/}"
done
LC_ALL=C readelf -h "$game/tessarin" | grep -q 'Type: *DYN' || fail "the program is not position-independent"
# Fortified: the string functions the program calls go through their checking versions.
LC_ALL=C readelf --dyn-syms -W "$game/tessarin" | grep -q '__[a-z]*_chk' ||
    fail "the program calls no fortified function"
# tools/package builds under $TMPDIR/tessarin-package.* (default /var/tmp):
# that folder's name is nowhere in the package or in its debugging
# information (read uncompressed).
find "$tmp/dbg" -name '*.debug' -exec objcopy --decompress-debug-sections {} \;
leaked=$(grep -rl -a 'tessarin-package\.' "$tmp/root" "$tmp/dbg" || true)
[ -z "$leaked" ] || fail "the build folder is named in: $leaked"
"$here/runpath_check.sh" "$tmp/root" || fail "library search paths in the package"
expect_version_record "$game/tessarin"
/usr/bin/python3 "$here/copyright_check.py" "$tmp/root/usr/share/doc/tessarin/copyright" "$source" ||
    fail "packaged copyright file"
# The manual page as Debian's gzip -n leaves it: no name, no time stamp.
header=$(od -An -tx1 -N10 "$tmp/root/usr/share/man/man6/tessarin.6.gz" | tr -d ' \n')
expect_equal "${header:6:10}" "0000000000" "gzip flags and time of the manual page"
note "program and modules stripped, hardened, with their debugging information in the -dbgsym package"

# The source package (tools/package --source, which lintian checked): the
# upstream tarball holds the source tree but debian/, in one folder, every
# member owned by root and dated by debian/changelog; the .dsc names it.
upstream=${version%-*}
orig="$dir/tessarin_$upstream.orig.tar.xz"
dsc="$dir/tessarin_$version.dsc"
expect_file "$orig"
expect_file "$dsc"
expect_contains "$(cat "$dsc")" " tessarin_$upstream.orig.tar.xz" "files of the .dsc"
expect_contains "$(cat "$dsc")" " tessarin_$version.debian.tar.xz" "files of the .dsc"
epoch=$(dpkg-parsechangelog -l "$source/debian/changelog" -S Timestamp)
LC_ALL=C tar --utc --full-time -tvJf "$orig" >"$tmp/orig"
odd=$(awk -v when="$(date -u -d "@$epoch" '+%F %T')" '$2 != "0/0" || $4 " " $5 != when' "$tmp/orig")
[ -z "$odd" ] || fail "upstream tarball members not owned by root or not dated by debian/changelog: $odd"
awk '$1 !~ /^d/ { print $6 }' "$tmp/orig" | sort >"$tmp/orig-files"
if git -C "$source" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    (cd "$source" && git ls-files --cached --others --exclude-standard | grep -v '^debian/' |
        while IFS= read -r f; do [ -e "$f" ] && printf 'tessarin-%s/%s\n' "$upstream" "$f"; done) |
        sort >"$tmp/tree-files"
    diff -u "$tmp/tree-files" "$tmp/orig-files" >"$tmp/orig.diff" ||
        fail "upstream tarball files differ from the source tree's: $(cat "$tmp/orig.diff")"
fi
! grep -q "^tessarin-$upstream/debian/" "$tmp/orig-files" || fail "debian/ in the upstream tarball"
note "source package: $(wc -l <"$tmp/orig-files") files in the upstream tarball, owned by root, dated $(date -u -d "@$epoch" +%F)"
