#!/bin/bash
# SPDX-FileCopyrightText: 2026 Tessarin developers
# SPDX-License-Identifier: GPL-3.0-or-later
# installed_tree_test.sh <build dir> <source dir> <bindir> <gamedir> <datarootdir> <app id>
#
# Installs the build into a scratch prefix whose path holds a space, checks the
# installed tree file by file, validates the desktop entry and the metainfo there,
# checks the icons and the version record, then plays the staged installation.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

build=$1
source=$2
bindir=$3
gamedir=$4
dataroot=$5
app_id=$6

tmp=$(mktemp -d "${TMPDIR:-/tmp}/tessarin-tree.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
prefix="$tmp/staged prefix"

cmake --install "$build" --prefix "$prefix" >"$tmp/install.log" 2>&1 ||
    fail "cmake --install failed: $(cat "$tmp/install.log")"

data="$dataroot/games/tessarin/mms"
shipped="fon.bmp CartoonBoing.wav LevelDown.wav LevelUp.wav PenClicking.wav Pop.wav TympaniBing.wav WoodPlankFlicks.wav"
{
    printf '%s\n' "$bindir/tessarin" "$gamedir/tessarin"
    printf '%s\n' "$gamedir/libtessarin-sound.so" "$gamedir/libtessarin-probe.so"
    printf '%s\n' "$gamedir/libtessarin-gamepad.so"
    for f in $shipped; do printf '%s\n' "$data/$f"; done
    printf '%s\n' "$dataroot/applications/$app_id.desktop" "$dataroot/metainfo/$app_id.metainfo.xml"
    for size in 16 32 48 64 128 256; do
        printf '%s\n' "$dataroot/icons/hicolor/${size}x${size}/apps/$app_id.png"
    done
    printf '%s\n' "$dataroot/icons/hicolor/scalable/apps/$app_id.svg"
    printf '%s\n' "$dataroot/man/man6/tessarin.6.gz" "$dataroot/doc/tessarin/copyright"
} | sort >"$tmp/expected"
(cd "$prefix" && find . -mindepth 1 ! -type d -printf '%P\n' | sort) >"$tmp/installed"
diff -u "$tmp/expected" "$tmp/installed" >"$tmp/tree.diff" ||
    fail "installed tree differs from the expected one: $(cat "$tmp/tree.diff")"
note "tree: $(wc -l <"$tmp/installed") files as expected"

expect_executable "$prefix/$bindir/tessarin"
expect_executable "$prefix/$gamedir/tessarin"
# The modules the program loads from beside itself: every library they need is
# there, and each is a Qt plugin (its instance and its metadata).
for module in sound probe gamepad; do
    file="$prefix/$gamedir/libtessarin-$module.so"
    out=$(ldd "$file" 2>&1) || fail "ldd $file: $out"
    case $out in *"not found"*) fail "$file lacks libraries: $out" ;; esac
    for symbol in qt_plugin_instance qt_plugin_query_metadata_v2; do
        nm -D --defined-only "$file" | grep -qw "$symbol" || fail "$file has no $symbol"
    done
done
# No library search path entry of the installed program or modules is empty
# (the working folder) or names a folder the install does not have.
"$here/runpath_check.sh" "$prefix" || fail "library search paths of the installed tree"
for f in $shipped; do
    cmp -s "$source/data/mms/$f" "$prefix/$data/$f" || fail "installed $f differs from data/mms/$f"
done
head -n 1 "$prefix/$bindir/tessarin" | grep -q '^#!/bin/sh' || fail "the launcher is not a shell script"
sh -n "$prefix/$bindir/tessarin" || fail "the launcher does not parse"

desktop="$prefix/$dataroot/applications/$app_id.desktop"
metainfo="$prefix/$dataroot/metainfo/$app_id.metainfo.xml"
out=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $out"
[ -z "$out" ] || fail "desktop-file-validate has remarks: $out"
out=$(appstreamcli validate --no-net "$metainfo" 2>&1) || fail "appstreamcli validate: $out"
note "desktop entry and metainfo valid"

