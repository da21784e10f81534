# SPDX-FileCopyrightText: 2026 Tessarin developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A game lost under a typed name, found in "Best games" (Ctrl+H) and in
`tessarin --scores`, across a restart."""

import os
import re
import subprocess
import sys
import unittest

import tessarin_e2e as e2e
from tessarin_e2e import LEVEL0_FIGURES, b64, board_text, settings_text

DIALOG_TITLE = "Best games"
SMALL, SQUARE = LEVEL0_FIGURES[4], LEVEL0_FIGURES[1]
# The square's top-left at client (160, 105): board rows 3-4, columns 4-5.
DROP = (160, 105)
DROP_CELLS = {(3, 4), (3, 5), (4, 4), (4, 5)}
DATE = r"\d{4}-\d\d-\d\d \d\d:\d\d"
# The lost game's row: marked, rank 2, the name, peak 1, level 0, one
# placement, no line, then the date. Above it the saved game START gave up:
# 7 points when it was begun before any name was typed, so "player".
ROWS = re.compile(r"^\s*1\s+player\s+7\s+0\s+0\s+0\s+" + DATE + r"\n"
                  r"\s*\u25b6 2\s+Olena\s+1\s+0\s+1\s+0\s+" + DATE + r"\n", re.M)


class BestGames(e2e.Scenario):

    def lost(self, shot):
        return (not shot.board_painted() and shot.tray_figure() == "000000000" and
                shot.count(e2e.RED, (100, 90, 620, 240)) > 300)

    def dialog_text(self, game):
        """Opens the dialog with Ctrl+H on the main window and copies its table."""
        game.x("xdotool", "windowactivate", "--sync", str(game.window), check=False)
        game.x("xdotool", "key", "ctrl+h")
        dialog = e2e.wait_for("the best games dialog", lambda: game.find_window(DIALOG_TITLE))
        game.x("xdotool", "windowactivate", "--sync", str(dialog), check=False)
        game.x("xdotool", "key", "ctrl+c")
        text = e2e.wait_for("the table on the clipboard", lambda: (
            lambda t: t if "Name" in t else None)(
                game.x("xclip", "-o", "-selection", "clipboard", check=False)))
        game.x("xdotool", "key", "Escape")
        e2e.wait_for("the dialog to close", lambda: not game.find_window(DIALOG_TITLE))
        return text

    def scores(self):
        env = {k: v for k, v in os.environ.items()
               if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
        done = subprocess.run([e2e.PROGRAM, "--scores"], cwd=self.workdir, env=env,
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=10)
        self.assertEqual(done.returncode, 0, done.stderr.decode(errors="replace"))
        self.assertEqual(done.stderr, b"")
        return done.stdout.decode("utf-8")

    def test_lost_game_in_the_dialog_and_in_scores_across_a_restart(self):
        self.with_data(settings_text(dot1=b64("40"), dot2=b64("7"), dot4=board_text({(9, 9)}),
                                     dot5=SMALL, dot6=SQUARE))
        self.assertIn("No games", self.scores(), "no table before the first game")
        game = self.start_game()
        game.wait_shot("the saved board", lambda s: s.board_painted())

        # The name panel: "Olena", START.
        left, top, _, _ = e2e.NAME_PANEL
        game.click(e2e.NEW_BADGE[0] + 16, e2e.NEW_BADGE[1] + 16)
        game.park_pointer()
        name_box = (left + 183, top + 42)
        self.assertEqual(game.field_text(*name_box), "player")
        game.type_text("Olena")
        game.click(left + 285, top + 43)
        game.park_pointer()
        game.wait_shot("the new game", lambda s: s.board_painted() and not s.occupied())
        game.wait_shot("the square in the tray", lambda s: s.tray_figure() == SQUARE)

        # One placement (1 point), then a refresh: 1 - 5, lost.
        game.drag_figure(*DROP, SQUARE)
        game.release()
        game.wait_shot("the placed square",
                       lambda s: s.board_painted() and s.occupied() == DROP_CELLS)
        game.click(e2e.REFRESH[0] + 16, e2e.REFRESH[1] + 16)
        game.park_pointer()
        game.wait_shot("the loss panel", self.lost)
        self.assertIsNone(game.find_window(DIALOG_TITLE), "the dialog never opens by itself")

        self.assertRegex(self.dialog_text(game), ROWS)
        # The loss panel is still there and still answers.
        game.wait_shot("the loss panel", self.lost)
        self.assertClosesCleanly(game)
        self.assertEqual(self.saved()["score"], -4, "the saved game as ever")
        self.assertTrue(os.path.exists(self.path("mms", "best.ini")))

        # Without a display: the same row.
        self.assertRegex(self.scores(), ROWS)

        # Next run: the row is still there, and a second close keeps it.
        game = self.start_game()
        game.wait_shot("the board", lambda s: s.board_painted())
        self.assertRegex(self.dialog_text(game), ROWS)
        self.assertClosesCleanly(game)
        self.assertRegex(self.scores(), ROWS)


if __name__ == "__main__":
    unittest.main(argv=e2e.run_scenarios(sys.argv))
