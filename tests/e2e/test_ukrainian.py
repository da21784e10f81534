# SPDX-FileCopyrightText: 2026 Tessarin developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The game on a Ukrainian desktop (LANG=uk_UA.UTF-8): the program loads its
translation at start, so "Best games" (Ctrl+H) comes up under its Ukrainian
title, while the main window keeps its own caption."""

import sys
import unittest

import tessarin_e2e as e2e

UKRAINIAN_TITLE = "Найкращі ігри"


class Ukrainian(e2e.Scenario):

    def test_best_games_title_in_ukrainian_main_caption_as_ever(self):
        self.display.env.update({"LANG": "uk_UA.UTF-8", "LANGUAGE": "", "LC_ALL": ""})
        self.with_data()
        # start_game() waits for the main window under "Tessarin v 1.2".
        game = self.start_game()
        game.wait_shot("the board", lambda s: s.board_painted())
        game.x("xdotool", "windowactivate", "--sync", str(game.window), check=False)
        game.x("xdotool", "key", "ctrl+h")
        dialog = e2e.wait_for("the dialog under its Ukrainian title",
                              lambda: game.find_window(UKRAINIAN_TITLE))
        self.assertEqual(game.title(dialog), UKRAINIAN_TITLE)
        self.assertIsNone(game.find_window("Best games"))
        self.assertEqual(game.title(game.window), e2e.MAIN_TITLE)
        game.x("xdotool", "windowactivate", "--sync", str(dialog), check=False)
        game.x("xdotool", "key", "Escape")
        e2e.wait_for("the dialog to close", lambda: not game.find_window(UKRAINIAN_TITLE))
        self.assertClosesCleanly(game)


if __name__ == "__main__":
    unittest.main(argv=e2e.run_scenarios(sys.argv))