field() { sed -n "s/^$1=//p" "$desktop"; }
expect_equal "$(field Exec)" tessarin "Exec of the desktop entry (the launcher on the PATH)"
expect_equal "$(field Icon)" "$app_id" "Icon of the desktop entry"
expect_equal "$(field Categories)" "Game;LogicGame;" "Categories"
expect_equal "$(field StartupWMClass)" tessarin "StartupWMClass"
meta=$(cat "$metainfo")
expect_contains "$meta" "<id>$app_id</id>" "metainfo id"
expect_contains "$meta" "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "metainfo launchable"
expect_contains "$meta" '<release version="1.2.0"' "metainfo release"
expect_contains "$meta" '<content_rating type="oars-1.1"' "metainfo content rating"
expect_contains "$meta" '<control>pointing</control>' "metainfo controls"
expect_contains "$meta" '<control>keyboard</control>' "metainfo controls"
expect_contains "$meta" '<binary>tessarin</binary>' "metainfo provides"
expect_contains "$meta" '<metadata_license>CC0-1.0</metadata_license>' "metainfo licence"
expect_contains "$meta" '<project_license>GPL-3.0-or-later</project_license>' "project licence"
# Ukrainian names and summaries beside the English ones.
expect_equal "$(field 'Name\[uk\]')" Tessarin "Ukrainian name of the desktop entry"
expect_equal "$(field 'Comment\[uk\]')" "Перетягуйте фігури на поле 10×10; заповнені ряди й стовпці зникають" \
    "Ukrainian comment of the desktop entry"
expect_contains "$meta" '<summary xml:lang="uk">Перетягуйте фігури на поле й очищайте заповнені лінії</summary>' \
    "Ukrainian summary of the metainfo"
# The installed program carries its translations inside itself.
help=$(env LANG=uk_UA.UTF-8 LANGUAGE= LC_ALL= LC_MESSAGES= "$prefix/$bindir/tessarin" --help 2>&1) ||
    fail "the installed program's --help: $help"
expect_contains "$help" "  -h, --help     показати цю довідку й вийти" "Ukrainian --help of the installed program"
cmp -s "$source/debian/copyright" "$prefix/$dataroot/doc/tessarin/copyright" ||
    fail "installed copyright file differs from debian/copyright"
/usr/bin/python3 "$here/copyright_check.py" "$prefix/$dataroot/doc/tessarin/copyright" "$source" ||
    fail "installed copyright file"
case $meta in *@*@*) fail "metainfo has an unfilled placeholder" ;; esac
expect_contains "$meta" '<release version="1.2.0" date="2026-12-15"' "metainfo release date"
# The screenshot named by the metainfo is the committed one, at the size given.
shot=$(printf '%s\n' "$meta" | sed -n 's/.*<image type="source" width="\([0-9]*\)" height="\([0-9]*\)">\(.*\)<\/image>.*/\1 \2 \3/p')
[ -n "$shot" ] || fail "metainfo has no source screenshot image"
read -r shot_w shot_h shot_url <<<"$shot"
case $shot_url in https://*) ;; *) fail "screenshot is not an https address: $shot_url" ;; esac
shot_file="$source/packaging/screenshots/${shot_url##*/}"
expect_file "$shot_file"
expect_contains "$(file -b "$shot_file")" "PNG image data, $shot_w x $shot_h," "committed screenshot"

for size in 16 32 48 64 128 256; do
    icon="$prefix/$dataroot/icons/hicolor/${size}x${size}/apps/$app_id.png"
    expect_contains "$(file -b "$icon")" "PNG image data, $size x $size, 8-bit/color RGBA" "icon $size"
done
svg=$(cat "$prefix/$dataroot/icons/hicolor/scalable/apps/$app_id.svg")
expect_contains "$svg" '<svg' "scalable icon"
expect_contains "$svg" '#800080' "scalable icon colour"

expect_version_record "$prefix/$gamedir/tessarin"
manual="$prefix/$dataroot/man/man6/tessarin.6.gz"
out=$(man --warnings -l "$manual" 2>&1 >/dev/null) || fail "installed manual page: $out"
[ -z "$out" ] || fail "installed manual page warns: $out"
note "icons and version record present"

"$here/play_check.sh" "$prefix/$bindir/tessarin" "$desktop"
