#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Tessarin developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Every string of ours has a finished translation in every translations/*.ts.

Runs tools/update-translations --into a scratch folder, so lupdate reads the
sources as they are now into copies of the .ts files (translations/ itself is
left alone), then fails on any entry that is unfinished (a string new in the
sources, or one whose text changed), vanished (a string gone from the
sources), missing a plural form, or whose translation drops or adds a
placeholder (%1, %n, %Ln), and on lupdate's warnings (a tr() it could not
place is a string that is never translated). The message lists the strings.
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

# Plural forms a language has (Qt's rules): English one/other, Ukrainian
# one/few/many.
PLURAL_FORMS = {"en": 2, "uk": 3}
PLACEHOLDER = re.compile(r"%L?(?:n|\d+)")


def placeholders(text):
    return sorted(PLACEHOLDER.findall(text or ""))


def check(path):
    problems = []
    root = ET.parse(path).getroot()
    language = root.get("language", "").split("_")[0]
    for context in root.iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            source = message.findtext("source")
            where = f"{name}: {source!r}"
            translation = message.find("translation")
            kind = translation.get("type", "")
            if kind in ("vanished", "obsolete"):
                problems.append(f"vanished from the sources: {where}")
                continue
            if kind == "unfinished":
                problems.append(f"unfinished: {where}")
                continue
            if message.get("numerus") == "yes":
                forms = [f.text or "" for f in translation.iter("numerusform")]
                wanted = PLURAL_FORMS.get(language)
                if wanted and len(forms) != wanted:
                    problems.append(f"{len(forms)} plural forms, not {wanted}: {where}")
            else:
                forms = [translation.text or ""]
            for form in forms:
                if not form:
                    problems.append(f"empty translation: {where}")
                elif placeholders(form) != placeholders(source):
                    problems.append(f"placeholders {placeholders(form)} in {form!r}, "
                                    f"not {placeholders(source)}: {where}")
    return problems


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--lupdate", required=True)
    parser.add_argument("--scratch", help="keep the updated copies here")
    args = parser.parse_args()

    with tempfile.TemporaryDirectory() as temp:
        scratch = args.scratch or temp
        run = subprocess.run(
            ["bash", os.path.join(args.root, "tools", "update-translations"), "--into", scratch],
            env=dict(os.environ, LUPDATE=args.lupdate), stdout=subprocess.PIPE,
            stderr=subprocess.PIPE, text=True)
        if run.returncode != 0:
            print(run.stdout + run.stderr)
            print("FAIL: tools/update-translations failed")
            return 1
        problems = [f"lupdate: {line}" for line in run.stderr.splitlines() if line.strip()]
        files = sorted(f for f in os.listdir(scratch) if f.endswith(".ts"))
        if "tessarin_uk.ts" not in files:
            problems.append("no tessarin_uk.ts")
        for name in files:
            problems += [f"{name}: {p}" for p in check(os.path.join(scratch, name))]
            print(f"{name}: checked")
    if problems:
        print("\n".join(problems))
        print(f"FAIL: {len(problems)} problem(s). Run tools/update-translations (or build the "
              "update_translations target), translate the entries in Qt Linguist "
              "(linguist translations/tessarin_uk.ts) and commit the .ts files.")
        return 1
    print("all strings translated")
    return 0


if __name__ == "__main__":
    sys.exit(main())
