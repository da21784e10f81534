# SPDX-FileCopyrightText: 2026 Tessarin developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The text a screen reader reads in the name box and the help text, asked
for over AT-SPI on the real window as a reader asks: every text call at every
offset from -1 to one past the end, by every boundary. The game answers each
at once, keeps playing, and saves its game at the close.

The word at the end of the name box once never came back: the game spun for
good, and only kill -9 ended it.
"""

import json
import os
import shutil
import subprocess
import sys
import time
import unittest

import tessarin_e2e as e2e
from tessarin_e2e import b64, board_text, settings_text
from test_accessibility import CLIENT, pyatspi_python

# A second is a generous while for a few thousand calls; the bound is much
# wider so that a loaded machine does not fail it, and a hang still does.
SWEEP_SECONDS = 120


class TextSweep(e2e.AccessibleScenario):

    def setUp(self):
        super().setUp()
        self.display.env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        self.python = pyatspi_python()

    def client(self, *args, timeout=30):
        result = subprocess.run([self.python, CLIENT, *args], env=self.display.env,
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                timeout=timeout)
        if result.returncode != 0:
            raise e2e.E2EError(f"atspi_client {' '.join(args)} failed:\n" +
                               result.stderr.decode(errors="replace"))
        return result.stdout.decode()

    def showing(self, game, name):
        def probe():
            nodes = json.loads(self.client("tree", str(game.proc.pid)))
            return any(n["name"] == name and "showing" in n["states"] for n in nodes)
        e2e.wait_for(f"{name!r} to be showing", probe)

    def sweep(self, game):
        started = time.monotonic()
        result = json.loads(self.client("textsweep", str(game.proc.pid),
                                        timeout=SWEEP_SECONDS))
        self.assertEqual(result["failures"], [], result["objects"])
        self.assertLess(time.monotonic() - started, SWEEP_SECONDS)
        self.assertTrue(game.alive(), "the game still runs after the calls")
        return result

    def test_every_text_call_at_every_offset_answers(self):
        self.with_data(settings_text(dot1=b64("20"), dot2=b64("7"),
                                     dot4=board_text({(1, 1)}), dot5="110000000",
                                     dot6="111000000"))
        game = self.start_game()
        game.wait_shot("the saved board", lambda s: s.board_painted())

        # The name panel: the name box, "player".
        self.client("press", str(game.proc.pid), "New game")
        self.showing(game, "START")
        names = self.sweep(game)
        boxes = [o for o in names["objects"] if o["name"] == "Your name"]
        self.assertEqual([(o["text"], o["length"]) for o in boxes], [("player", 6)],
                         names["objects"])
        # Offsets -1 to 7, each by seven boundaries three ways, and more.
        self.assertGreater(names["calls"], 9 * 7 * 3)

        # A name of two words, typed as a player types it.
        game.x("xdotool", "key", "--clearmodifiers", "End")
        game.type_text(" one")
        e2e.wait_for("the typed name", lambda: any(
            o["text"] == "player one"
            for o in json.loads(self.client("textsweep", str(game.proc.pid),
                                            timeout=SWEEP_SECONDS))["objects"]))
        self.sweep(game)

        # The help panel: the help text, some eight hundred characters.
        game.x("xdotool", "key", "--clearmodifiers", "Escape")
        self.client("press", str(game.proc.pid), "Help")
        self.showing(game, "English")
        helps = self.sweep(game)
        memo = [o for o in helps["objects"] if o["name"] == "How to play"]
        self.assertEqual(len(memo), 1, helps["objects"])
        self.assertTrue(memo[0]["text"].startswith(
            "Game for the development of logic, version 1.1\n"), memo[0]["text"][:80])

        # The game plays on and saves its game.
        game.x("xdotool", "key", "--clearmodifiers", "Escape")
        self.assertClosesCleanly(game)
        self.assertEqual(self.saved()["score"], 7)


if __name__ == "__main__":
    argv = e2e.run_scenarios(sys.argv)
    for tool in ("dbus-daemon", e2e.BUS_LAUNCHER):
        if shutil.which(tool) is None:
            raise SystemExit(f"{tool} is missing: install the packages of tools/deps/e2e.txt")
    unittest.main(argv=argv)
