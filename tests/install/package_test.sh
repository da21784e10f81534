#!/bin/bash
# SPDX-FileCopyrightText: 2026 Tessarin developers
# SPDX-License-Identifier: GPL-3.0-or-later
# package_test.sh <build dir> <output dir> <app id>
#
# Makes the Debian package with CPack into <output dir> (left there for the
# install test) and checks its control fields and its contents.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

build=$1
out=$2
app_id=$3

rm -rf "$out"
mkdir -p "$out"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" >"$out/cpack.log" 2>&1 ||
    fail "cpack failed: $(cat "$out/cpack.log")"
rm -rf "$out/_CPack_Packages"
arch=$(dpkg --print-architecture)
deb="$out/tessarin_1.2.0_$arch.deb"
expect_file "$deb"

f() { dpkg-deb -f "$deb" "$1"; }
expect_equal "$(f Package)" tessarin "Package"
expect_equal "$(f Version)" 1.2.0 "Version"
expect_equal "$(f Section)" games "Section"
expect_equal "$(f Architecture)" "$arch" "Architecture"
[ -n "$(f Maintainer)" ] || fail "no Maintainer"
[ -n "$(f Homepage)" ] || fail "no Homepage"
[ -n "$(f Description)" ] || fail "no Description"
depends=$(f Depends)
for pkg in fonts-wine fonts-okolaks fonts-sjfonts fonts-paratype fonts-roboto-slab fonts-comfortaa \
    libc6 libqt6widgets6 libqt6multimedia6; do
    case ", $depends," in
    *", $pkg "* | *", $pkg,"*) ;;
    *) fail "Depends lacks $pkg: $depends" ;;
    esac
done
note "control: $(f Package) $(f Version) section $(f Section)"
note "depends: $depends"
# Qt's own translations, for the standard buttons in the player's language.
expect_equal "$(f Recommends)" qt6-translations-l10n "Recommends"

dpkg-deb -c "$deb" >"$out/contents"
awk '$1 !~ /^d/ { p = $6; sub(/^\.\//, "", p); print p }' "$out/contents" | sort >"$out/files"
data=usr/share/games/tessarin/mms
{
    printf '%s\n' usr/games/tessarin usr/lib/games/tessarin/tessarin
    printf '%s\n' usr/lib/games/tessarin/libtessarin-sound.so usr/lib/games/tessarin/libtessarin-probe.so
    for f in fon.bmp CartoonBoing.wav LevelDown.wav LevelUp.wav PenClicking.wav Pop.wav \
        TympaniBing.wav WoodPlankFlicks.wav; do
        printf '%s\n' "$data/$f"
    done
    for language in en uk; do
        printf '%s\n' "usr/share/games/tessarin/translations/tessarin_$language.qm"
    done
    printf '%s\n' "usr/share/applications/$app_id.desktop" "usr/share/metainfo/$app_id.metainfo.xml"
    for size in 16 32 48 64 128 256; do
        printf '%s\n' "usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png"
    done
    printf '%s\n' "usr/share/icons/hicolor/scalable/apps/$app_id.svg"
    printf '%s\n' usr/share/man/man6/tessarin.6.gz usr/share/doc/tessarin/copyright
} | sort >"$out/expected"
diff -u "$out/expected" "$out/files" >"$out/files.diff" ||
    fail "package contents differ from the expected ones: $(cat "$out/files.diff")"
grep -q '^-rwxr-xr-x root/root .* \./usr/games/tessarin$' "$out/contents" ||
    fail "launcher not an executable owned by root: $(grep 'usr/games/tessarin$' "$out/contents")"
grep -q '^-rwxr-xr-x root/root .* \./usr/lib/games/tessarin/tessarin$' "$out/contents" ||
    fail "program not an executable owned by root"
note "contents: $(wc -l <"$out/files") files as expected"

dpkg-deb -x "$deb" "$out/root"
program="$out/root/usr/lib/games/tessarin/tessarin"
case $(file -b "$program") in
*"not stripped"* | *debug_info*) fail "the packaged program is not stripped: $(file -b "$program")" ;;
esac
expect_version_record "$program"
/usr/bin/python3 "$here/copyright_check.py" "$out/root/usr/share/doc/tessarin/copyright" \
    "$here/../.." || fail "packaged copyright file"
grep -q '^-rw-r--r-- root/root .* \./usr/share/doc/tessarin/copyright$' "$out/contents" ||
    fail "copyright file not a plain root-owned file"
rm -rf "$out/root"
note "packaged program stripped and carries its version record"
