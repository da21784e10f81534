#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Tessarin developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""copyright_check.py <copyright file> <source dir>

The Debian copyright file read strictly as the machine-readable format: every
licence it uses is spelt out, the code is GPL-3+, the metainfo CC0-1.0, the data
files our own with the scripts that made them named, and those scripts exist.
"""
import os
import re
import sys

from debian import copyright as dep5


def fail(message):
    print(f"FAIL: {message}", file=sys.stderr)
    sys.exit(1)


def main():
    path, source = sys.argv[1], sys.argv[2]
    with open(path, encoding="utf-8") as f:
        try:
            doc = dep5.Copyright(f, strict=True)
        except Exception as error:  # the parser's own errors name the fault
            fail(f"{path} is not machine-readable: {error}")
    if doc.header.upstream_name != "Tessarin":
        fail(f"Upstream-Name is {doc.header.upstream_name!r}")

    spelt_out = {p.license.synopsis for p in doc.all_license_paragraphs() if p.license.text}
    for paragraph in doc.all_files_paragraphs():
        licence = paragraph.license.synopsis
        if licence not in spelt_out and not paragraph.license.text:
            fail(f"licence {licence} of {paragraph.files} has no text")
        if not paragraph.copyright:
            fail(f"no Copyright for {paragraph.files}")

    expected = {
        "app/main.cpp": "GPL-3+",
        "game/game.cpp": "GPL-3+",
        "packaging/io.github.tessarin.Tessarin.metainfo.xml.in": "CC0-1.0",
        "data/mms/fon.bmp": "GPL-3+",
        "data/mms/Pop.wav": "GPL-3+",
        "app/resources/refresh.png": "GPL-3+",
        "packaging/icons/48x48/io.github.tessarin.Tessarin.png": "GPL-3+",
        "packaging/screenshots/main.png": "GPL-3+",
    }
    for file, licence in expected.items():
        found = doc.find_files_paragraph(file)
        if found is None or found.license.synopsis != licence:
            fail(f"{file}: expected {licence}, got {found and found.license.synopsis}")

    # The data files are ours, made by scripts of the source that are named.
    comment = doc.find_files_paragraph("data/mms/fon.bmp").comment or ""
    scripts = re.findall(r"tools/[\w-]+", comment)
    for needed in ("tools/make-sounds", "tools/make-pictures", "tools/make-icons"):
        if needed not in scripts:
            fail(f"the data files' comment does not name {needed}: {comment}")
    for script in scripts:
        if not os.access(os.path.join(source, script), os.X_OK):
            fail(f"{script}, named in the copyright file, is not an executable of the source")
    for text in ("/usr/share/common-licenses/GPL-3", "/usr/share/common-licenses/CC0-1.0"):
        if text not in open(path, encoding="utf-8").read():
            fail(f"the copyright file does not point at {text}")
    print(f"copyright: {len(list(doc.all_files_paragraphs()))} Files paragraphs, licences "
          + ", ".join(sorted(spelt_out)))


if __name__ == "__main__":
    main()
